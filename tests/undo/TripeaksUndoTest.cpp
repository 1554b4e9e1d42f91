/*
 * Plays short Tripeaks games and checks that undo, saving and loading keep each card tied to its
 * slot in the layout. Cards go to the waste from a slot or from the stock, each move leaves a
 * snapshot, and undo or a reload must rebuild the same table with the same slots open. The saving
 * tests pass the game through the preferences to a second table, also when its layout has been
 * switched off or is gone. Slot ids start at 1, and 0 marks a card that has no slot.
 */
#include "../support/CardNumbers.h"
#include "../support/KlondikeTableFixture.h"
#include "../support/TripeaksTableFixture.h"

#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "undo/KlondikeUndoData.h"
#include "undo/TripeaksCardRecord.h"
#include "undo/TripeaksDeckRecord.h"
#include "undo/TripeaksUndoData.h"
#include "undo/TripeaksUndoStates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Kerrowan::Controller::TripeaksCard;
using Kerrowan::Controller::TripeaksCardRecord;
using Kerrowan::Controller::TripeaksDeckRecord;
using Kerrowan::Controller::TripeaksUndoData;
using Kerrowan::Controller::TripeaksUndoStates;
using TableTestSupport::CLUBS;
using TableTestSupport::DIAMONDS;
using TableTestSupport::HEARTS;
using TableTestSupport::PrefsScope;
using TableTestSupport::SPADES;
using TableTestSupport::TripeaksCardNum;
using TableTestSupport::TripeaksTableFixture;

namespace
{

const std::string LAST_GAME_KEY = "TripeaksLastGame";

// Layouts 1 and 2 of the small set, without layout 3.
constexpr std::string_view WITHOUT_LAYOUT_3 = R"({"Layouts": [
  {"LayoutId": 1, "IsDefault": true, "IsEnabled": true, "Infos": [
    {"Layer": 0, "Id": 1, "AnchoredPos": {"X": 0, "Y": 0, "Z": 0}, "OverlapsId": []}]},
  {"LayoutId": 2, "IsDefault": false, "IsEnabled": true, "Infos": [
    {"Layer": 0, "Id": 1, "AnchoredPos": {"X": 0, "Y": 0, "Z": 0}, "OverlapsId": []}]}]})";

class TripeaksUndoTest : public ::testing::Test
{
protected:
    // Takes away problems reported before this test, so that only its own are counted.
    void SetUp() override { Platform::Debug::TakeRecentProblems(); }

    // Waste 5; slot 3 a six and slot 4 a seven open slot 1 when both have gone.
    static void DealOpeningTable(TripeaksTableFixture& table)
    {
        // The six cards fill slots 1 to 6 in order, which puts the clubs six in slot 3 and the
        // seven in slot 4. With one card on the waste, 52 - 6 - 1 = 45 remain for the stock.
        table.DealOn(1, TripeaksCardNum(SPADES, 5),
                     {TripeaksCardNum(HEARTS, 10), TripeaksCardNum(HEARTS, 11), TripeaksCardNum(CLUBS, 6),
                      TripeaksCardNum(CLUBS, 7), TripeaksCardNum(CLUBS, 12), TripeaksCardNum(CLUBS, 13)});
    }

    PrefsScope _prefs;
};

TEST_F(TripeaksUndoTest, UndoingAMoveToTheWastePutsTheCardBackInItsSlotAndClosesWhatItOpened)
{
    TripeaksTableFixture table;
    DealOpeningTable(table);
    table.DropOnWaste(table.InSlot(3));
    // Taken between the two moves: the six already lies on the five, slot 4 is still filled and
    // slot 1 still shut. One undo has to lead exactly here.
    const auto beforeSecondMove = table.Signature();
    table.DropOnWaste(table.InSlot(4));
    ASSERT_EQ(table.InSlot(1)->CardStatus, 1);

    table.Undo->Undo(false);

    EXPECT_EQ(table.Signature(), beforeSecondMove);
    TripeaksCard* seven = table.InSlot(4);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->CardNumber, TripeaksCardNum(CLUBS, 7));
    EXPECT_EQ(seven->Transform().Position().x, TripeaksTableFixture::LAYOUT_CENTRE.x);
    EXPECT_EQ(table.InSlot(1)->CardStatus, 0);
    EXPECT_FALSE(table.InSlot(1)->IsDraggable);
    // This set keeps the ids of the slots the waste's cards came from; slot 4 is taken off again,
    // slot 3 stays until the second undo.
    EXPECT_EQ(table.Logic->IdsInWaste, (std::set<int>{3}));

    table.Undo->Undo(false);
    EXPECT_TRUE(table.Logic->IdsInWaste.empty());
    EXPECT_EQ(table.Layout->CardsCount(), 6);
}

TEST_F(TripeaksUndoTest, UndoingAStockTapPutsTheCardBackOnTheStockWithoutASlot)
{
    TripeaksTableFixture table;
    DealOpeningTable(table);
    const auto before = table.Signature();
    const int stockTop = table.Stock->GetTopCard()->CardNumber;
    table.TapStock();

    table.Undo->Undo(false);

    EXPECT_EQ(table.Signature(), before);
    // The pile hands out plain cards; the cast holds because this table is filled with Tripeaks
    // cards.
    const auto* top = static_cast<const TripeaksCard*>(table.Stock->GetTopCard());
    EXPECT_EQ(top->CardNumber, stockTop);
    EXPECT_EQ(top->Info.Id, 0);
    EXPECT_EQ(table.Stock->CardsCount(), 45);
}

TEST_F(TripeaksUndoTest, SnapshotsRecordEveryCardWithItsSlot)
{
    TripeaksTableFixture table;
    DealOpeningTable(table);

    const TripeaksUndoStates state(table.Logic->AllDeckArray, false);

    ASSERT_EQ(state.DecksRecord.size(), 3u);
    // A null here would mean the pile was recorded as some other type than the Tripeaks one.
    const auto* layoutRecord = state.DecksRecord[0].As<TripeaksDeckRecord>();
    ASSERT_NE(layoutRecord, nullptr);
    ASSERT_EQ(layoutRecord->CardsRecord.size(), 6u);
    for (int index = 0; index < 6; ++index)
    {
        const auto* card = layoutRecord->CardsRecord[static_cast<std::size_t>(index)].As<TripeaksCardRecord>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->InfoId, index + 1);
    }
    const auto* stockCard = state.DecksRecord[2]->CardsRecord.front().As<TripeaksCardRecord>();
    ASSERT_NE(stockCard, nullptr);
    EXPECT_EQ(stockCard->InfoId, 0);
}

TEST_F(TripeaksUndoTest, SavedGameRestoresTheSameTableLayoutAndHistoryWithoutTemporarySnapshots)
{
    TripeaksTableFixture table;
    table.Layouts->SetCurrentLayout(1);
    DealOpeningTable(table);
    table.DropOnWaste(table.InSlot(3));
    table.TapStock();
    const auto table1 = table.Signature();
    // A copy of the history by value, made before SaveGameState(true) adds its temporary snapshot.
    // Equal sizes after the load therefore show that the temporary one was left behind.
    const auto history = static_cast<const TripeaksUndoData&>(table.Undo->StatesData());

    table.Logic->SaveGameState(true);
    const std::string text = Platform::PlayerPrefs::GetString(LAST_GAME_KEY);
    EXPECT_NE(text.find("\"LayoutId\":1"), std::string::npos);
    EXPECT_NE(text.find("\"InfoId\":3"), std::string::npos);
    EXPECT_NE(text.find("Kerrowan.Controller.TripeaksCardRecord"), std::string::npos);

    TripeaksTableFixture restored;
    ASSERT_TRUE(restored.Undo->IsHasGame());
    restored.Logic->InitCardLogic();
    restored.Undo->LoadGame();

    EXPECT_EQ(restored.Signature(), table1);
    EXPECT_EQ(restored.Logic->IdsInWaste, (std::set<int>{3}));
    ASSERT_NE(restored.Layouts->CurrentLayout, nullptr);
    EXPECT_EQ(restored.Layouts->CurrentLayout->LayoutId, 1);
    auto& restoredData = static_cast<TripeaksUndoData&>(restored.Undo->StatesData());
    ASSERT_EQ(restoredData.States.size(), history.States.size());
    for (std::size_t i = 0; i < history.States.size(); ++i)
    {
        EXPECT_TRUE(restoredData.States[i] == history.States[i]) << "snapshot " << i;
    }
    // The first undo takes back the stock tap, the second the move from slot 3; then all six slots
    // are filled and slot 1 is shut again.
    restored.Undo->Undo(false);
    restored.Undo->Undo(false);
    EXPECT_EQ(restored.Layout->CardsCount(), 6);
    EXPECT_EQ(restored.InSlot(1)->CardStatus, 0);
}

TEST_F(TripeaksUndoTest, ContinuingPlaysTheSavedLayoutEvenWhenItWasSwitchedOff)
{
    {
        TripeaksTableFixture table;
        // The slots of this layout do not start at 1: the six goes to slot 7 and the nine to slot
        // 8.
        table.DealOn(3, TripeaksCardNum(SPADES, 5), {TripeaksCardNum(HEARTS, 6), TripeaksCardNum(HEARTS, 9)});
        table.DropOnWaste(table.InSlot(7));
        table.Logic->SaveGameState(true);
    }
    // Written before the second table is built, so that it starts with layout 3 switched off; the
    // saved game must still bring that layout back.
    Platform::PlayerPrefs::SetString("TripeaksLayouts", "[1,2]");

    TripeaksTableFixture table;
    ASSERT_FALSE(table.Layouts->IsActiveLayout(3));
    ASSERT_TRUE(table.Undo->IsHasGame());
    table.Logic->InitCardLogic();
    table.Undo->LoadGame();

    ASSERT_NE(table.Layouts->CurrentLayout, nullptr);
    EXPECT_EQ(table.Layouts->CurrentLayout->LayoutId, 3);
    ASSERT_EQ(table.Layout->CardsCount(), 1);
    EXPECT_EQ(table.InSlot(8)->CardNumber, TripeaksCardNum(HEARTS, 9));
    EXPECT_EQ(table.Waste->GetTopCard()->CardNumber, TripeaksCardNum(HEARTS, 6));
}

TEST_F(TripeaksUndoTest, SavedGameOnALayoutThatNoLongerExistsIsNoSavedGameAndIsReportedOnce)
{
    {
        TripeaksTableFixture table;
        table.DealOn(3, TripeaksCardNum(SPADES, 5), {});
        table.TapStock();
        table.Logic->SaveGameState(true);
    }
    Platform::Debug::TakeRecentProblems();

    TripeaksTableFixture table(WITHOUT_LAYOUT_3);
    // Two questions and a load give three chances to report the lost layout, yet just one line may
    // come of them.
    EXPECT_FALSE(table.Undo->IsHasGame());
    EXPECT_FALSE(table.Undo->IsHasGame());
    table.Undo->LoadGame();

    // The active set's own note about the vanished id is the layouts' business; the saved game is reported once.
    std::vector<std::string> aboutTheGame;
    for (const std::string& line : Platform::Debug::TakeRecentProblems())
    {
        if (line.find("saved game") != std::string::npos)
        {
            aboutTheGame.push_back(line);
        }
    }
    // Has to be an ASSERT, since front() on an empty list below would be undefined.
    ASSERT_EQ(aboutTheGame.size(), 1u);
    EXPECT_NE(aboutTheGame.front().find("layout 3"), std::string::npos) << aboutTheGame.front();
    EXPECT_TRUE(table.Undo->StatesData().States.empty());
    EXPECT_TRUE(Platform::PlayerPrefs::HasKey(LAST_GAME_KEY)) << "the text stays in the store";
}

TEST_F(TripeaksUndoTest, StatesDataAcceptsOnlyTripeaksData)
{
    TripeaksTableFixture table;
    TripeaksUndoData tripeaks;
    tripeaks.LayoutId = 2;
    table.Undo->SetStatesData(tripeaks);
    // Data of another game must be refused and leave the Tripeaks data with its LayoutId 2 in
    // place; the cast below relies on the object still being a TripeaksUndoData.
    table.Undo->SetStatesData(Kerrowan::Controller::KlondikeUndoData());

    const auto& data = static_cast<const TripeaksUndoData&>(table.Undo->StatesData());
    EXPECT_EQ(data.LayoutId, 2);
}

} // namespace
