#include "support/KlondikeTableFixture.h"

#include "support/RandomPlayChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::DeckRule;
using Kerrowan::Model::Enum::DeckType;

// The moves a player can make: any face-up draggable column card, the top of the waste and of a foundation, onto
// every pile that accepts it; and the stock tap (a move without a card) while the stock or the waste has cards.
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
            ASSERT_NO_FATAL_FAILURE(UndoBringsBackTheLastView(*table, TableSignatureOf, before));
        }
        else if (roll < 22)
        {
            ASSERT_NO_FATAL_FAILURE(PauseAndResumeChangeNothing(*table, TableSignatureOf));
        }
        else if (roll < 25 && restoresLeft > 0)
        {
            --restoresLeft;
            const auto saved = SaveForRestore(*table, TableSignatureOf);
            const DeckRule rule = table->Logic->CurrentRule;
            table.reset();
            table = std::make_unique<KlondikeTableFixture>();
            ASSERT_NO_FATAL_FAILURE(RestoreBringsBack(*table, TableSignatureOf, saved));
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
        ASSERT_NO_FATAL_FAILURE(TableWholeWithOneSnapshotPerMove(*table, before));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KlondikePropertyTest, ::testing::Range(1u, 31u));

} // namespace
