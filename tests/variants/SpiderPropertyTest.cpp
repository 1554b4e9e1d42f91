/*
 * Plays random legal Spider games and checks after the steps that the table is still whole. A step
 * undoes, pauses and resumes, saves and restores into a new table, or makes one legal move. The
 * test keeps a view of the table from before each move, and undo is compared with the last of
 * them, so that list and the game's own history must grow and shrink together. The seed fixes the
 * deal and the choices, which lets a failing game be replayed.
 */
#include "support/SpiderTableFixture.h"

#include "support/RandomPlayChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <tuple>

namespace Kerrowan::Model::Enum
{

// Found by the test names through the argument's namespace.
void PrintTo(SpiderSuitsType suits, std::ostream* os)
{
    *os << (suits == SpiderSuitsType::OneSuit    ? "one suit"
            : suits == SpiderSuitsType::TwoSuits ? "two suits"
                                                 : "four suits");
}

} // namespace Kerrowan::Model::Enum

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::SpiderSuitsType;

// Every draggable column card onto every other column that accepts it; the row deal (a move without a card) when it
// is allowed.
std::vector<Move> LegalMoves(const SpiderTableFixture& table)
{
    std::vector<Move> moves;
    // Gathered over all columns, because a single empty one forbids the row deal.
    bool anyColumnEmpty = false;
    for (SpiderDeck* source : table.Columns)
    {
        anyColumnEmpty = anyColumnEmpty || !source->HasCards();
        for (Card* card : source->CardsArray)
        {
            if (!card->IsDraggable)
            {
                continue;
            }
            for (SpiderDeck* target : table.Columns)
            {
                if (target != source && target->AcceptCard(card))
                {
                    moves.push_back({card, target});
                }
            }
        }
    }
    // The empty Move has a null card, which the play loop reads as a tap on the stock.
    if (table.Stock->HasCards() && !anyColumnEmpty)
    {
        moves.push_back({});
    }
    return moves;
}

int CompletedRuns(const SpiderTableFixture& table)
{
    int runs = 0;
    for (const SpiderDeck* foundation : table.Foundations)
    {
        // A completed run fills a foundation of its own, so filled foundations can be counted as
        // runs.
        runs += foundation->HasCards() ? 1 : 0;
    }
    return runs;
}

// The table as the player sees and may touch it.
struct View
{
    TableSignature Cards;
    std::vector<std::vector<bool>> Draggable;
    // Compares both members, so an undo that puts the cards back but leaves wrong draggable flags
    // is noticed.
    bool operator==(const View&) const = default;
};

View Look(const SpiderTableFixture& table)
{
    return {table.Signature(), table.Draggables()};
}

class SpiderPropertyTest : public ::testing::TestWithParam<std::tuple<SpiderSuitsType, unsigned>>
{
protected:
    // A fixture member, so it outlives the tables that the test body destroys and creates,
    // including the change of table during a restore.
    PrefsScope prefs;
};

TEST_P(SpiderPropertyTest, RandomLegalPlayKeepsTheTableWholeAndUndoAndRestoreExact)
{
    const auto [suits, seed] = GetParam();
    // The standard fixes the output of mt19937, and the rolls use a plain remainder instead of a
    // distribution, whose results may differ between libraries.
    std::mt19937 rng(seed);
    auto table = std::make_unique<SpiderTableFixture>(suits);
    table->Deal(seed);
    // The table before each snapshot of the history, oldest first.
    std::vector<View> before;

    for (int step = 0; step < 80; ++step)
    {
        SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
        const unsigned roll = rng() % 100;
        // With no history a roll below 15 falls through to the pause branch, so undo is never
        // tried on an empty list.
        if (roll < 15 && !before.empty())
        {
            // A fatal failure inside a helper leaves only that helper; this macro stops the whole
            // test as well.
            ASSERT_NO_FATAL_FAILURE(UndoBringsBackTheLastView(*table, Look, before));
        }
        else if (roll < 20)
        {
            ASSERT_NO_FATAL_FAILURE(PauseAndResumeChangeNothing(*table, Look));
        }
        else if (roll < 22)
        {
            const auto saved = SaveForRestore(*table, Look);
            const int score = table->Game->ScoreCount();
            // The old table is destroyed before the new one is built, so the two never exist side
            // by side.
            table.reset();
            // The scene may start with another suit count; the saved one wins.
            table = std::make_unique<SpiderTableFixture>(SpiderSuitsType::FourSuits);
            ASSERT_TRUE(table->Undo->IsHasGame());
            ASSERT_NO_FATAL_FAILURE(RestoreBringsBack(*table, Look, saved));
            ASSERT_EQ(table->Logic->CurrentSpiderSuitsType, suits);
            // The test carries the score over to the new table itself, after the restored view has
            // been compared.
            table->Game->AddScoreValue(score);
        }
        else
        {
            const std::vector<Move> moves = LegalMoves(*table);
            if (moves.empty())
            {
                continue;
            }
            const Move move = moves[rng() % moves.size()];
            // Recorded before the move, as this is the view an undo has to bring back.
            before.push_back(Look(*table));
            if (move.MovedCard == nullptr)
            {
                const int stock = table->Stock->CardsCount();
                table->TapStock();
                ASSERT_EQ(table->Stock->CardsCount(), stock - 10) << "a row deals ten cards";
            }
            else
            {
                // Source and counts are read before the drop, which changes the card's pile.
                const Deck* source = move.MovedCard->Deck();
                const int moved = source->CardsAmountFromCard(move.MovedCard);
                const int targetBefore = move.Target->CardsCount();
                const int completedBefore = CompletedRuns(*table);
                table->DropOn(move.MovedCard, move.Target);
                // A run completed by the drop has left the target at once.
                const int completed = CompletedRuns(*table) - completedBefore;
                // Adds back the cards a completed run took away. If a column of 16 takes one card
                // and loses a run, it holds 4, and 4 + 13 equals 16 + 1.
                ASSERT_EQ(move.Target->CardsCount() + 13 * completed, targetBefore + moved)
                    << "a legal drop must be taken";
            }
        }
        ASSERT_NO_FATAL_FAILURE(TableWholeWithOneSnapshotPerMove(*table, before));
        for (const SpiderDeck* foundation : table->Foundations)
        {
            ASSERT_TRUE(foundation->CardsCount() == 0 || foundation->CardsCount() == 13);
        }
    }
}

// Range leaves out its end, so seeds 1 to 8 run with each of the three suit counts, 24 games in
// all.
INSTANTIATE_TEST_SUITE_P(Seeds, SpiderPropertyTest,
                         ::testing::Combine(::testing::Values(SpiderSuitsType::OneSuit, SpiderSuitsType::TwoSuits,
                                                              SpiderSuitsType::FourSuits),
                                            ::testing::Range(1u, 9u)));

} // namespace
