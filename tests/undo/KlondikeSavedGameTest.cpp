/*
 * Takes Klondike games through a pause and a continue on a fresh table, and checks the stored
 * text, the cards, the draw rule, the undo count and the history. Pause and Continue hold the
 * order of calls, and the tests keep their first table in an inner block so that only the stored
 * text reaches the second. A parameterised group then puts damaged or foreign text under the same
 * key and expects it to be refused, reported once and left in the store.
 */
#include "support/KlondikeTableFixture.h"
#include "support/StoredTexts.h"

#include "platform/storage/Debug.h"
#include "undo/SavedGameSerializer.h"
#include "undo/SpiderUndoData.h"
#include "undo/UndoStates.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <memory>
#include <optional>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::DeckRule;

const std::string KEY = "KlondikeLastGame";

// The snapshots are copied by value, in order, so the result can still be compared after the table
// that made them is gone.
std::vector<UndoStates> HistoryWithoutTemporary(UndoData& data)
{
    std::vector<UndoStates> copy;
    for (const auto& state : data.States)
    {
        if (!state->IsTemp)
        {
            copy.push_back(*state);
        }
    }
    return copy;
}

// What the game controller does on a pause: a temporary snapshot, then the save.
void Pause(KlondikeTableFixture& table)
{
    table.Logic->SaveGameState(true);
}

// What the game controller does when the player continues: set-up, restore, start.
void Continue(KlondikeTableFixture& table)
{
    table.Logic->InitCardLogic();
    table.Undo->LoadGame();
    table.Logic->OnNewGameStart();
}

class KlondikeSavedGameTest : public ::testing::Test
{
protected:
    PrefsScope prefs;
};

TEST_F(KlondikeSavedGameTest, TheSavedTextNamesTheKlondikeDataClassFirst)
{
    KlondikeTableFixture table;
    table.Deal(5);
    table.TapStock();
    Pause(table);
    const std::string text = Platform::PlayerPrefs::GetString(KEY);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check;
    // the message is cut to 80 characters because the whole save is long.
    EXPECT_EQ(text.rfind("{\"$type\":\"Kerrowan.Controller.KlondikeUndoData", 0), 0u) << text.substr(0, 80);
}

// The undo count is 5 at first; four draws taken back by four undos leave 1, and two more draws
// add history without changing it. The second table also has a default of 5, so finding 1 there
// proves that the count came from the save.
TEST_F(KlondikeSavedGameTest, AContinuedGameHasTheSameTableAndHistoryWithoutTheTemporarySnapshot)
{
    TableSignature saved;
    std::vector<UndoStates> history;
    std::vector<int> deal;
    {
        KlondikeTableFixture table;
        table.Undo->IsCountable = true;
        table.Undo->DefaultUndoCounts = 5;
        table.Deal(31);
        table.Undo->ResetUndoStates();
        for (int i = 0; i < 4; ++i)
        {
            table.TapStock();
        }
        for (int i = 0; i < 4; ++i)
        {
            table.Undo->Undo(false);
        }
        table.TapStock();
        table.TapStock();
        ASSERT_EQ(table.Undo->AvailableUndoCounts, 1);
        Pause(table);
        saved = table.Signature();
        history = HistoryWithoutTemporary(table.Undo->StatesData());
        deal = table.Logic->CardNumberArray;
    }

    KlondikeTableFixture table;
    table.Undo->IsCountable = true;
    table.Undo->DefaultUndoCounts = 5;
    ASSERT_TRUE(table.Undo->IsHasGame());
    Continue(table);

    EXPECT_EQ(table.Signature(), saved);
    EXPECT_EQ(table.TableFault(), "");
    EXPECT_EQ(HistoryWithoutTemporary(table.Undo->StatesData()), history);
    // The filtered lists already match, so equal sizes mean that no temporary snapshot is left in
    // the restored history.
    EXPECT_EQ(table.Undo->StatesData().States.size(), history.size());
    EXPECT_EQ(table.Undo->AvailableUndoCounts, 1);
    EXPECT_EQ(table.Logic->CardNumberArray, deal);
    EXPECT_TRUE(table.Logic->IsGameStarted());
    EXPECT_TRUE(table.UndoButton->Interactable());
}

// One signature is kept before each of the three draws and they are compared from the last to the
// first, so the third undo must show the table as dealt.
TEST_F(KlondikeSavedGameTest, UndoAfterContinuingWalksBackThroughTheEarlierMoves)
{
    std::vector<TableSignature> before;
    {
        KlondikeTableFixture table;
        table.Deal(32);
        for (int i = 0; i < 3; ++i)
        {
            before.push_back(table.Signature());
            table.TapStock();
        }
        Pause(table);
    }
    KlondikeTableFixture table;
    Continue(table);
    while (!before.empty())
    {
        table.Undo->Undo(false);
        EXPECT_EQ(table.Signature(), before.back());
        before.pop_back();
    }
    EXPECT_TRUE(table.Undo->StatesData().States.empty());
}

TEST_F(KlondikeSavedGameTest, ADrawThreeGameContinuesWithDrawThree)
{
    {
        KlondikeTableFixture table;
        // The toggle is set before the deal, which takes its rule from it.
        table.ThreeDrawToggle->SetIsOn(true);
        table.Deal(6);
        ASSERT_EQ(table.Logic->CurrentRule, DeckRule::THREE_RULE);
        table.TapStock();
        Pause(table);
    }
    KlondikeTableFixture table;
    // The new table starts with draw one, so the draw three found after loading can only come from
    // the save.
    ASSERT_EQ(table.Logic->CurrentRule, DeckRule::ONE_RULE);
    Continue(table);
    EXPECT_EQ(table.Logic->CurrentRule, DeckRule::THREE_RULE);
    EXPECT_EQ(table.Logic->TempRule(), DeckRule::THREE_RULE);
    table.Logic->InitRuleToggles();
    EXPECT_TRUE(table.ThreeDrawToggle->IsOn());
    EXPECT_FALSE(table.OneDrawToggle->IsOn());
}

TEST_F(KlondikeSavedGameTest, AStoredGameWithoutHistoryIsNotOffered)
{
    KlondikeTableFixture table;
    table.Deal(3);
    // Saving straight after the deal stores a game with no snapshots. The key exists, so the
    // refusal below is due to the empty history and not to a missing entry.
    table.Undo->SaveGame(10, 0, 0);
    ASSERT_TRUE(Platform::PlayerPrefs::HasKey(KEY));
    EXPECT_FALSE(table.Undo->IsHasGame());
}

TEST_F(KlondikeSavedGameTest, DeletingTheLastGameRemovesTheKey)
{
    KlondikeTableFixture table;
    table.Deal(3);
    table.TapStock();
    Pause(table);
    table.Undo->DeleteLastGame();
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey(KEY));
    EXPECT_FALSE(table.Undo->IsHasGame());
}

std::string SpiderGameText()
{
    // One empty snapshot gives the game a history, so an empty history is not what gets it
    // refused.
    SpiderUndoData spider;
    spider.States.emplace_back(UndoStates());
    return SavedGameSerializer::Serialize(spider);
}

// The Klondike game the game once stored, changed so that it is not one whole game any more.
std::string ChangedStoredGame(void (*change)(KlondikeUndoData&))
{
    // The change is passed as a plain function pointer, so only lambdas without captures can be
    // used.
    std::optional<KlondikeUndoData> data = SavedGameSerializer::DeserializeAs<KlondikeUndoData>(StoredText(KEY));
    if (!data)
    {
        return "the stored game did not read";
    }
    change(*data);
    return SavedGameSerializer::Serialize(*data);
}

std::string WithACardTwice()
{
    return ChangedStoredGame(
        [](KlondikeUndoData& data)
        {
            // The newest snapshot gets a second copy of a card it already holds. A vector allows
            // one of its own elements to be pushed back, even when it has to grow.
            auto& pile = data.States.back()->DecksRecord.back()->CardsRecord;
            pile.push_back(pile.front());
        });
}

std::string WithACardMissing()
{
    // Here the oldest snapshot is damaged, so a check of the newest one alone would miss it. The
    // pile must not be empty, as pop_back needs an element.
    return ChangedStoredGame([](KlondikeUndoData& data)
                             { data.States.front()->DecksRecord.back()->CardsRecord.pop_back(); });
}

// Past the bound on stored text: numbers enough to cost gigabytes if read.
std::string OverTheSizeBound()
{
    std::string text = R"({"$type":"Kerrowan.Controller.KlondikeUndoData, Solitaire","CardsNums":[)";
    // Each turn adds 18 bytes, so the text passes the bound by at most 18 before it is closed. The
    // final 0 follows the last comma and keeps the JSON well formed, leaving the size as the only
    // reason to refuse it.
    while (text.size() <= SavedGameReader::MAX_TEXT_BYTES)
    {
        text += "1,2,3,4,5,6,7,8,9,";
    }
    return text + "0]}";
}

struct UnreadableCase
{
    const char* Name;
    std::string Text;

    // Printing only the name keeps the stored text, which can be very long, out of the test
    // output.
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.Name; }
};

class KlondikeUnreadableSaveTest : public ::testing::TestWithParam<UnreadableCase>
{
protected:
    PrefsScope prefs;
};

TEST_P(KlondikeUnreadableSaveTest, UnreadableStoredTextIsNoSavedGameAndStaysInTheStore)
{
    Platform::PlayerPrefs::SetString(KEY, GetParam().Text);
    KlondikeTableFixture table;
    // The result is dropped so that problems logged while the table was set up are not counted
    // below.
    Platform::Debug::TakeRecentProblems();

    EXPECT_FALSE(table.Undo->IsHasGame());
    // LoadGame is called although no game is offered: it must deal no cards, leave the stored text
    // alone and add no second error line to the one from IsHasGame.
    table.Undo->LoadGame();

    for (const Kerrowan::Controller::Deck* deck : table.Logic->AllDeckArray)
    {
        EXPECT_FALSE(deck->HasCards());
    }
    EXPECT_EQ(Platform::PlayerPrefs::GetString(KEY), GetParam().Text);
    const std::vector<std::string> problems = Platform::Debug::TakeRecentProblems();
    const auto naming = std::count_if(problems.begin(), problems.end(),
                                      [](const std::string& line) { return line.find(KEY) != std::string::npos; });
    EXPECT_EQ(naming, 1) << "one error line naming the key";
}

// The texts are built when gtest registers the cases, before a fixture object exists, so the
// builders cannot rely on one. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Texts, KlondikeUnreadableSaveTest,
    ::testing::Values(UnreadableCase{"NotJson", "{\"$type\": \"Kerrowan.Controller.Klondike"},
                      UnreadableCase{"ForeignType", "{\"$type\":\"System.Diagnostics.Process, System\",\"States\":1}"},
                      UnreadableCase{"AnotherVariantsGame", SpiderGameText()},
                      UnreadableCase{"ACardTwice", WithACardTwice()},
                      UnreadableCase{"ACardMissing", WithACardMissing()},
                      UnreadableCase{"OverTheSizeBound", OverTheSizeBound()}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.Name); });

} // namespace
