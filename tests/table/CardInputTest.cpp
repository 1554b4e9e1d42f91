/*
 * Feeds pointer events straight into cards on a laid-out Klondike table and checks where the cards
 * end up, which sound played and whether an undo state was stored. A drag runs through
 * OnBeginDrag, OnDrag and OnEndDrag; the fixture's DropOn carries out a whole drag onto a pile.
 * The tests share the starting table from SetUp, which GoogleTest builds anew for each of them.
 */
#include "support/KlondikeTableFixture.h"

#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;

// Events carry screen coordinates while card positions are in the world, so the point must be
// converted or the drag distances would be wrong.
Platform::PointerEventData PointerAt(Platform::Vector2 world)
{
    Platform::PointerEventData data;
    data.Position = Platform::Canvas::WorldToScreen(world);
    return data;
}

class CardInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A black ten with a red nine on it in column 0; a red jack alone in column 1.
        table.Lay({{table.Columns[0], {{CardNum(CLUBS, 3), CardNum(SPADES, 10), CardNum(HEARTS, 9)}, 1}},
                   {table.Columns[1], {{CardNum(DIAMONDS, 11)}, 0}}});
        ten = table.CardOf(CardNum(SPADES, 10));
        nine = table.CardOf(CardNum(HEARTS, 9));
    }

    KlondikeTableFixture table;
    Card* ten = nullptr;
    Card* nine = nullptr;
};

TEST_F(CardInputTest, DraggingARunMovesTheCardsAboveWithIt)
{
    const Platform::Vector3 tenStart = ten->Transform().Position();
    const Platform::Vector3 nineStart = nine->Transform().Position();
    auto begin = PointerAt(tenStart.XY());
    ten->OnBeginDrag(begin);
    auto first = PointerAt(tenStart.XY());
    ten->OnDrag(first); // only records the pointer
    EXPECT_EQ(ten->Transform().Position(), tenStart);

    // The move is measured from the recorded pointer, so a shift of (30, -40) must carry both
    // cards by that much and keep the nine at its offset from the ten.
    auto moved = PointerAt(tenStart.XY() + Platform::Vector2{30, -40});
    ten->OnDrag(moved);
    EXPECT_NEAR(ten->Transform().Position().x, tenStart.x + 30, 0.01);
    EXPECT_NEAR(ten->Transform().Position().y, tenStart.y - 40, 0.01);
    EXPECT_NEAR(nine->Transform().Position().x, nineStart.x + 30, 0.01);
    EXPECT_NEAR(nine->Transform().Position().y, nineStart.y - 40, 0.01);
}

TEST_F(CardInputTest, AnAcceptedDropMovesTheRunToTheTarget)
{
    table.DropOn(ten, table.Columns[1]);
    EXPECT_EQ(table.Numbers(table.Columns[1]),
              (std::vector<int>{CardNum(DIAMONDS, 11), CardNum(SPADES, 10), CardNum(HEARTS, 9)}));
    EXPECT_EQ(table.Sounds().back(), AudioController::AudioType::Move);
}

TEST_F(CardInputTest, ARefusedDropSnapsTheRunBackWithTheErrorSound)
{
    const Platform::Vector3 tenStart = ten->Transform().Position();
    // An empty foundation does not take a ten, so the run returns to column 0 and leaves no undo
    // state.
    table.DropOn(ten, table.Foundations[2]);

    EXPECT_EQ(ten->Deck(), table.Columns[0]);
    EXPECT_EQ(ten->Transform().Position(), tenStart);
    ASSERT_FALSE(table.Sounds().empty());
    EXPECT_EQ(table.Sounds().back(), AudioController::AudioType::Error);
    EXPECT_TRUE(table.Undo->StatesData().States.empty());
}

TEST_F(CardInputTest, ACardThatIsNotDraggableIgnoresTheDrag)
{
    Card* faceDown = table.CardOf(CardNum(CLUBS, 3));
    const Platform::Vector3 start = faceDown->Transform().Position();
    const Platform::Vector2 target = table.Columns[1]->GetTopCard()->Transform().Position().XY();
    auto begin = PointerAt(start.XY());
    faceDown->OnBeginDrag(begin);
    // The first OnDrag only records the pointer; the second one gives the card its chance to move.
    faceDown->OnDrag(begin);
    auto over = PointerAt(target);
    faceDown->OnDrag(over);
    faceDown->OnEndDrag(over);

    EXPECT_EQ(faceDown->Transform().Position(), start);
    EXPECT_EQ(faceDown->Deck(), table.Columns[0]);
    // A refused drop would play the error sound, so silence shows that the drag was ignored.
    EXPECT_TRUE(table.Sounds().empty());
    EXPECT_TRUE(table.Undo->StatesData().States.empty());
}

TEST_F(CardInputTest, NoDragIsTakenWhileAutoCompleteRuns)
{
    table.AutoComplete->IsAutoCompleteActive = true;
    // This drop is accepted while auto-complete is off, so the flag alone keeps the ten in column
    // 0.
    table.DropOn(ten, table.Columns[1]);
    Platform::PointerEventData tap;
    table.Stock->GetTopCard()->OnPointerClick(tap);

    EXPECT_EQ(ten->Deck(), table.Columns[0]);
    EXPECT_FALSE(table.Waste->HasCards());
    EXPECT_TRUE(table.Undo->StatesData().States.empty());
}

TEST_F(CardInputTest, TapOnAStockCardDealsLikeATapOnTheStock)
{
    Card* top = table.Stock->GetTopCard();
    Platform::PointerEventData data;
    top->OnPointerClick(data);
    EXPECT_EQ(table.Waste->GetTopCard(), top);
}

} // namespace
