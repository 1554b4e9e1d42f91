#include "support/KlondikeTableFixture.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;

// A tap sends the five of hearts from column 0 (over a face-down card) onto the six of spades in column 1; the
// stock was tapped once before, so there is a move to undo.
class UndoWhileFlying : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.Lay({{table.Columns[0], {{CardNum(CLUBS, 10), CardNum(HEARTS, 5)}, 1}},
                   {table.Columns[1], {{CardNum(SPADES, 6)}, 0}},
                   {table.Stock, {{CardNum(DIAMONDS, 9), CardNum(DIAMONDS, 8)}, 2}}});
        table.TapStock();
        ASSERT_EQ(table.Waste->CardsCount(), 1);
        ASSERT_EQ(table.Undo->StatesData().States.size(), 1u);
    }

    // Starts the tap flight of the five and runs a few of its frames: the card is in the air.
    void TapTheFiveAndLetItFly()
    {
        table.Hints->HintAndSetByClick(Five());
        for (int frame = 0; frame < 3; ++frame)
        {
            Platform::Engine::Frame(1.0f / 60.0f);
        }
        ASSERT_TRUE(table.Hints->IsHintProcess);
    }

    Card* Five() const { return table.CardOf(CardNum(HEARTS, 5)); }

    PrefsScope prefs;
    KlondikeTableFixture table;
};

TEST_F(UndoWhileFlying, UndoIsIgnoredUntilTheCardHasLandedAndThenTakesBackItsMove)
{
    TapTheFiveAndLetItFly();
    table.Undo->Undo(false); // what the undo button does
    ASSERT_TRUE(table.RunFlight());

    EXPECT_EQ(Five()->Deck(), table.Columns[1]);
    EXPECT_EQ(table.Waste->CardsCount(), 1) << "the stock tap before the flight stays";
    EXPECT_EQ(table.Undo->StatesData().States.size(), 2u);
    EXPECT_EQ(table.TableFault(), "");

    table.Undo->Undo(false); // what the undo button does
    EXPECT_EQ(Five()->Deck(), table.Columns[0]);
    EXPECT_EQ(table.Waste->CardsCount(), 1);
}

TEST_F(UndoWhileFlying, StockTapsAndDragsWaitForTheCardInTheAir)
{
    const int stockCards = table.Stock->CardsCount();
    TapTheFiveAndLetItFly();
    table.TapStock();
    table.DropOn(table.Waste->GetTopCard(), table.Columns[1]);
    ASSERT_TRUE(table.RunFlight());

    EXPECT_EQ(table.Waste->CardsCount(), 1);
    EXPECT_EQ(table.Stock->CardsCount(), stockCards);
    EXPECT_EQ(Five()->Deck(), table.Columns[1]);
    EXPECT_EQ(table.Undo->StatesData().States.size(), 2u);
    EXPECT_EQ(table.TableFault(), "");

    table.TapStock();
    EXPECT_EQ(table.Waste->CardsCount(), 2) << "once the card has landed the stock deals again";
}

TEST_F(UndoWhileFlying, AWindowOverTheTableStopsTheFlightAndPutsTheCardBack)
{
    const Platform::Vector3 home = Five()->Transform().Position();
    TapTheFiveAndLetItFly();
    ASSERT_NE(Five()->Transform().Position(), home);

    table.CardLayer->SetActive(false); // what a window does when it opens
    EXPECT_FALSE(table.Hints->IsHintProcess);
    table.CardLayer->SetActive(true);
    EXPECT_EQ(Five()->Deck(), table.Columns[0]);
    EXPECT_EQ(Five()->Transform().Position(), home);
}

} // namespace
