#include "table/DealNumbers.h"

#include "platform/core/RandomGenerator.h"
#include "table/Public.h"

#include <array>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;

namespace
{

constexpr int DECK = Public::FREECELL_CARD_NUMS;
constexpr std::uint32_t LCG_MULTIPLIER = 214013;
constexpr std::uint32_t LCG_INCREMENT = 2531011;
constexpr std::uint32_t LCG_MASK = 0x7FFFFFFF; // the state lives modulo 2^31
constexpr int LCG_SHIFT = 16;
// The classic deck runs A♣ A♦ A♥ A♠ 2♣ ...: suit index 0..3 is clubs, diamonds, hearts, spades.
constexpr std::array<int, 4> CLASSIC_SUIT_TO_OURS = {2, 3, 1, 0};

} // namespace

std::vector<int> DealNumbers::RandomCardNums(Platform::RandomGenerator& generator, int count)
{
    std::vector<int> numbers(static_cast<std::size_t>(count > 0 ? count : 0), 0);
    std::vector<char> taken(numbers.size(), 0);
    for (std::size_t j = 0; j < numbers.size(); ++j)
    {
        int r = generator.Range(0, count);
        while (taken[static_cast<std::size_t>(r)] == 1)
        {
            r = generator.Range(0, count);
        }
        taken[static_cast<std::size_t>(r)] = 1;
        numbers[j] = r;
    }
    return numbers;
}

std::vector<int> DealNumbers::SeededCardNums(std::uint32_t dealNumber, int count)
{
    Platform::RandomGenerator generator(dealNumber);
    return RandomCardNums(generator, count);
}

std::vector<int> DealNumbers::ClassicFreecellCardNums(std::uint32_t dealNumber)
{
    std::array<int, DECK> deck{};
    for (int i = 0; i < DECK; ++i)
    {
        const int rank = i / 4;
        deck[static_cast<std::size_t>(i)] =
            CLASSIC_SUIT_TO_OURS[static_cast<std::size_t>(i % 4)] * Public::CARD_NUMS_OF_SUIT + rank;
    }
    // The taken cards are dealt in order across the eight columns. Our deal pops the last entry first and gives
    // one card per column per pass, so the k-th card dealt is entry DECK - 1 - k.
    std::vector<int> numbers(DECK, 0);
    std::uint32_t state = dealNumber & LCG_MASK;
    for (int left = DECK, k = 0; left > 0; --left, ++k)
    {
        state = (LCG_MULTIPLIER * state + LCG_INCREMENT) & LCG_MASK;
        const int pick = static_cast<int>((state >> LCG_SHIFT) % static_cast<std::uint32_t>(left));
        numbers[static_cast<std::size_t>(DECK - 1 - k)] = deck[static_cast<std::size_t>(pick)];
        deck[static_cast<std::size_t>(pick)] = deck[static_cast<std::size_t>(left - 1)];
    }
    return numbers;
}

} // namespace Kerrowan::Controller
