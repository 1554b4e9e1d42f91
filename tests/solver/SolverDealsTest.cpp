/*
 * Checks that the solver's own deal and the rules engine's deal agree when both start from one
 * list of card numbers. Each test opens a preferences store, builds a table fixture, makes the
 * numbers and compares the two tables pile by pile, then as whole values. Freecell, Klondike and
 * Spider repeat this for each rule value through a shared helper, while Tripeaks deals through its
 * fixture, once per layout.
 */
#include "support/FreecellTableFixture.h"
#include "support/KlondikeTableFixture.h"
#include "support/SolverTableOf.h"
#include "support/SpiderTableFixture.h"
#include "support/TripeaksTableFixture.h"

#include "solver/SolverDeals.h"
#include "table/DealNumbers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using Kerrowan::Controller::DealNumbers;
using Kerrowan::Controller::SolverDeals;
using Kerrowan::Model::SolverTable;
using Kerrowan::Model::Enum::FreecellAmountType;
using Kerrowan::Model::Enum::SolverGame;
using Kerrowan::Model::Enum::SpiderSuitsType;
using namespace TableTestSupport;

namespace
{

// One line per pile, readable when two tables differ: its kind, then each card as number, face (u/d) and slot.
std::vector<std::string> Lines(const SolverTable& table)
{
    std::vector<std::string> lines;
    for (const auto& pile : table.Piles)
    {
        std::ostringstream line;
        line << static_cast<int>(pile.Type) << ":";
        for (const auto& card : pile.Cards)
        {
            line << " " << card.Number << (card.FaceUp ? "u" : "d");
            // Only a slot above zero is written: card 5 face up gives "5u" in slot 0 and "5u#3" in
            // slot 3.
            if (card.Slot > 0)
            {
                line << "#" << card.Slot;
            }
        }
        lines.push_back(line.str());
    }
    return lines;
}

// `rule` names the rule that differs (free cells, draw, suits, layout) and its value.
void ExpectSameTable(const SolverTable& engine, const SolverTable& solver, const char* rule, int value)
{
    // The text comparison comes first so that a failure prints readable piles; being an EXPECT, it
    // lets the full comparison run as well.
    EXPECT_EQ(Lines(engine), Lines(solver)) << rule << " " << value;
    EXPECT_EQ(engine, solver) << rule << " " << value; // the rules too
}

// The rules engine deals the numbers; its table must be the solver's.
template <class TTable>
void ExpectEngineDeals(TTable& table, const std::vector<int>& numbers, SolverGame game, const SolverTable& solver,
                       const char* rule, int value)
{
    // The numbers must be in place before the shuffle, and the table is read only after it.
    table.Logic->InitSpecificCardNums(numbers);
    table.Logic->Shuffle(true);
    ExpectSameTable(SolverTableOf(*table.Logic, table.Stock, game), solver, rule, value);
}

} // namespace

// The table a solver starts from is the one the rules engine deals from the same numbers, pile for pile.
TEST(SolverDealsTest, FreecellDealIsTheRulesEnginesDeal)
{
    // Declared before the fixtures, so the store closes only after every table is destroyed.
    PrefsScope prefs;
    // Each pair ties the engine's enum value to the plain count that the solver's deal takes.
    for (const auto& [amount, cells] :
         {std::pair{FreecellAmountType::FourFreeCell, 4}, std::pair{FreecellAmountType::TwoFreeCell, 2},
          std::pair{FreecellAmountType::OneFreeCell, 1}})
    {
        FreecellTableFixture table(amount);
        const std::vector<int> numbers = DealNumbers::ClassicFreecellCardNums(617);
        ExpectEngineDeals(table, numbers, SolverGame::Freecell, SolverDeals::Freecell(numbers, cells), "free cells",
                          cells);
    }
}

TEST(SolverDealsTest, KlondikeDealIsTheRulesEnginesDeal)
{
    PrefsScope prefs;
    for (const int draw : {1, 3})
    {
        KlondikeTableFixture table;
        // The fixture's constructor takes no draw rule, so it is set on the logic before dealing.
        table.Logic->CurrentRule =
            draw == 3 ? Kerrowan::Model::Enum::DeckRule::THREE_RULE : Kerrowan::Model::Enum::DeckRule::ONE_RULE;
        const std::vector<int> numbers = DealNumbers::SeededCardNums(12, 52);
        ExpectEngineDeals(table, numbers, SolverGame::Klondike, SolverDeals::Klondike(numbers, draw), "draw", draw);
    }
}

TEST(SolverDealsTest, SpiderDealIsTheRulesEnginesDeal)
{
    PrefsScope prefs;
    for (const auto& [type, suits] : {std::pair{SpiderSuitsType::OneSuit, 1}, std::pair{SpiderSuitsType::TwoSuits, 2},
                                      std::pair{SpiderSuitsType::FourSuits, 4}})
    {
        SpiderTableFixture table(type);
        // One list feeds both sides, so the comparison does not depend on the generator repeating
        // itself.
        const std::vector<int> numbers = DealNumbers::SeededCardNums(12, 104);
        ExpectEngineDeals(table, numbers, SolverGame::Spider, SolverDeals::Spider(numbers, suits), "suits", suits);
    }
}

TEST(SolverDealsTest, TripeaksDealIsTheRulesEnginesDealOnEveryShippedLayout)
{
    PrefsScope prefs;
    TripeaksTableFixture table(ShippedTripeaksLayouts());
    // With no layouts the loop below would compare nothing and the test would still pass.
    ASSERT_FALSE(table.Layouts->Layouts.empty());
    for (const auto& layout : table.Layouts->Layouts)
    {
        const std::vector<int> numbers = DealNumbers::SeededCardNums(12, 52);
        // This is the fixture's method, not the DealNumbers class used just above; one fixture is
        // dealt again for each layout.
        table.DealNumbers(layout.LayoutId, numbers);
        ExpectSameTable(SolverTableOf(*table.Logic, table.Stock, SolverGame::Tripeaks),
                        SolverDeals::Tripeaks(numbers, SolverDeals::Slots(*layout.Infos)), "layout", layout.LayoutId);
    }
}
