#pragma once

#include <cstdint>
#include <vector>

namespace Platform
{
class RandomGenerator;
}

namespace Kerrowan::Controller
{

// A deal number names one deal, the same for the game, the solver and the player who types it in. Each function
// returns a CardNumberArray: card object i gets entry i, and the variant's InitDeckCards deals it.
class DealNumbers
{
public:
    // The rules engine's random deal order: a permutation of 0 .. count - 1 drawn from `generator`.
    static std::vector<int> RandomCardNums(Platform::RandomGenerator& generator, int count);
    // What a new random deal gives after the game's generator was seeded with `dealNumber` (Klondike, Spider and
    // TriPeaks number their deals this way; an easy deal's exchanges are not applied).
    static std::vector<int> SeededCardNums(std::uint32_t dealNumber, int count);
    // FreeCell's classic numbered deals, the ones other FreeCell programs share: deal 1 starts its first column
    // with J♦ K♦ 2♠ 4♣ 3♠ 6♦ 6♠. Numbers from 1 to 2^31 - 1; 0 and larger numbers are taken modulo 2^31.
    static std::vector<int> ClassicFreecellCardNums(std::uint32_t dealNumber);
};

} // namespace Kerrowan::Controller
