/*
 * Checks what a snapshot records and what undoing it changes. A move pushes the table as it stood
 * beforehand, and Undo(false) restores that and removes the snapshot. SaveGameState(true) pushes a
 * temporary one, which Undo(true) drops without touching the recorded moves or the step count. The
 * list of cards that once reached a foundation lies beside the snapshots: it survives an undo and
 * is emptied by ResetUndoStates.
 */
#include "support/KlondikeTableFixture.h"

#include "undo/UndoStates.h"

#include <gtest/gtest.h>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;

// Copies the snapshots themselves and not the handles to them, so the copy keeps its length when
// the history changes, and == compares contents.
std::vector<UndoStates> CopyHistory(UndoData& data)
{
    std::vector<UndoStates> copy;
    for (const auto& state : data.States)
    {
        copy.push_back(*state);
    }
    return copy;
}

TEST(UndoSnapshotTest, ASnapshotRecordsEveryPileAndCardInPileOrder)
{
    KlondikeTableFixture table;
    table.Deal(13);
    table.TapStock();
    const UndoStates& state = *table.Undo->StatesData().States.back();
    ASSERT_EQ(state.DecksRecord.size(), 13u);
    const DeckRecord& stock = *state.DecksRecord[12];
    EXPECT_EQ(stock.DeckNum, 12);
    // The snapshot predates the tap, so the stock still has all 52 - 28 = 24 cards left over by
    // the seven columns. Its top card is the 24th number of the shuffled array, index 23.
    ASSERT_EQ(stock.CardsRecord.size(), 24u);
    const CardRecord& top = *stock.CardsRecord.back();
    EXPECT_EQ(top.CardNumber, table.Logic->CardNumberArray[23]);
    EXPECT_EQ(top.DeckNum, 12);
    EXPECT_EQ(top.CardStatus, 0);
    EXPECT_FALSE(state.IsTemp);
}

TEST(UndoSnapshotTest, UndoGivesBackTheTableBeforeTheMove)
{
    KlondikeTableFixture table;
    table.Lay({{table.Columns[0], {{CardNum(CLUBS, 5), CardNum(HEARTS, 9)}, 1}},
               {table.Columns[1], {{CardNum(SPADES, 10)}, 0}},
               {table.Waste, {{1, 2, 3}, 0}}});
    const TableSignature before = table.Signature();
    table.DropOn(table.CardOf(CardNum(HEARTS, 9)), table.Columns[1]);
    // Makes sure the drop took place; a refused one would let the comparison after the undo pass
    // for nothing.
    ASSERT_NE(table.Signature(), before);

    table.Undo->Undo(false);
    EXPECT_EQ(table.Signature(), before);
    EXPECT_EQ(table.TableFault(), "");
    EXPECT_FALSE(table.CardOf(CardNum(CLUBS, 5))->IsDraggable);
    EXPECT_TRUE(table.CardOf(CardNum(HEARTS, 9))->IsDraggable);
    EXPECT_TRUE(table.Undo->StatesData().States.empty());
}

TEST(UndoSnapshotTest, ATemporarySnapshotDroppedAgainLeavesTheHistoryAsBefore)
{
    KlondikeTableFixture table;
    PrefsScope prefs;
    table.Deal(17);
    table.TapStock();
    table.TapStock();
    const std::vector<UndoStates> history = CopyHistory(table.Undo->StatesData());
    const TableSignature before = table.Signature();
    const int steps = table.Game->StepCount();

    table.Logic->SaveGameState(true);
    ASSERT_EQ(table.Undo->StatesData().States.size(), history.size() + 1);
    EXPECT_TRUE(table.Undo->StatesData().States.back()->IsTemp);
    table.Undo->Undo(true);

    EXPECT_EQ(CopyHistory(table.Undo->StatesData()), history);
    EXPECT_EQ(table.Signature(), before);
    EXPECT_EQ(table.Game->StepCount(), steps);

    // A second focus gain for the one loss finds no temporary snapshot and keeps every move of the history.
    table.Undo->Undo(true);
    EXPECT_EQ(CopyHistory(table.Undo->StatesData()), history);
}

TEST(UndoSnapshotTest, AFirstArrivalOnAFoundationIsRecordedOnceAcrossUndo)
{
    KlondikeTableFixture table;
    table.Lay({{table.Columns[0], {{CardNum(DIAMONDS, 1)}, 0}}});
    Card* ace = table.CardOf(CardNum(DIAMONDS, 1));
    table.DropOn(ace, table.Foundations[1]);
    ASSERT_EQ(table.Undo->StatesData().AceDeckCompletedCards.size(), 1u);
    EXPECT_TRUE(table.Logic->CheckCardCompletedEarlierInAceDeck(ace));

    table.Undo->Undo(false);
    EXPECT_EQ(table.Undo->StatesData().AceDeckCompletedCards.size(), 1u);
    // Looked up again by number, since an undo may put a different card object in the place.
    Card* again = table.CardOf(CardNum(DIAMONDS, 1));
    table.DropOn(again, table.Foundations[1]);

    EXPECT_EQ(again->Deck(), table.Foundations[1]);
    EXPECT_EQ(table.Undo->StatesData().AceDeckCompletedCards.size(), 1u);
    // 10 for each of the two drops: the undo keeps the first 10, and the ace earns again although
    // it is already listed as arrived.
    EXPECT_EQ(table.Game->ScoreCount(), 20);
}

TEST(UndoSnapshotTest, ANewHistoryForgetsTheFirstArrivals)
{
    KlondikeTableFixture table;
    table.Lay({{table.Columns[0], {{CardNum(DIAMONDS, 1)}, 0}}});
    table.DropOn(table.CardOf(CardNum(DIAMONDS, 1)), table.Foundations[1]);
    table.Undo->ResetUndoStates();
    EXPECT_TRUE(table.Undo->StatesData().AceDeckCompletedCards.empty());
    EXPECT_FALSE(table.Logic->CheckCardCompletedEarlierInAceDeck(table.CardOf(CardNum(DIAMONDS, 1))));
}

} // namespace
