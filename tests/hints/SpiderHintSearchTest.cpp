/*
 * Checks which Spider moves are listed for the hint button and for auto-complete, and where
 * repeated taps send a card. The parameterised cases name just the columns that matter, and Table
 * puts a filler into the others, so a column is empty only where a case asks for it. The tap tests
 * build their ten columns directly, tap, wait for the flight to end and then read the card's pile.
 */
#include "support/SpiderTableFixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Sound = AudioController::AudioType;

// Card and pile have to match in the same entry. Both are compared by address, so the two copies
// of a card stay apart.
bool Listed(const std::vector<HintElement>& list, const Card* card, const Deck* destination)
{
    for (const auto& element : list)
    {
        if (element.HintCard == card && element.DestinationDeck == destination)
        {
            return true;
        }
    }
    return false;
}

// The named columns hold their piles; the others one filler card each, unless listed in `Empty`.
struct HintCase
{
    const char* Name;
    // Column index, 0 to 9, with its content. An index that is also in Empty stays empty, as Table
    // looks there first.
    std::vector<std::pair<int, Pile>> Columns;
    std::vector<int> Empty;
    int Card;
    int Destination;
    bool InHints;
    bool InAutoComplete;

    friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.Name; }
};

class SpiderHintSearchTest : public ::testing::TestWithParam<HintCase>
{
};

// Kings and queens of the second deck: nothing in these tables lands on them.
const std::vector<int> FILLERS{64, 77, 90, 103, 63, 76, 89, 102, 51, 38};

std::vector<std::pair<Deck*, Pile>> Table(SpiderTableFixture& table, const std::vector<std::pair<int, Pile>>& named,
                                          const std::vector<int>& empty)
{
    std::vector<std::pair<Deck*, Pile>> piles;
    std::size_t filler = 0;
    for (int c = 0; c < 10; ++c)
    {
        if (std::find(empty.begin(), empty.end(), c) != empty.end())
        {
            continue;
        }
        // A filler is taken for every column that is not empty, even if a named pile then replaces
        // it. With column 5 empty, column 6 gets FILLERS[5], which is 76.
        Pile pile{{FILLERS[filler++]}, 0};
        for (const auto& [index, content] : named)
        {
            if (index == c)
            {
                pile = content;
            }
        }
        piles.push_back({table.Columns[static_cast<std::size_t>(c)], pile});
    }
    return piles;
}

TEST_P(SpiderHintSearchTest, AMoveIsListedForTheHintButtonAndForAutoCompleteAsItsKindAllows)
{
    const HintCase& c = GetParam();
    SpiderTableFixture table;
    table.Lay(Table(table, c.Columns, c.Empty));
    const Card* card = table.CardOf(c.Card);
    const Deck* destination = table.Columns[static_cast<std::size_t>(c.Destination)];

    EXPECT_EQ(Listed(table.Hints->Hints, card, destination), c.InHints);
    EXPECT_EQ(Listed(table.Hints->AutoCompleteHints, card, destination), c.InAutoComplete);

    table.Hints->UpdateAvailableForAutoCompleteCards();
    EXPECT_EQ(Listed(table.Hints->Hints, card, destination), c.InAutoComplete) << "during auto-complete";
}

// Moving the seven off a face-up eight is for the hint button alone, whether or not the suits
// agree. Uncovering a card brings the seven's move into auto-complete, but not the king's, which
// goes to an empty column. Adding 52 gives the same card of the second deck, needed because the
// first eight of spades already lies in column 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpiderHintSearchTest,
    ::testing::Values(
        HintCase{"SevenOnAFaceUpEightSideways",
                 {{0, {{CardNum(CLUBS, 8), CardNum(HEARTS, 7)}, 0}}, {3, {{CardNum(SPADES, 8)}, 0}}},
                 {},
                 CardNum(HEARTS, 7),
                 3,
                 true,
                 false},
        HintCase{"SevenOnAFaceUpEightOfTheSameSuitSideways",
                 {{0, {{CardNum(SPADES, 8), CardNum(SPADES, 7)}, 0}}, {3, {{52 + CardNum(SPADES, 8)}, 0}}},
                 {},
                 CardNum(SPADES, 7),
                 3,
                 true,
                 false},
        HintCase{"SevenOnAFaceDownCardUncoversIt",
                 {{0, {{CardNum(CLUBS, 3), CardNum(HEARTS, 7)}, 1}}, {3, {{CardNum(SPADES, 8)}, 0}}},
                 {},
                 CardNum(HEARTS, 7),
                 3,
                 true,
                 true},
        HintCase{
            "LowestCardToAnEmptyColumn", {{0, {{CardNum(HEARTS, 7)}, 0}}}, {5}, CardNum(HEARTS, 7), 5, true, false},
        HintCase{"KingOnAFaceDownCardToAnEmptyColumn",
                 {{0, {{CardNum(CLUBS, 3), CardNum(HEARTS, 13)}, 1}}},
                 {5},
                 CardNum(HEARTS, 13),
                 5,
                 true,
                 false},
        HintCase{"SevenOnANineGoesNowhere",
                 {{0, {{CardNum(CLUBS, 3), CardNum(HEARTS, 7)}, 1}}, {3, {{CardNum(SPADES, 9)}, 0}}},
                 {},
                 CardNum(HEARTS, 7),
                 3,
                 false,
                 false}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.Name); });

TEST(SpiderHintTapTest, TappingTheSameCardSendsItOnThroughEveryColumnAndThenBackToTheFirst)
{
    SpiderTableFixture table;
    const int seven = CardNum(HEARTS, 7);
    std::vector<std::pair<Deck*, Pile>> piles;
    for (int c = 0; c < 10; ++c)
    {
        piles.push_back({table.Columns[static_cast<std::size_t>(c)], {{FILLERS[static_cast<std::size_t>(c)]}, 0}});
    }
    // The seven cannot return to this column, since it does not fit on a three, so its taps move
    // it between the three eights alone.
    piles[1].second = {{CardNum(CLUBS, 3), seven}, 0};
    piles[2].second = {{CardNum(SPADES, 8)}, 0};   // X
    piles[5].second = {{CardNum(CLUBS, 8)}, 0};    // Y
    piles[8].second = {{CardNum(DIAMONDS, 8)}, 0}; // Z
    table.Lay(piles);
    Card* card = table.CardOf(seven);

    // After three taps the seven has left columns 1, 2 and 5 and lies in 8, so the fourth finds no
    // new eight and goes to the first.
    const std::vector<Deck*> expected{table.Columns[2], table.Columns[5], table.Columns[8], table.Columns[2]};
    for (std::size_t tap = 0; tap < expected.size(); ++tap)
    {
        table.Hints->HintAndSetByClick(card);
        ASSERT_TRUE(table.RunFlight());
        EXPECT_EQ(card->Deck(), expected[tap]) << "tap " << tap + 1;
    }
    EXPECT_EQ(table.Hints->LastHintCard().LastCard(), nullptr) << "the memory is cleared";

    // A tap on another card forgets the first one: the seven's next tap starts again at its first column.
    table.Hints->HintAndSetByClick(card);
    ASSERT_TRUE(table.RunFlight());
    // From column 2 with an empty memory, the first other eight is in column 5.
    EXPECT_EQ(card->Deck(), table.Columns[5]);
    // The three has no move, as no four is open and no column is empty; the tap clears the memory
    // all the same.
    table.Hints->HintAndSetByClick(table.CardOf(CardNum(CLUBS, 3)));
    ASSERT_TRUE(table.RunFlight());
    EXPECT_EQ(table.Hints->LastHintCard().LastCard(), nullptr);
}

TEST(SpiderHintTapTest, ATappedCardWithoutAMovePlaysTheErrorSoundAndStays)
{
    SpiderTableFixture table;
    std::vector<std::pair<Deck*, Pile>> piles;
    for (int c = 0; c < 10; ++c)
    {
        piles.push_back({table.Columns[static_cast<std::size_t>(c)], {{FILLERS[static_cast<std::size_t>(c)]}, 0}});
    }
    table.Lay(piles);
    // Ten fillers occupy all ten columns, so the king has no empty column to go to.
    Card* king = table.CardOf(FILLERS[0]);
    // Drops the sounds played so far, so that the check below sees those of the tap alone.
    table.Audio->ClearPlayedKinds();
    table.Hints->HintAndSetByClick(king);
    ASSERT_TRUE(table.RunFlight());
    EXPECT_EQ(king->Deck(), table.Columns[0]);
    ASSERT_FALSE(table.Sounds().empty());
    EXPECT_EQ(table.Sounds().back(), Sound::Error);
}

} // namespace
