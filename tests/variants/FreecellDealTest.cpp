/*
 * Checks which cards a FreeCell deal puts where, and how the new-game toggles pick the settings
 * for it. The deal tests take CardNumberArray as the order of the cards: a plain deal is compared
 * with the columns, an easy one with the plain deal of the same seed. The toggle tests press
 * buttons and compare the pending choice, read through the Temp getters, with the settings in
 * play. A table owns the engine while it lives, so the helpers build their own and let it go
 * before the next is made.
 */
#include "support/FreecellTableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::FreecellAmountType;
using Kerrowan::Model::Enum::FreecellDifficultyType;

// Remainders 0 to 5 count as low, which makes 24 of the 52 numbers low: 18 % 13 = 5 is low, 19 %
// 13 = 6 is not.
bool IsLow(int number)
{
    return number % 13 <= 5;
}

TEST(FreecellDealTest, EightColumnsGetSevenSevenSevenSevenSixSixSixSixFaceUpOneCardPerColumnPerPass)
{
    PrefsScope prefs;
    FreecellTableFixture table;
    table.Deal(3);
    const std::vector<int>& deal = table.Logic->CardNumberArray;

    // 52 cards are six full passes over eight columns plus four cards, so the first four columns
    // get a seventh.
    const std::vector<int> expectedCounts = {7, 7, 7, 7, 6, 6, 6, 6};
    for (std::size_t c = 0; c < 8; ++c)
    {
        ASSERT_EQ(table.Columns[c]->CardsCount(), expectedCounts[c]) << "column " << c;
        for (std::size_t k = 0; k < table.Columns[c]->CardsArray.size(); ++k)
        {
            // The last number is dealt first; each pass gives every column one card.
            const std::size_t dealtAs = k * 8 + c;
            EXPECT_EQ(table.Columns[c]->CardsArray[k]->CardNumber, deal[51 - dealtAs]) << c << "/" << k;
            EXPECT_EQ(table.Columns[c]->CardsArray[k]->CardStatus, 1);
        }
    }
    // The last card dealt is the seventh of column 3: 6 * 8 + 3 = 51, which reads entry 51 - 51 =
    // 0.
    EXPECT_EQ(table.Columns[3]->GetTopCard()->CardNumber, deal[0]);
    EXPECT_FALSE(table.Stock->HasCards());
    EXPECT_EQ(table.TableFault(), "");
    EXPECT_TRUE(table.Logic->IsGameStarted());
}

TEST(FreecellDealTest, AReplayDealsTheSameTable)
{
    PrefsScope prefs;
    FreecellTableFixture table;
    table.Deal(8);
    const TableSignature first = table.Signature();
    table.Logic->Shuffle(true);
    EXPECT_EQ(table.Signature(), first);
}

// The first seed whose plain deal starts with two high cards and ends with two low ones.
std::pair<unsigned, std::vector<int>> SeedForTheExchangeExample()
{
    FreecellTableFixture table;
    for (unsigned seed = 1; seed < 5000; ++seed)
    {
        table.Deal(seed);
        // A copy, because the table and its array are gone once the function returns.
        const std::vector<int> deal = table.Logic->CardNumberArray;
        // The front entries are dealt last: 0 and 1 end on top of columns 3 and 2, while 51 and 50
        // lie at the bottom of columns 0 and 1. Exchanging them therefore brings low cards to the
        // tops.
        if (!IsLow(deal[0]) && !IsLow(deal[1]) && IsLow(deal[50]) && IsLow(deal[51]))
        {
            return {seed, deal};
        }
    }
    // The search starts at seed 1, so 0 can only mean that no seed matched; the caller must check
    // it.
    return {0, {}};
}

std::vector<int> EasyDeal(unsigned seed, int budget)
{
    FreecellTableFixture table(FreecellAmountType::FourFreeCell, FreecellDifficultyType::Easy);
    // The budget has to be in place before Deal, which spends it on the exchanges.
    table.Logic->DifficultyReplaceAmount = budget;
    table.Deal(seed);
    return table.Logic->CardNumberArray;
}

TEST(FreecellEasyDealTest, ExchangesLowCardsFromTheBackWithHighCardsFromTheFront)
{
    PrefsScope prefs;
    const auto [seed, plain] = SeedForTheExchangeExample();
    ASSERT_NE(seed, 0u);

    std::vector<int> expectedAfterOne = plain;
    std::swap(expectedAfterOne[0], expectedAfterOne[51]);
    std::vector<int> expectedAfterTwo = expectedAfterOne;
    std::swap(expectedAfterTwo[1], expectedAfterTwo[50]);

    // Budget 3 pays for the first exchange (1), then for the second low card (1) and for stepping over entry 0,
    // which now holds a low card (1): nothing is left for the second exchange. Budget 4 makes it.
    EXPECT_EQ(EasyDeal(seed, 3), expectedAfterOne);
    EXPECT_EQ(EasyDeal(seed, 4), expectedAfterTwo);

    // A budget of 25 can go on past these two exchanges, so just the four outer entries are
    // predicted.
    const std::vector<int> full = EasyDeal(seed, 25);
    EXPECT_EQ(full[0], plain[51]);
    EXPECT_EQ(full[51], plain[0]);
    EXPECT_EQ(full[1], plain[50]);
    EXPECT_EQ(full[50], plain[1]);
}

// Low cards on the column tops over 20 deals (one table at a time: a table owns the engine while it lives).
int LowTopsOverTwentyDeals(FreecellDifficultyType difficulty)
{
    int lowTops = 0;
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        FreecellTableFixture table(FreecellAmountType::FourFreeCell, difficulty);
        table.Deal(seed);
        std::vector<int> sorted = table.Logic->CardNumberArray;
        std::sort(sorted.begin(), sorted.end());
        for (int n = 0; n < 52; ++n)
        {
            // Sorted, the deal must read 0 to 51: an exchange may move cards but not lose or
            // double one. EXPECT is used because a fatal ASSERT cannot stand in a function that
            // returns a value.
            EXPECT_EQ(sorted[static_cast<std::size_t>(n)], n) << "seed " << seed;
        }
        EXPECT_EQ(table.TableFault(), "");
        for (std::size_t i = 0; i < 8; ++i)
        {
            lowTops += IsLow(table.Columns[i]->GetTopCard()->CardNumber) ? 1 : 0;
        }
    }
    return lowTops;
}

TEST(FreecellEasyDealTest, DealsTheSame52CardsAndBringsLowCardsToTheColumnTops)
{
    PrefsScope prefs;
    const int plain = LowTopsOverTwentyDeals(FreecellDifficultyType::Random);
    const int easy = LowTopsOverTwentyDeals(FreecellDifficultyType::Easy);
    // Twenty deals show 160 tops, so the margin of 40 asks for more than two extra low tops per
    // deal on average.
    EXPECT_GT(easy, plain + 40);
}

TEST(FreecellEasyDealTest, WithoutBudgetTheDealStaysPlain)
{
    PrefsScope prefs;
    std::vector<int> plain;
    {
        // The block ends this table before EasyDeal builds its own.
        FreecellTableFixture table;
        table.Deal(11);
        plain = table.Logic->CardNumberArray;
    }
    EXPECT_EQ(EasyDeal(11, 0), plain);
}

class FreecellTogglesTest : public ::testing::Test
{
protected:
    // Declared before the table, so it is set up first and outlives it.
    PrefsScope prefs;
    FreecellTableFixture table;
};

TEST_F(FreecellTogglesTest, ChoosingEasySwitchesTheCountToFourAndLocksItUntilRandomIsChosenAgain)
{
    // Two is chosen first, so that the switch to four made by Easy can be seen.
    table.TwoToggle->Press();
    ASSERT_EQ(table.Logic->TempFreecellAmountType(), FreecellAmountType::TwoFreeCell);

    table.EasyToggle->Press();
    EXPECT_EQ(table.Logic->TempFreecellDifficulty(), FreecellDifficultyType::Easy);
    EXPECT_EQ(table.Logic->TempFreecellAmountType(), FreecellAmountType::FourFreeCell);
    EXPECT_TRUE(table.FourToggle->IsOn());
    EXPECT_FALSE(table.TwoToggle->IsOn());
    EXPECT_FALSE(table.OneToggle->Interactable());
    table.OneToggle->Press();
    EXPECT_EQ(table.Logic->TempFreecellAmountType(), FreecellAmountType::FourFreeCell) << "locked";

    table.RandomToggle->Press();
    EXPECT_TRUE(table.OneToggle->Interactable());
    table.OneToggle->Press();
    EXPECT_EQ(table.Logic->TempFreecellAmountType(), FreecellAmountType::OneFreeCell);
    EXPECT_EQ(table.Logic->TempFreecellDifficulty(), FreecellDifficultyType::Random);
}

TEST_F(FreecellTogglesTest, TheChoiceAppliesAtTheNextNewGameOnly)
{
    table.Deal(2);
    table.OneToggle->Press();
    EXPECT_EQ(table.Logic->CurrentFreecellAmountType, FreecellAmountType::FourFreeCell);
    // Twelve piles are there with any count, and each cell in play adds one: 12 + 4 = 16 here, 12
    // + 1 = 13 after the new game.
    EXPECT_EQ(table.Logic->AllDeckArray.size(), 16u);

    table.Logic->OnNewGameStart();
    table.Logic->Shuffle(false);
    EXPECT_EQ(table.Logic->CurrentFreecellAmountType, FreecellAmountType::OneFreeCell);
    EXPECT_EQ(table.Logic->AllDeckArray.size(), 13u);
    EXPECT_EQ(table.TableFault(), "");
}

TEST_F(FreecellTogglesTest, ComingBackToTheCurrentCountKeepsIt)
{
    table.TwoToggle->Press();
    table.FourToggle->Press();
    EXPECT_EQ(table.Logic->TempFreecellAmountType(), FreecellAmountType::FourFreeCell);
}

TEST_F(FreecellTogglesTest, OpeningTheNewGameWindowShowsTheCurrentSettingsAndDropsAnUnplayedChoice)
{
    // This changes the current difficulty without a new game. The press on two is never played, so
    // opening the window must go back to four, with two locked because Easy is current.
    table.Logic->SetFreecellDifficultyImmediately(FreecellDifficultyType::Easy);
    table.TwoToggle->Press();
    table.Game->OpenNewGameWindowToggles();

    EXPECT_TRUE(table.FourToggle->IsOn());
    EXPECT_FALSE(table.TwoToggle->IsOn());
    EXPECT_TRUE(table.EasyToggle->IsOn());
    EXPECT_FALSE(table.RandomToggle->IsOn());
    EXPECT_FALSE(table.TwoToggle->Interactable());
    EXPECT_EQ(table.Logic->TempFreecellAmountType(), FreecellAmountType::FourFreeCell);
}

} // namespace
