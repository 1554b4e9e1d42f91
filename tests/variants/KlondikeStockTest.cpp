/*
 * Checks what a tap on the Klondike stock does when drawing one or three cards: the order in which
 * cards reach the waste, the recycling of the waste, and the refusal when both piles are empty.
 * Each test lays exact stock and waste contents, taps, and compares the piles as lists from bottom
 * to top. Steps are counted per tap, not per card moved.
 */
#include "support/KlondikeTableFixture.h"

#include <gtest/gtest.h>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::DeckRule;
using Sound = AudioController::AudioType;

// A table whose stock holds exactly `stock` (bottom to top) and whose waste holds `waste`; everything else is in
// the columns, out of the way.
void LayStockAndWaste(KlondikeTableFixture& table, const std::vector<int>& stock, const std::vector<int>& waste)
{
    // Indexed by card number, so stock and waste may hold only numbers from 0 to 51, and no number
    // may be in both.
    std::vector<bool> used(52, false);
    for (int n : stock)
    {
        used[static_cast<std::size_t>(n)] = true;
    }
    for (int n : waste)
    {
        used[static_cast<std::size_t>(n)] = true;
    }
    std::vector<int> rest;
    for (int n = 0; n < 52; ++n)
    {
        if (!used[static_cast<std::size_t>(n)])
        {
            rest.push_back(n);
        }
    }
    // The leftovers lie face down except for the top one, the stock is wholly face down and the
    // waste wholly face up. The size minus one needs at least one leftover card, which a short
    // stock and waste ensure.
    table.Lay({{table.Columns[6], {rest, static_cast<int>(rest.size()) - 1}},
               {table.Stock, {stock, static_cast<int>(stock.size())}},
               {table.Waste, {waste, 0}}});
    // Lay puts the leftovers on the stock; here there are none.
    table.Audio->ClearPlayedKinds();
}

TEST(KlondikeStockTest, DrawOneMovesTheTopStockCardFaceUpToTheWaste)
{
    KlondikeTableFixture table;
    LayStockAndWaste(table, {1, 2, 3}, {});
    table.TapStock();

    EXPECT_EQ(table.Numbers(table.Stock), (std::vector<int>{1, 2}));
    EXPECT_EQ(table.Numbers(table.Waste), std::vector<int>{3});
    EXPECT_EQ(table.Waste->GetTopCard()->CardStatus, 1);
    EXPECT_EQ(table.Sounds(), std::vector<Sound>{Sound::MoveToWaste});
    EXPECT_EQ(table.Game->StepCount(), 1);
    EXPECT_EQ(table.Undo->StatesData().States.size(), 1u);
}

TEST(KlondikeStockTest, DrawOneRecyclesTheWholeWasteAfterTheLastCard)
{
    KlondikeTableFixture table;
    LayStockAndWaste(table, {3}, {1, 2});
    table.TapStock();
    EXPECT_FALSE(table.Stock->HasCards());
    table.TapStock();

    // The waste was 1, 2, 3 and is turned over as a whole, so 1 is on top again and the cards come
    // out in the same order as before.
    EXPECT_EQ(table.Numbers(table.Stock), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(table.Waste->HasCards());
    EXPECT_EQ(table.Sounds().back(), Sound::MoveToPack);
    EXPECT_EQ(table.Game->StepCount(), 2);
}

TEST(KlondikeStockTest, DrawThreeDealsThreeWithTheThirdOnTop)
{
    KlondikeTableFixture table;
    // Puts the rule in force at once, without starting a new game.
    table.Logic->SetRuleImmediately(DeckRule::THREE_RULE);
    LayStockAndWaste(table, {1, 2, 3, 4, 5}, {});
    table.TapStock();

    EXPECT_EQ(table.Numbers(table.Stock), (std::vector<int>{1, 2}));
    // The cards move one by one from the top of the stock: 5, then 4, then 3.
    EXPECT_EQ(table.Numbers(table.Waste), (std::vector<int>{5, 4, 3}));
    EXPECT_TRUE(table.Waste->GetTopCard()->IsDraggable);
    EXPECT_EQ(table.Game->StepCount(), 1);
}

TEST(KlondikeStockTest, DrawThreeWithTwoInTheStockDealsBothThenRecycles)
{
    KlondikeTableFixture table;
    table.Logic->SetRuleImmediately(DeckRule::THREE_RULE);
    LayStockAndWaste(table, {1, 2}, {7, 8});
    table.TapStock();
    EXPECT_FALSE(table.Stock->HasCards());
    EXPECT_EQ(table.Numbers(table.Waste), (std::vector<int>{7, 8, 2, 1}));

    table.TapStock();
    // The waste 7, 8, 2, 1 is reversed, including the cards that were there before the last draw.
    EXPECT_EQ(table.Numbers(table.Stock), (std::vector<int>{1, 2, 8, 7}));
    EXPECT_FALSE(table.Waste->HasCards());
    EXPECT_EQ(table.Game->StepCount(), 2);
}

TEST(KlondikeStockTest, AnEmptyStockAndWasteRefuseTheTapWithoutAMove)
{
    KlondikeTableFixture table;
    LayStockAndWaste(table, {}, {});
    table.TapStock();

    EXPECT_EQ(table.Sounds(), std::vector<Sound>{Sound::Error});
    // A refused tap costs no step and leaves nothing to undo.
    EXPECT_EQ(table.Game->StepCount(), 0);
    EXPECT_TRUE(table.Undo->StatesData().States.empty());
}

} // namespace
