#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Kerrowan::Controller
{

class CardLogic;

// What each game remembers about its deals, under keys named after the game ("Klondike", "Spider", "Freecell",
// "Tripeaks"): "<Game>WinnableOnly" (1: new deals are drawn until the solver proves one winnable, 0 or absent:
// any deal) and "<Game>DealNumber" (the number of the deal last dealt, so a continued game still knows it).
class DealSettings
{
public:
    static constexpr std::uint32_t FIRST_DEAL = 1;
    static constexpr std::uint32_t LAST_DEAL = 0x7FFFFFFF;
    // A random deal draws its number from this range; any number up to LAST_DEAL may be typed in.
    static constexpr std::uint32_t LAST_RANDOM_DEAL = 1'000'000;

    // The game's name in the keys; empty for a rules engine of no known game.
    static std::string GameName(const CardLogic& logic);

    static bool WinnableOnly(const std::string& game);
    static void SetWinnableOnly(const std::string& game, bool on);

    static std::optional<std::uint32_t> LastDealNumber(const std::string& game);
    static void SetLastDealNumber(const std::string& game, std::optional<std::uint32_t> number);

    // A deal number from the player's text: digits only, FIRST_DEAL to LAST_DEAL; none otherwise.
    static std::optional<std::uint32_t> ParseDealNumber(const std::string& text);
};

} // namespace Kerrowan::Controller
