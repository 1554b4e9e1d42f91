/*
 * Compares the easy Klondike deal with the random deal of the same seed, slot by slot. Each deal
 * comes from its own new table, so the two share only the seed, and the slots that differ are the
 * swapped ones.
 */
#include "support/KlondikeTableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace TableTestSupport;
using Kerrowan::Model::Enum::KlondikeDifficultyType;

// A remainder of 0 to 5 counts as low: 18 % 13 = 5 passes, 19 % 13 = 6 does not.
bool IsLow(int cardNumber)
{
    return cardNumber % 13 < 6;
}

std::vector<int> DealOf(KlondikeDifficultyType difficulty, unsigned seed, int budget = 16)
{
    KlondikeTableFixture table(difficulty);
    // The budget must be in place before Deal runs.
    table.Logic->DifficultyReplaceAmount = budget;
    table.Deal(seed);
    return table.Logic->CardNumberArray;
}

// The easy deal starts from the same permutation as the random one; the differences show its swaps.
TEST(KlondikeDealTest, TheEasyDealSwapsAtMostEightHighColumnCardsForLowStockBottomCards)
{
    int seedsWithSwaps = 0;
    for (unsigned seed = 1; seed <= 25; ++seed)
    {
        const std::vector<int> plain = DealOf(KlondikeDifficultyType::Random, seed);
        const std::vector<int> easy = DealOf(KlondikeDifficultyType::Easy, seed);
        ASSERT_TRUE(std::is_permutation(plain.begin(), plain.end(), easy.begin(), easy.end()));

        int changed = 0;
        for (std::size_t i = 0; i < plain.size(); ++i)
        {
            if (plain[i] == easy[i])
            {
                continue;
            }
            ++changed;
            // Slots 0 to 23 are the stock, 24 to 51 the 28 column cards.
            if (i >= 24)
            {
                EXPECT_FALSE(IsLow(plain[i])) << "seed " << seed << " column slot " << i;
                EXPECT_TRUE(IsLow(easy[i])) << "seed " << seed << " column slot " << i;
            }
            else
            {
                EXPECT_TRUE(IsLow(plain[i])) << "seed " << seed << " stock slot " << i;
                EXPECT_FALSE(IsLow(easy[i])) << "seed " << seed << " stock slot " << i;
            }
        }
        // Each swap changes two slots, so eight swaps change at most 16.
        EXPECT_LE(changed, 16) << "seed " << seed;
        seedsWithSwaps += changed > 0 ? 1 : 0;
    }
    // Without this check the test would also pass if no seed led to a swap.
    EXPECT_GT(seedsWithSwaps, 0);
}

TEST(KlondikeDealTest, AnEasyDealWithoutBudgetIsTheRandomDeal)
{
    EXPECT_EQ(DealOf(KlondikeDifficultyType::Easy, 9, 0), DealOf(KlondikeDifficultyType::Random, 9));
}

} // namespace
