// Each game's solutions played through the game's own rules engine, drop by drop and tap by tap, to a win.
//
// A modest set of deals by default. The proofs run longer ranges of the same tests: SOLVER_REPLAY_FREECELL,
// SOLVER_REPLAY_KLONDIKE, SOLVER_REPLAY_SPIDER and SOLVER_REPLAY_TRIPEAKS take a range "A-B" (four free cells,
// draw one, one suit, every shipped layout), SOLVER_REPLAY_STATES the solver's state budget per deal, and
// SOLVER_REPLAY_LOG a file that gets one line per deal: game, deal, answer, seconds the solve took, moves.

#include "support/FreecellTableFixture.h"
#include "support/KlondikeTableFixture.h"
#include "support/SolverTableOf.h"
#include "support/SpiderTableFixture.h"
#include "support/TripeaksTableFixture.h"

#include "solver/GameSolver.h"
#include "solver/SolverMoveText.h"
#include "table/DealNumbers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using Kerrowan::Controller::Card;
using Kerrowan::Controller::DealNumbers;
using Kerrowan::Controller::Deck;
using Kerrowan::Controller::GameSolver;
using Kerrowan::Controller::SolverMoveText;
using Kerrowan::Model::SolveBudget;
using Kerrowan::Model::SolverMove;
using Kerrowan::Model::SolverTable;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::FreecellAmountType;
using Kerrowan::Model::Enum::SolveOutcome;
using Kerrowan::Model::Enum::SolverGame;
using Kerrowan::Model::Enum::SpiderSuitsType;
using namespace TableTestSupport;

namespace
{

struct Deals
{
    // Ascending and without gaps, as DealsFor fills it.
    std::vector<unsigned> Numbers;
    // True when a range was given from outside. The tests then leave out their extra rule
    // variants, and Report prints a count instead of demanding a win.
    bool FromEnvironment = false;
};

// Both ends of the range are included: "5-9" gives deals 5 to 9, and "7" without a dash gives deal
// 7 alone. A range whose end lies below its start gives no deals. An unset or empty variable keeps
// the caller's first and last, while text that does not start with a number makes std::stoul throw
// and so fails the test.
Deals DealsFor(const char* variable, unsigned first, unsigned last)
{
    Deals deals;
    if (const char* range = std::getenv(variable); range != nullptr && *range != '\0')
    {
        const std::string text = range;
        const std::size_t dash = text.find('-');
        first = static_cast<unsigned>(std::stoul(text.substr(0, dash)));
        last = dash == std::string::npos ? first : static_cast<unsigned>(std::stoul(text.substr(dash + 1)));
        deals.FromEnvironment = true;
    }
    for (unsigned deal = first; deal <= last; ++deal)
    {
        deals.Numbers.push_back(deal);
    }
    return deals;
}

// The limit counts search states rather than time, so a slower machine does not by itself turn a
// solved deal into an unknown one. The default of 200,000 applies when the variable is unset or
// empty.
SolveBudget Budget()
{
    SolveBudget budget;
    budget.MaxStates = 200'000;
    if (const char* states = std::getenv("SOLVER_REPLAY_STATES"); states != nullptr && *states != '\0')
    {
        budget.MaxStates = std::stoull(states);
    }
    return budget;
}

// The choice is made at compile time from what the fixture offers. On a table with DropOnWaste the
// target is ignored, since a played card can go only to the waste; the other tables need the
// target pile.
template <class TTable> void Drop(TTable& table, Card* card, Deck* target)
{
    if constexpr (requires { table.DropOnWaste(card); })
    {
        table.DropOnWaste(card);
    }
    else
    {
        table.DropOn(card, target);
    }
}

// Plays the moves on the engine's table as a player would and expects the game won at the end.
template <class TTable>
void ExpectReplayWins(TTable& table, const SolverTable& start, const std::vector<SolverMove>& moves)
{
    // A move names its piles by index, so this list must keep the same order as the piles of
    // `start`. It is built once and serves the whole replay, as cards move between decks but the
    // decks stay.
    const std::vector<Deck*> piles = SolverPiles(*table.Logic, table.Stock);
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        const SolverMove& move = moves[i];
        // Described from the starting table, which the replay does not change; the move number
        // tells how far the game had got.
        const std::string what = "move " + std::to_string(i + 1) + ": " + SolverMoveText::Describe(start, move);
        if (move.IsStockTap())
        {
            // The tap is judged by its effect: a change in either the stock or the waste count
            // means it was accepted. Drawing three from a stock of 24 leaves 21, for instance. A
            // game without a waste deck counts as zero on both sides, so the stock alone decides
            // there.
            const int before = table.Stock->CardsCount();
            const int waste = table.Logic->WasteDeck ? table.Logic->WasteDeck->CardsCount() : 0;
            table.TapStock();
            const int wasteAfter = table.Logic->WasteDeck ? table.Logic->WasteDeck->CardsCount() : 0;
            ASSERT_TRUE(table.Stock->CardsCount() != before || wasteAfter != waste) << what << " was refused";
            continue;
        }
        Card* card = table.CardOf(move.CardNumber);
        ASSERT_NE(card, nullptr) << what;
        Deck* source = piles[static_cast<std::size_t>(move.From)];
        // Checked before the drop, so a table that has drifted from the solver's is caught at the
        // first move that shows it, rather than as a puzzling refusal later.
        ASSERT_EQ(card->Deck(), source) << what;
        if (source->Type != DeckType::DECK_TYPE_TRIPEAKS) // a layout card moves alone, wherever it lies in the list
        {
            // The engine lifts a card with all that lies on it, so a move planned as three cards
            // must find exactly three from this card on. Any other number means the two tables
            // differ.
            ASSERT_EQ(source->CardsAmountFromCard(card), move.Cards) << what;
        }
        Drop(table, card, piles[static_cast<std::size_t>(move.To)]);
        // A Spider run that a move completes goes on to a foundation by itself.
        const bool landed = card->Deck() == piles[static_cast<std::size_t>(move.To)] ||
                            (start.Game == SolverGame::Spider && card->Deck()->Type == DeckType::DECK_TYPE_ACE);
        // A refused drop shows only in where the card lies, so the card's deck is looked up again
        // after the drop.
        ASSERT_TRUE(landed) << what << " was refused";
    }
    // The win is read from the engine and not from the solver: a list of legal moves that stops
    // short leaves the game started and fails here.
    EXPECT_FALSE(table.Logic->IsGameStarted()) << "the game is not won after " << moves.size() << " moves";
}

// Solves the table the engine dealt and replays the answer; counts the deals it could replay.
template <class TTable> void SolveAndReplay(TTable& table, SolverGame game, const std::string& what, int& replayed)
{
    // The solver gets a copy of the dealt position and never touches the engine's table, so the
    // replay below still starts from the deal.
    const SolverTable start = SolverTableOf(*table.Logic, table.Stock, game);
    const auto started = std::chrono::steady_clock::now();
    // Reading the table and replaying the moves stay outside the two clock readings, so the logged
    // seconds are those of the solver.
    const auto result = GameSolver::For(game)->Solve(start, Budget());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A problem means the solver could not read the table at all. That is a failure, unlike an
    // unsolved deal, which is merely skipped below.
    ASSERT_TRUE(result.Problem.empty()) << what << ": " << result.Problem;
    if (const char* log = std::getenv("SOLVER_REPLAY_LOG"); log != nullptr && *log != '\0')
    {
        // Indexed by the numeric value of the outcome, so the words must keep the order of the
        // SolveOutcome enumerators.
        static const char* const ANSWERS[] = {"solved", "impossible", "unknown"};
        // Opened in append mode and closed again for each deal, so lines already written survive a
        // run that stops early. The line goes out before the replay, so a deal whose replay fails
        // is logged too.
        std::ofstream(log, std::ios::app) << what << "\t" << ANSWERS[static_cast<int>(result.Outcome)] << "\t"
                                          << seconds << "\t" << result.Moves.size() << "\n";
    }
    // Impossible and unknown deals both end here without a failure; Report judges whether enough
    // deals were replayed.
    if (result.Outcome != SolveOutcome::Solved)
    {
        return;
    }
    // The messages in ExpectReplayWins name only the move; the trace adds the game and the deal.
    SCOPED_TRACE(what);
    ExpectReplayWins(table, start, result.Moves);
    ++replayed;
}

// The modest sets are chosen to hold wins; a range of the proofs need not (a TriPeaks layout may lose them all).
void Report(const std::string& game, const Deals& deals, int replayed)
{
    if (!deals.FromEnvironment)
    {
        EXPECT_GT(replayed, 0) << game;
        return;
    }
    std::cout << game << ": " << replayed << " of " << deals.Numbers.size() << " deals solved and replayed to a win\n";
}

} // namespace

TEST(SolutionReplayTest, FreecellSolutionsWinThroughTheRulesEngine)
{
    PrefsScope prefs;
    const Deals deals = DealsFor("SOLVER_REPLAY_FREECELL", 1, 12);
    // The rules hold pointers to the deal sets, so the sets must outlive the loop below.
    std::vector<std::pair<FreecellAmountType, const Deals*>> rules = {{FreecellAmountType::FourFreeCell, &deals}};
    // SOLVER_REPLAY_NONE is a name meant to stay unset, which makes this the fixed range 1 to 4.
    const Deals fewCells = DealsFor("SOLVER_REPLAY_NONE", 1, 4);
    if (!deals.FromEnvironment)
    {
        rules.push_back({FreecellAmountType::TwoFreeCell, &fewCells});
        rules.push_back({FreecellAmountType::OneFreeCell, &fewCells});
    }
    for (const auto& [amount, set] : rules)
    {
        FreecellTableFixture table(amount);
        // Counted anew for each number of cells, so wins with four cells cannot hide a rule that
        // wins nothing.
        int replayed = 0;
        for (const unsigned deal : set->Numbers)
        {
            // The card numbers must be in place before Shuffle deals, or the table would not be
            // the numbered deal. The same table is dealt again for each number.
            table.Logic->InitSpecificCardNums(DealNumbers::ClassicFreecellCardNums(deal));
            table.Logic->Shuffle(true);
            ASSERT_NO_FATAL_FAILURE(SolveAndReplay(table, SolverGame::Freecell,
                                                   "FreeCell deal " + std::to_string(deal) + ", " +
                                                       std::to_string(static_cast<int>(amount)) + " cells",
                                                   replayed));
        }
        Report("FreeCell", *set, replayed);
    }
}

TEST(SolutionReplayTest, KlondikeSolutionsWinThroughTheRulesEngine)
{
    PrefsScope prefs;
    const Deals deals = DealsFor("SOLVER_REPLAY_KLONDIKE", 1, 8);
    // A given range is played with draw one only; the default set goes through both draws.
    for (const int draw : deals.FromEnvironment ? std::vector<int>{1} : std::vector<int>{1, 3})
    {
        KlondikeTableFixture table;
        // Set before the first deal, and passed on to the solver only through the table that
        // SolverTableOf reads.
        table.Logic->CurrentRule =
            draw == 3 ? Kerrowan::Model::Enum::DeckRule::THREE_RULE : Kerrowan::Model::Enum::DeckRule::ONE_RULE;
        int replayed = 0;
        for (const unsigned deal : deals.Numbers)
        {
            table.Logic->InitSpecificCardNums(DealNumbers::SeededCardNums(deal, 52));
            table.Logic->Shuffle(true);
            ASSERT_NO_FATAL_FAILURE(
                SolveAndReplay(table, SolverGame::Klondike,
                               "Klondike deal " + std::to_string(deal) + ", draw " + std::to_string(draw), replayed));
        }
        Report("Klondike", deals, replayed);
    }
}

TEST(SolutionReplayTest, SpiderSolutionsWinThroughTheRulesEngine)
{
    PrefsScope prefs;
    const Deals deals = DealsFor("SOLVER_REPLAY_SPIDER", 1, 3);
    // A single deal, number 2. Report wants at least one win per rule, so this deal has to be
    // solved within the budget.
    const Deals twoSuits = DealsFor("SOLVER_REPLAY_NONE", 2, 2);
    std::vector<std::pair<SpiderSuitsType, const Deals*>> rules = {{SpiderSuitsType::OneSuit, &deals}};
    if (!deals.FromEnvironment)
    {
        rules.push_back({SpiderSuitsType::TwoSuits, &twoSuits});
    }
    for (const auto& [suits, set] : rules)
    {
        SpiderTableFixture table(suits);
        int replayed = 0;
        for (const unsigned deal : set->Numbers)
        {
            // Spider plays with two packs, hence 104 card numbers where the other games take 52.
            table.Logic->InitSpecificCardNums(DealNumbers::SeededCardNums(deal, 104));
            table.Logic->Shuffle(true);
            ASSERT_NO_FATAL_FAILURE(
                SolveAndReplay(table, SolverGame::Spider, "Spider deal " + std::to_string(deal), replayed));
        }
        Report("Spider", *set, replayed);
    }
}

TEST(SolutionReplayTest, TripeaksSolutionsWinThroughTheRulesEngineOnEveryShippedLayout)
{
    PrefsScope prefs;
    const Deals deals = DealsFor("SOLVER_REPLAY_TRIPEAKS", 1, 40);
    TripeaksTableFixture table(ShippedTripeaksLayouts());
    for (const auto& layout : table.Layouts->Layouts)
    {
        // Counted per layout: by default each shipped layout needs at least one win among its
        // forty deals.
        int replayed = 0;
        for (const unsigned deal : deals.Numbers)
        {
            // The fixture's own DealNumbers deals the cards onto the layout; the class of the same
            // name only works out their order from the seed.
            table.DealNumbers(layout.LayoutId, DealNumbers::SeededCardNums(deal, 52));
            ASSERT_NO_FATAL_FAILURE(SolveAndReplay(
                table, SolverGame::Tripeaks,
                "TriPeaks layout " + std::to_string(layout.LayoutId) + ", deal " + std::to_string(deal), replayed));
        }
        Report("TriPeaks layout " + std::to_string(layout.LayoutId), deals, replayed);
    }
}
