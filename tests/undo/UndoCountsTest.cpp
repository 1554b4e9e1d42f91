/*
 * Follows the limited undo count and the undo button on a Klondike table. With a count of three,
 * each undo takes one off, and at zero the button stays pressable but offers a rewarded advert
 * until UpdateUndoCounts refills the count. Without a count, the button only follows whether there
 * is history. The remaining tests fix what an undo does to the step count and the score.
 */
#include "support/KlondikeTableFixture.h"

#include <gtest/gtest.h>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;

class UndoCountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The count settings come before ResetUndoStates, which starts the history over; the tests
        // then expect all three undos available.
        table.Undo->IsCountable = true;
        table.Undo->DefaultUndoCounts = 3;
        table.Deal(21);
        table.Undo->ResetUndoStates();
    }

    bool CountShown() const { return table.UndoCountText->Owner()->ActiveSelf(); }

    KlondikeTableFixture table;
};

TEST_F(UndoCountsTest, ANewDealHasTheFullCountAndNothingToUndo)
{
    EXPECT_EQ(table.Undo->AvailableUndoCounts, 3);
    EXPECT_FALSE(table.UndoButton->Interactable());
    EXPECT_FALSE(CountShown());

    table.TapStock();
    EXPECT_TRUE(table.UndoButton->Interactable());
    EXPECT_TRUE(CountShown());
    EXPECT_EQ(table.UndoCountText->GetText(), "3");
}

TEST_F(UndoCountsTest, ThreeUndosCountDownThenThePressOffersTheAdvert)
{
    std::vector<TableSignature> before;
    // Four taps for three undos: one snapshot is left over, so the fourth press fails for want of
    // count and not for want of history.
    for (int i = 0; i < 4; ++i)
    {
        before.push_back(table.Signature());
        table.TapStock();
    }
    for (int expected : {2, 1, 0})
    {
        table.Undo->Undo(false);
        EXPECT_EQ(table.Undo->AvailableUndoCounts, expected);
        EXPECT_EQ(table.UndoCountText->GetText(), std::to_string(expected));
        // The newest saved signature belongs to the table before the last tap not yet undone.
        EXPECT_EQ(table.Signature(), before.back());
        before.pop_back();
    }
    EXPECT_TRUE(table.UndoAnimator->GetBool("IsAnimate"));
    EXPECT_TRUE(table.UndoButton->Interactable());
    EXPECT_FALSE(CountShown());

    const TableSignature atZero = table.Signature();
    table.Undo->Undo(false);
    EXPECT_EQ(table.Game->CurrentAdsType(), RewardAdsType::GetUndo);
    EXPECT_EQ(table.Signature(), atZero);
    EXPECT_EQ(table.Undo->StatesData().States.size(), 1u);

    table.Undo->UpdateUndoCounts();
    EXPECT_EQ(table.Undo->AvailableUndoCounts, 3);
    EXPECT_FALSE(table.UndoAnimator->GetBool("IsAnimate"));
    EXPECT_TRUE(CountShown());
}

TEST(UndoButtonTest, WithoutACountTheButtonFollowsTheHistoryAndNoCountIsShown)
{
    KlondikeTableFixture table;
    table.Deal(4);
    table.Undo->ResetUndoStates();
    EXPECT_FALSE(table.UndoButton->Interactable());
    table.TapStock();
    EXPECT_TRUE(table.UndoButton->Interactable());
    EXPECT_FALSE(table.UndoCountText->Owner()->ActiveSelf());
    table.Undo->Undo(false);
    EXPECT_FALSE(table.UndoButton->Interactable());
}

TEST(UndoButtonTest, AnUndoCountsAsAMoveAndKeepsTheScore)
{
    KlondikeTableFixture table;
    table.Lay({{table.Columns[0], {{CardNum(SPADES, 1)}, 0}}});
    table.DropOn(table.CardOf(CardNum(SPADES, 1)), table.Foundations[0]);
    ASSERT_EQ(table.Game->ScoreCount(), 10);
    table.Undo->Undo(false);

    EXPECT_EQ(table.CardOf(CardNum(SPADES, 1))->Deck(), table.Columns[0]);
    // The drop is one step and the undo another, 1 + 1 = 2, while the 10 points for the ace are
    // not taken back.
    EXPECT_EQ(table.Game->StepCount(), 2);
    EXPECT_EQ(table.Game->ScoreCount(), 10);
}

TEST(UndoButtonTest, UndoWithoutHistoryDoesNothing)
{
    KlondikeTableFixture table;
    table.Deal(8);
    const TableSignature dealt = table.Signature();
    table.Undo->Undo(false);
    EXPECT_EQ(table.Signature(), dealt);
    EXPECT_EQ(table.Game->StepCount(), 0);
}

} // namespace
