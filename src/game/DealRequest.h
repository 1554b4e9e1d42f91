#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Kerrowan::Controller
{

// A deal asked for before its game scene starts (or the saved game, chosen over the daily deal): the command line's
// --deal N (for the first game scene, whichever it is) or the daily deal the Home scene opens a game with. The game
// controller that starts next takes it in place of the continue offer and the random deal.
class DealRequest
{
public:
    struct Request
    {
        std::uint32_t Number = 0;
        bool Daily = false;
        std::string Game; // the game it is for (the names of DealSettings); empty: the first game scene
        // No deal: the game under way is continued without the continue question (the player chose so already);
        // a new deal when there is none.
        bool ContinueSaved = false;
    };

    static void Set(Request request);
    // The request for `game`, which is then gone; none when there is none or it is for another game.
    static std::optional<Request> Take(const std::string& game);
    // The same, left in place.
    static std::optional<Request> Peek(const std::string& game);
    static void Clear();
};

} // namespace Kerrowan::Controller
