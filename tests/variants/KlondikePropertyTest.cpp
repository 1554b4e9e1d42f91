#include "support/KlondikeTableFixture.h"

#include "undo/UndoStates.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::DeckRule;
using Kerrowan::Model::Enum::DeckType;

struct Move
{
    Card* MovedCard = nullptr; // null: a stock tap
    Deck* Target = nullptr;
};

// The moves a player can make: any face-up draggable column card, the top of the waste and of a foundation, onto
// every pile that accepts it; and the stock tap while the stock or the waste has cards.
std::vector<Move> LegalMoves(const KlondikeTableFixture& table)
{
    std::vector<Move> moves;
    for (Deck* source : table.Logic->AllDeckArray)
    {
        if (source->Type == DeckType::DECK_TYPE_PACK)
        {
            continue;
        }
        for (Card* card : source->CardsArray)
        {
            const bool reachable = source->Type == DeckType::DECK_TYPE_BOTTOM || card == source->GetTopCard();
            if (!reachable || !card->IsDraggable || card->CardStatus != 1)
            {
                continue;
            }
            for (Deck* target : table.Logic->AllDeckArray)
            {
                if (target != source &&
                    (target->Type == DeckType::DECK_TYPE_BOTTOM || target->Type == DeckType::DECK_TYPE_ACE) &&
                    target->AcceptCard(card))
                {
                    moves.push_back({card, target});
                }
            }
        }
    }
    if (table.Stock->HasCards() || table.Waste->HasCards())
    {
        moves.push_back({});
    }
    return moves;
}

std::vector<UndoStates> History(UndoData& data, bool withTemporary)
{
    std::vector<UndoStates> copy;
    for (const auto& state : data.States)
    {
        if (withTemporary || !state->IsTemp)
        {
            copy.push_back(*state);
        }
    }
    return copy;
}

class KlondikePropertyTest : public ::testing::TestWithParam<unsigned>
{
protected:
    PrefsScope prefs;
};

TEST_P(KlondikePropertyTest, RandomLegalPlayKeepsTheTableWholeAndUndoAndRestoreExact)
{
    const unsigned seed = GetParam();
    std::mt19937 rng(seed);
    auto table = std::make_unique<KlondikeTableFixture>();
    if (seed % 2 == 1)
    {
        table->Logic->SetTempRule(DeckRule::THREE_RULE);
    }
    table->Deal(seed);
    // The table before each snapshot of the history, oldest first.
    std::vector<TableSignature> before;
    // Reading a long history back is the slow part; two restores per game are enough to mix it in.
    int restoresLeft = 2;

    for (int step = 0; step < 50; ++step)
    {
        SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
        const unsigned roll = rng() % 100;
        if (roll < 15 && !before.empty())
        {
            table->Undo->Undo(false);
            ASSERT_EQ(table->Signature(), before.back()) << "undo";
            before.pop_back();
        }
        else if (roll < 22)
        {
            const TableSignature now = table->Signature();
            const std::vector<UndoStates> history = History(table->Undo->StatesData(), true);
            table->Logic->SaveGameState(true);
            table->Undo->Undo(true);
            ASSERT_EQ(table->Signature(), now) << "pause and resume";
            ASSERT_EQ(History(table->Undo->StatesData(), true), history) << "pause and resume";
        }
        else if (roll < 25 && restoresLeft > 0)
        {
            --restoresLeft;
            table->Logic->SaveGameState(true);
            const TableSignature saved = table->Signature();
            const std::vector<UndoStates> history = History(table->Undo->StatesData(), false);
            const DeckRule rule = table->Logic->CurrentRule;
            table.reset();
            table = std::make_unique<KlondikeTableFixture>();
            table->Logic->InitCardLogic();
            table->Undo->LoadGame();
            table->Logic->OnNewGameStart();
            ASSERT_EQ(table->Signature(), saved) << "restore";
            ASSERT_EQ(History(table->Undo->StatesData(), true), history) << "restore";
            ASSERT_EQ(table->Logic->CurrentRule, rule);
        }
        else
        {
            const std::vector<Move> moves = LegalMoves(*table);
            if (moves.empty())
            {
                continue;
            }
            const Move move = moves[rng() % moves.size()];
            before.push_back(table->Signature());
            if (move.MovedCard == nullptr)
            {
                table->TapStock();
            }
            else
            {
                table->DropOn(move.MovedCard, move.Target);
                ASSERT_EQ(move.MovedCard->Deck(), move.Target) << "a legal drop must be taken";
            }
        }
        ASSERT_EQ(table->TableFault(), "");
        ASSERT_EQ(table->Undo->StatesData().States.size(), before.size()) << "one snapshot per move";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KlondikePropertyTest, ::testing::Range(1u, 31u));

} // namespace
