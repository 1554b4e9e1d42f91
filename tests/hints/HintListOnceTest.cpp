#include "HintTestHelpers.h"
#include "support/FreecellTableFixture.h"
#include "support/KlondikeTableFixture.h"
#include "support/SpiderTableFixture.h"
#include "support/TripeaksTableFixture.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using HintTestSupport::DestinationsOf;

// Empty piles of one kind are one place to go: the first listed move of a card to such a pile stands for the
// others. Returns the first element that repeats one, as text, or "" when every move is named once.
std::string RepeatedEmptyPileMove(const std::vector<HintElement>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        for (std::size_t j = 0; j < i; ++j)
        {
            const HintElement& earlier = list[j];
            const HintElement& later = list[i];
            if (earlier.HintCard == later.HintCard && !earlier.DestinationDeck->HasCards() &&
                !later.DestinationDeck->HasCards() && earlier.DestinationDeck->Type == later.DestinationDeck->Type)
            {
                return "card " + std::to_string(later.HintCard->CardNumber) + " to pile " +
                       std::to_string(later.DestinationDeck->DeckNum) + " repeats its move to pile " +
                       std::to_string(earlier.DestinationDeck->DeckNum);
            }
        }
    }
    return "";
}

template <class TTable> void ExpectEachMoveNamedOnce(const TTable& table)
{
    EXPECT_EQ(RepeatedEmptyPileMove(table.Hints->Hints), "");
    EXPECT_EQ(RepeatedEmptyPileMove(table.Hints->AutoCompleteHints), "");
}

constexpr unsigned SEEDS = 12;

// The first lists of a dozen deals, where aces and top cards meet empty foundations and free cells.
template <class TTable> void ExpectFreshDealsToNameEachMoveOnce(TTable& table)
{
    for (unsigned seed = 1; seed <= SEEDS; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        table.Deal(seed);
        ExpectEachMoveNamedOnce(table);
    }
}

TEST(HintListOnce, KlondikeListsAnAceOnceForTheEmptyFoundationsAndAKingOnceForTheEmptyColumns)
{
    PrefsScope prefs;
    KlondikeTableFixture table;
    ExpectFreshDealsToNameEachMoveOnce(table);

    table.Lay({{table.Columns[0], {{CardNum(SPADES, 1)}, 0}},
               {table.Columns[1], {{CardNum(CLUBS, 5), CardNum(HEARTS, 13)}, 1}},
               {table.Columns[2], {{CardNum(CLUBS, 9)}, 0}},
               {table.Columns[3], {{CardNum(DIAMONDS, 9)}, 0}},
               {table.Columns[4], {{CardNum(SPADES, 9)}, 0}}});
    EXPECT_EQ(DestinationsOf(table.Hints->Hints, table.CardOf(CardNum(SPADES, 1))),
              std::vector<const Deck*>{table.Foundations[0]});
    EXPECT_EQ(DestinationsOf(table.Hints->Hints, table.CardOf(CardNum(HEARTS, 13))),
              std::vector<const Deck*>{table.Columns[5]});
    ExpectEachMoveNamedOnce(table);
}

TEST(HintListOnce, FreecellListsATopCardOnceForTheEmptyCellsAndOnceForTheEmptyColumns)
{
    PrefsScope prefs;
    FreecellTableFixture table;
    ExpectFreshDealsToNameEachMoveOnce(table);

    // Columns 5 and 7 empty, all four cells empty.
    table.Lay({{table.Columns[0], {CardNum(CLUBS, 9), CardNum(HEARTS, 4)}},
               {table.Columns[1], {CardNum(DIAMONDS, 13)}},
               {table.Columns[2], {CardNum(CLUBS, 13)}},
               {table.Columns[3], {CardNum(HEARTS, 13)}},
               {table.Columns[4], {CardNum(SPADES, 13)}},
               {table.Columns[6], {CardNum(DIAMONDS, 12)}}});
    EXPECT_EQ(DestinationsOf(table.Hints->Hints, table.CardOf(CardNum(HEARTS, 4))),
              (std::vector<const Deck*>{table.Columns[5], table.Cells[0]}));
    ExpectEachMoveNamedOnce(table);
}

TEST(HintListOnce, SpiderListsARunOnceForTheEmptyColumns)
{
    PrefsScope prefs;
    SpiderTableFixture table;
    ExpectFreshDealsToNameEachMoveOnce(table);

    // Columns 2, 5 and 8 empty, kings on the others but the first, which holds a 7 on a face-down 10: moving
    // the 7 uncovers a card. Card number n has the rank n mod 13 + 1.
    const std::vector<int> kings = {25, 38, 51, 64, 77, 90};
    std::vector<std::pair<Deck*, Pile>> piles{{table.Columns[0], Pile{{9, 6}, 1}}};
    std::size_t king = 0;
    for (int c : {1, 3, 4, 6, 7, 9})
    {
        piles.emplace_back(table.Columns[static_cast<std::size_t>(c)], Pile{{kings[king++]}, 0});
    }
    table.Lay(piles);
    EXPECT_EQ(DestinationsOf(table.Hints->Hints, table.CardOf(6)), std::vector<const Deck*>{table.Columns[2]});
    ExpectEachMoveNamedOnce(table);
}

TEST(HintListOnce, TripeaksListsEachOpenCardOnceForTheWaste)
{
    PrefsScope prefs;
    TripeaksTableFixture table(ShippedTripeaksLayouts());
    for (unsigned seed = 1; seed <= SEEDS; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Platform::Random::InitState(seed);
        table.Logic->Shuffle(false);
        ExpectEachMoveNamedOnce(table);
        for (const HintElement& hint : table.Hints->Hints)
        {
            EXPECT_EQ(DestinationsOf(table.Hints->Hints, hint.HintCard).size(), 1u);
        }
    }
}

} // namespace
