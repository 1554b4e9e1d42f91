/*
 * Checks the solvers' verdicts directly on solver tables, without the rules engine. Small tables
 * built by hand and deals with a known result cover solved and impossible; tiny budgets, a raised
 * cancel flag and malformed tables cover unknown. Each table carries its game, which picks the
 * solver through GameSolver::For. The last test needs no search and checks only how moves are put
 * into words.
 */
#include "support/CardNumbers.h"

#include "solver/GameSolver.h"
#include "solver/SolverDeals.h"
#include "solver/SolverMoveText.h"
#include "table/DealNumbers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using Kerrowan::Controller::DealNumbers;
using Kerrowan::Controller::GameSolver;
using Kerrowan::Controller::SolverDeals;
using Kerrowan::Controller::SolverMoveText;
using Kerrowan::Model::SolveBudget;
using Kerrowan::Model::SolverCard;
using Kerrowan::Model::SolverPile;
using Kerrowan::Model::SolverTable;
using Kerrowan::Model::Enum::SolveOutcome;
using Kerrowan::Model::Enum::SolverGame;
using Kerrowan::Model::Enum::SolverPileType;
using namespace TableTestSupport;

namespace
{

// Cards run from the bottom of the pile to its top, and the first `faceDown` of them lie face
// down: two cards with faceDown 1 give a hidden card under an open one. A count at or above the
// pile's size hides them all. The slot stays 0, as only layout cards use it.
SolverPile Pile(SolverPileType type, const std::vector<int>& cards, int faceDown = 0)
{
    SolverPile pile{type, {}};
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        pile.Cards.push_back({cards[i], static_cast<int>(i) >= faceDown, 0});
    }
    return pile;
}

// Both ends are included and the direction follows from them: 1 to 13 climbs from ace to king as a
// foundation does, and 13 to 4 gives the ten cards from king down to four. Equal ends give one
// card.
std::vector<int> Run(int suit, int from, int to)
{
    std::vector<int> cards;
    for (int rank = from; from <= to ? rank <= to : rank >= to; rank += from <= to ? 1 : -1)
    {
        cards.push_back(CardNum(suit, rank));
    }
    return cards;
}

// Hearts, clubs and diamonds home; the spades in two columns: A♠ 3♠ 2♠ (top) and K♠ down to 4♠.
SolverTable FreecellSpadesLeft(int freeCells)
{
    SolverTable table;
    table.Game = SolverGame::Freecell;
    // The table must hold the full pack: 39 cards at home, three in the first column and ten in
    // the second make 52. There are just these two columns, so no empty one can help out.
    table.Piles = {Pile(SolverPileType::Foundation, {}),
                   Pile(SolverPileType::Foundation, Run(HEARTS, 1, 13)),
                   Pile(SolverPileType::Foundation, Run(CLUBS, 1, 13)),
                   Pile(SolverPileType::Foundation, Run(DIAMONDS, 1, 13)),
                   Pile(SolverPileType::Column, {CardNum(SPADES, 1), CardNum(SPADES, 3), CardNum(SPADES, 2)}),
                   Pile(SolverPileType::Column, Run(SPADES, 13, 4))};
    // The cells decide the answer. With two, 2♠ and 3♠ each take one, A♠ goes home and the other
    // spades follow in order. With one, 2♠ fills it and 3♠ is stuck, because 4♠ has the same
    // colour.
    for (int i = 0; i < freeCells; ++i)
    {
        table.Piles.push_back(Pile(SolverPileType::FreeCell, {}));
    }
    return table;
}

// Hearts, clubs and diamonds home; A♠ face down under K♠; the other spades in the stock.
SolverTable KlondikeSpadesLeft()
{
    // Named once so that the column and the stock loop agree on it and the card is not dealt
    // twice.
    const int onAce = CardNum(SPADES, 13);
    SolverTable table;
    table.Game = SolverGame::Klondike;
    table.Piles = {Pile(SolverPileType::Foundation, {}), Pile(SolverPileType::Foundation, Run(HEARTS, 1, 13)),
                   Pile(SolverPileType::Foundation, Run(CLUBS, 1, 13)),
                   Pile(SolverPileType::Foundation, Run(DIAMONDS, 1, 13)),
                   Pile(SolverPileType::Column, {CardNum(SPADES, 1), onAce}, 1)};
    // Six empty columns bring the number to seven. K♠ can move to one of them, which turns up A♠
    // and opens the foundation for the spades from the stock.
    for (int i = 1; i < 7; ++i)
    {
        table.Piles.push_back(Pile(SolverPileType::Column, {}));
    }
    std::vector<int> stock;
    for (int rank = 2; rank <= 13; ++rank)
    {
        // Leaves 2♠ to Q♠, eleven cards, which with the 39 at home and the two in the column make
        // 52.
        if (CardNum(SPADES, rank) != onAce)
        {
            stock.push_back(CardNum(SPADES, rank));
        }
    }
    table.Piles.push_back(Pile(SolverPileType::Waste, {}));
    table.Piles.push_back(Pile(SolverPileType::Stock, stock, static_cast<int>(stock.size())));
    return table;
}

// One slot holding 5♠, every four and six under the waste's top card, the rest in the stock.
SolverTable TripeaksFiveLeft(int wasteTop)
{
    SolverTable table;
    table.Game = SolverGame::Tripeaks;
    // Slot 1 has no links to other slots, so the card is free from the start. The 1 in the layout
    // card below is this slot's id.
    table.Slots = {{1, {}}};
    SolverPile layout{SolverPileType::Layout, {{CardNum(SPADES, 5), true, 1}}};
    std::vector<int> waste;
    std::vector<int> stock;
    for (int card = 0; card < 52; ++card)
    {
        // Card numbers run in blocks of thirteen per suit: card 17 gives 17 % 13 + 1 = 5, a five.
        const int rank = card % 13 + 1;
        // Both cards are placed separately, so they are left out here to keep the pack free of
        // doubles.
        if (card == CardNum(SPADES, 5) || card == wasteTop)
        {
            continue;
        }
        (rank == 4 || rank == 6 ? waste : stock).push_back(card);
    }
    // Pushed last to lie on top. With 9♥ the eight fours and sixes are buried beneath it and the
    // stock has none, so 5♠ can never be played. With 4♥ it goes at once.
    waste.push_back(wasteTop);
    table.Piles = {layout, Pile(SolverPileType::Waste, waste), Pile(SolverPileType::Stock, stock, 52)};
    return table;
}

// The name goes into the failure messages, as several cases share a game.
struct Crafted
{
    std::string Name;
    SolverTable Table;
    SolveOutcome Expected;
};

} // namespace

// Small tables whose answer is known: a search that runs dry proves there is no win; one more free cell, a four
// on the waste, and there is one.
TEST(SolverAnswersTest, CraftedTablesGetTheirKnownAnswer)
{
    const std::vector<Crafted> tables = {
        {"FreeCell, one cell: 2♠ and 3♠ bury A♠", FreecellSpadesLeft(1), SolveOutcome::Impossible},
        {"FreeCell, two cells", FreecellSpadesLeft(2), SolveOutcome::Solved},
        {"Klondike: K♠ on A♠ takes an empty column", KlondikeSpadesLeft(), SolveOutcome::Solved},
        {"TriPeaks: 5♠ never meets a four or a six", TripeaksFiveLeft(CardNum(HEARTS, 9)), SolveOutcome::Impossible},
        {"TriPeaks: 5♠ onto 4♥", TripeaksFiveLeft(CardNum(HEARTS, 4)), SolveOutcome::Solved},
    };
    for (const Crafted& crafted : tables)
    {
        // The default budget must be large enough for the search to run dry, since a search that
        // is cut off answers unknown and not impossible.
        const auto result = GameSolver::For(crafted.Table.Game)->Solve(crafted.Table, SolveBudget{});
        EXPECT_TRUE(result.Problem.empty()) << crafted.Name << ": " << result.Problem;
        EXPECT_EQ(result.Outcome, crafted.Expected) << crafted.Name;
        // Checks both directions: a solved table must come with moves, and an impossible one must
        // not carry a partial line of play.
        EXPECT_EQ(result.Moves.empty(), crafted.Expected != SolveOutcome::Solved) << crafted.Name;
    }
}

// Dealt tables known to be lost: FreeCell's classic deal 11982, the one deal up to 32000 that four cells cannot
// win, and Klondike deal 7 (draw one), whose tables run out after a few thousand.
TEST(SolverAnswersTest, DealsKnownToBeLostAreProvenImpossible)
{
    // The last arguments are the rules: four free cells, and one card drawn at a time.
    const std::vector<SolverTable> deals = {SolverDeals::Freecell(DealNumbers::ClassicFreecellCardNums(11982), 4),
                                            SolverDeals::Klondike(DealNumbers::SeededCardNums(7, 52), 1)};
    for (const SolverTable& deal : deals)
    {
        EXPECT_EQ(GameSolver::For(deal.Game)->Solve(deal, SolveBudget{}).Outcome, SolveOutcome::Impossible)
            << static_cast<int>(deal.Game);
    }
}

// Out of budget, out of time or cancelled, a search that has neither found a win nor run dry says unknown.
TEST(SolverAnswersTest, ASearchCutShortAnswersUnknown)
{
    const std::vector<SolverTable> deals = {
        SolverDeals::Freecell(DealNumbers::ClassicFreecellCardNums(1), 4),
        SolverDeals::Klondike(DealNumbers::SeededCardNums(1, 52), 1),
        SolverDeals::Spider(DealNumbers::SeededCardNums(1, 104), 4),
        SolverDeals::Tripeaks(DealNumbers::SeededCardNums(1, 52),
                              {{1, {3, 4}}, {2, {4, 5}}, {3, {}}, {4, {}}, {5, {}}}),
    };
    SolveBudget tiny;
    // Two states are too few either to reach a win or to exhaust any of these deals.
    tiny.MaxStates = 2;
    // Raised before the search begins. It is passed along with the default budget, so the flag and
    // not the tiny limit is what stops the second search.
    std::atomic<bool> cancelled{true};
    for (const SolverTable& deal : deals)
    {
        // One solver runs both searches, so the second also shows that a search cut short does not
        // spoil the next.
        const auto solver = GameSolver::For(deal.Game);
        EXPECT_EQ(solver->Solve(deal, tiny).Outcome, SolveOutcome::Unknown) << static_cast<int>(deal.Game);
        EXPECT_EQ(solver->Solve(deal, SolveBudget{}, &cancelled).Outcome, SolveOutcome::Unknown)
            << static_cast<int>(deal.Game);
    }
}

// A table no game could hold is reported, not searched.
TEST(SolverAnswersTest, AnUnreadableTableIsUnknownWithTheReason)
{
    SolverTable missingCard = SolverDeals::Freecell(DealNumbers::ClassicFreecellCardNums(1), 4);
    // Piles 0 to 3 are the foundations, so this takes the top card of the first column and leaves
    // 51 in the pack.
    missingCard.Piles[4].Cards.pop_back();
    // Spider is played with one, two or four suits, so three is no valid game; likewise Klondike
    // below draws one or three cards, not two.
    SolverTable twoSuitsAtOnce = SolverDeals::Spider(DealNumbers::SeededCardNums(1, 104), 3);
    SolverTable drawTwo = SolverDeals::Klondike(DealNumbers::SeededCardNums(1, 52), 2);
    SolverTable strangeSlot = SolverDeals::Tripeaks(DealNumbers::SeededCardNums(1, 52), {{1, {}}});
    // The layout lists only slot 1, so a card in slot 9 lies nowhere.
    strangeSlot.Piles[0].Cards[0].Slot = 9;
    for (const SolverTable& table : {missingCard, twoSuitsAtOnce, drawTwo, strangeSlot})
    {
        const auto result = GameSolver::For(table.Game)->Solve(table, SolveBudget{});
        EXPECT_EQ(result.Outcome, SolveOutcome::Unknown) << static_cast<int>(table.Game);
        // The reason is what sets a rejected table apart from a search that merely ran out of
        // budget, as both answer unknown.
        EXPECT_FALSE(result.Problem.empty()) << static_cast<int>(table.Game);
    }
}

TEST(SolverAnswersTest, MovesReadAsThePlayerSeesThem)
{
    const SolverTable table = SolverDeals::Freecell(DealNumbers::ClassicFreecellCardNums(1), 4);
    // Each move reads: from pile, to pile, number of cards, card number. Pile indexes run through
    // the whole table, while the text counts within a kind, from zero. With four foundations,
    // eight columns and four cells, pile 4 is Column 0 and pile 13 is FreeCell 1. The number of
    // cards appears only when more than one moves. The stock tap has card -1, and its text names
    // neither card nor target.
    const struct
    {
        Kerrowan::Model::SolverMove Move;
        std::string Text;
    } cases[] = {
        {{4, 13, 1, CardNum(SPADES, 6)}, "6♠ Column 0 → FreeCell 1"},
        {{9, 0, 1, CardNum(CLUBS, 1)}, "A♣ Column 5 → Foundation 0"},
        {{7, 5, 3, CardNum(HEARTS, 10)}, "10♥ (3 cards) Column 3 → Column 1"},
        {{16, 11, 0, -1}, "tap Stock"},
    };
    for (const auto& [move, text] : cases)
    {
        EXPECT_EQ(SolverMoveText::Describe(table, move), text);
    }
}
