/*
 * Takes stored games through three stages: reading and writing the text, checking that the game is
 * whole, and playing it on. The first test demands that a text survives the round trip unchanged.
 * The table of cases then changes a copy of the Klondike game, one way per row, and expects the
 * check to name the damage where there is any. The Spider test holds one game against several
 * table shapes. Last, a stored text is put into the preferences, loaded by a table and undone
 * snapshot by snapshot, with the table inspected after each step.
 */
#include "support/FreecellTableFixture.h"
#include "support/KlondikeTableFixture.h"
#include "support/SpiderTableFixture.h"
#include "support/StoredTexts.h"
#include "undo/SavedGameCheck.h"
#include "undo/SavedGameSerializer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Kerrowan::Controller;

using TableTestSupport::StoredText;

struct StoredGame
{
    const char* Key;
    // The numbers are cards, piles and suits: Spider's {104, 19, 4} is two decks on 19 piles with
    // all four suits in play.
    TableShape Shape;
};

const StoredGame STORED_GAMES[] = {
    {"KlondikeLastGame", {52, 13, 4}},
    {"SpiderLastGame", {104, 19, 4}},
    {"FreecellLastGame", {52, 16, 4}},
    {"TripeaksLastGame", {52, 3, 4}},
};

TEST(SavedGameTexts, TextsTheGameWroteReadAsWholeGamesAndWriteBackByteForByte)
{
    for (const StoredGame& game : STORED_GAMES)
    {
        SCOPED_TRACE(game.Key);
        const std::string text = StoredText(game.Key);
        ASSERT_FALSE(text.empty());
        std::string error;
        const std::optional<AnySavedGame> read = SavedGameSerializer::Deserialize(text, &error);
        ASSERT_TRUE(read) << error;
        EXPECT_GT((*read)->States.size(), 1u);
        EXPECT_EQ(SavedGameCheck::Problem(**read, game.Shape), std::nullopt);
        // Comparing whole strings also catches a change in field order or number format, which a
        // comparison of the values read would miss.
        EXPECT_EQ(SavedGameSerializer::Serialize(*read), text);
    }
}

// Klondike's stored game, changed by `change`; the check must name the fault with `reason`.
struct CheckCase
{
    const char* Name;
    std::function<void(KlondikeUndoData&)> Change;
    const char* Reason; // empty: the changed game is still whole
};

// Returns the record inside `data`, so writing to the result changes the game under test. An index
// past the end throws from at() and fails the test instead of touching foreign memory.
CardRecord& CardAt(KlondikeUndoData& data, std::size_t snapshot, std::size_t pile, std::size_t card)
{
    return *data.States.at(snapshot)->DecksRecord.at(pile)->CardsRecord.at(card);
}

// The first pile of the first snapshot that holds a card.
std::size_t FirstPileWithCards(const KlondikeUndoData& data)
{
    const auto& piles = data.States.front()->DecksRecord;
    for (std::size_t p = 0; p < piles.size(); ++p)
    {
        if (!piles[p]->CardsRecord.empty())
        {
            return p;
        }
    }
    return 0;
}

// Gives the card the number, suit, rank and colour of another card, as a faithful copy of that one would have.
void BecomeCard(CardRecord& card, int number)
{
    card.CardNumber = number;
    // Numbers count through the suits, 13 ranks each: 14 gives suit 1, rank 2, colour 1, and 51
    // gives suit 3, rank 13. The case with 52 gets suit 4 and rank 1, one step past the last card
    // of a deck.
    card.CardType = number / 13;
    card.Number = number % 13 + 1;
    card.CardColor = card.CardType == 1 || card.CardType == 3 ? 1 : 0;
}

const CheckCase CHECK_CASES[] = {
    {"a card twice",
     [](KlondikeUndoData& data)
     {
         const std::size_t pile = FirstPileWithCards(data);
         // Card 0 is the replacement unless the pile already starts with it, then card 1. Either
         // way the number belongs to another card of the snapshot, so it now occurs twice and the
         // old one not at all.
         const int other = CardAt(data, 0, pile, 0).CardNumber == 0 ? 1 : 0;
         BecomeCard(CardAt(data, 0, pile, 0), other);
     },
     "twice"},
    {"a card missing",
     [](KlondikeUndoData& data)
     {
         auto& cards = data.States.front()->DecksRecord.at(FirstPileWithCards(data))->CardsRecord;
         cards.erase(cards.begin());
     },
     "lacks card"},
    {"an extra card record",
     [](KlondikeUndoData& data)
     {
         auto& cards = data.States.front()->DecksRecord.at(FirstPileWithCards(data))->CardsRecord;
         cards.push_back(cards.front());
     },
     "twice"},
    {"a card number a deck does not have",
     [](KlondikeUndoData& data) { BecomeCard(CardAt(data, 0, FirstPileWithCards(data), 0), 52); }, "card number 52"},
    {"a negative card number",
     [](KlondikeUndoData& data) { CardAt(data, 0, FirstPileWithCards(data), 0).CardNumber = -1; }, "card number -1"},
    {"a card of another suit than its number",
     [](KlondikeUndoData& data)
     {
         CardRecord& card = CardAt(data, 0, FirstPileWithCards(data), 0);
         // The modulo keeps the suit in 0 to 3, with 3 turning into 0, so the fault is only that
         // suit and card number disagree.
         card.CardType = (card.CardType + 1) % 4;
     },
     "instead of suit"},
    {"a card of another rank than its number",
     [](KlondikeUndoData& data)
     {
         CardRecord& card = CardAt(data, 0, FirstPileWithCards(data), 0);
         card.Number = card.Number % 13 + 1;
     },
     "instead of suit"},
    {"a pile the table does not have",
     [](KlondikeUndoData& data) { data.States.back()->DecksRecord.back()->DeckNum = 13; }, "pile 13"},
    {"a pile listed twice", [](KlondikeUndoData& data) { data.States.back()->DecksRecord.back()->DeckNum = 0; },
     "twice"},
    {"a deal with a card twice", [](KlondikeUndoData& data) { (*data.CardsNums)[1] = (*data.CardsNums)[0]; }, "deal"},
    {"a deal of another length", [](KlondikeUndoData& data) { data.CardsNums->pop_back(); }, "51 card numbers"},
    {"a negative move count", [](KlondikeUndoData& data) { data.Steps = -1; }, "move count is negative"},
    {"a negative clock", [](KlondikeUndoData& data) { data.Time = INT_MIN; }, "clock is negative"},
    {"a negative score", [](KlondikeUndoData& data) { data.Score = -30; }, "score is negative"},
    {"counters at their limit",
     [](KlondikeUndoData& data)
     {
         data.Steps = INT_MAX;
         data.Time = INT_MAX;
         data.Score = INT_MAX;
         data.AvailableUndoCounts = INT_MAX;
     },
     ""},
    {"no deal numbers", [](KlondikeUndoData& data) { data.CardsNums.reset(); }, ""},
};

TEST(SavedGameCheck, AGameIsWholeOnlyWithEveryCardOnceOnPilesThatExistAndCountersInRange)
{
    const std::optional<KlondikeUndoData> stored =
        SavedGameSerializer::DeserializeAs<KlondikeUndoData>(StoredText("KlondikeLastGame"));
    ASSERT_TRUE(stored);
    const TableShape klondike{52, 13, 4};
    for (const CheckCase& check : CHECK_CASES)
    {
        SCOPED_TRACE(check.Name);
        // Each row starts from the unchanged game. The changes write into nested records, so the
        // copy must own its records, or one row's damage would reach the next.
        KlondikeUndoData data = *stored;
        check.Change(data);
        const std::optional<std::string> problem = SavedGameCheck::Problem(data, klondike);
        if (std::string(check.Reason).empty())
        {
            EXPECT_EQ(problem, std::nullopt);
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(check.Reason), std::string::npos) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos);
    }
}

TEST(SavedGameCheck, SpiderCardsShowTheSuitsInPlay)
{
    std::optional<AnySavedGame> stored = SavedGameSerializer::Deserialize(StoredText("SpiderLastGame"));
    ASSERT_TRUE(stored);
    // Problem gives back text for a fault and nullopt for none, so the EXPECT_TRUE lines below
    // expect a refusal.
    EXPECT_EQ(SavedGameCheck::Problem(**stored, {104, 19, 4}), std::nullopt) << "four suits, twice over";
    EXPECT_TRUE(SavedGameCheck::Problem(**stored, {104, 19, 2})) << "as two suits, half its cards show another one";
    EXPECT_TRUE(SavedGameCheck::Problem(**stored, {104, 19, 1})) << "as one suit, three quarters do";
    EXPECT_TRUE(SavedGameCheck::Problem(**stored, {52, 19, 4})) << "twice the cards of one deck";
}

// A game the game once stored, continued on a table of its variant: every card once on the table, and again after
// each undo back through the history.
template <class Table> void ContinueStoredGame(const std::string& key)
{
    TableTestSupport::PrefsScope prefs;
    Platform::PlayerPrefs::SetString(key, StoredText(key));
    Table table;
    // The history is emptied before the load, so the snapshots undone below come from the stored
    // text.
    table.Undo->ResetUndoStates();
    table.Logic->InitCardLogic();
    ASSERT_TRUE(table.Undo->IsHasGame());
    table.Undo->LoadGame();
    table.Logic->OnNewGameStart();
    ASSERT_EQ(table.TableFault(), "");
    // With a limited count, an undo at zero changes nothing, and the loop would go on inspecting
    // the same table.
    table.Undo->IsCountable = false;
    for (std::size_t undos = table.Undo->StatesData().States.size(); undos > 0; --undos)
    {
        table.Undo->Undo(false);
        ASSERT_EQ(table.TableFault(), "") << undos << " snapshots left";
    }
}

TEST(SavedGameTexts, StoredGamesContinueWithEveryCardOnceThroughTheirWholeHistory)
{
    // An ASSERT inside the helper returns from the helper only, so a failure in one game still
    // lets the next ones run.
    ContinueStoredGame<TableTestSupport::KlondikeTableFixture>("KlondikeLastGame");
    ContinueStoredGame<TableTestSupport::SpiderTableFixture>("SpiderLastGame");
    ContinueStoredGame<TableTestSupport::FreecellTableFixture>("FreecellLastGame");
}

} // namespace
