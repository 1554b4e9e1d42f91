/*
 * Checks which Klondike moves the hint engine lists, in which of its two lists, in what order and
 * with which landing points. The parameterised test lays out a position, looks for one
 * card-and-pile pair in both lists, then has the lists made for auto-complete and looks again. The
 * plain tests read the list entries themselves. Laying the table already makes the lists, so Lay
 * has to come before any look at them.
 */
#include "HintTestHelpers.h"

#include <gtest/gtest.h>

using namespace HintTestSupport;
using Kerrowan::Controller::Deck;

namespace
{

struct SearchCase
{
    // Also becomes the test's name suffix through the lambda at the end of the suite, so it has to
    // be unique and made of letters, digits or underscores.
    std::string Name;
    // A foundation, column or waste left out here stays empty, which is how a case gets an empty
    // destination.
    std::vector<NamedPile> Piles;
    int Card;
    std::string Destination;
    bool InHints;
    bool InAutoCompleteHints;
    bool DuringAutoComplete; // listed (in both lists) while the auto-complete run generates the hints

    friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.Name; }
};

class KlondikeHintSearch : public ::testing::TestWithParam<SearchCase>
{
protected:
    KlondikeHintTable<> Table;
};

TEST_P(KlondikeHintSearch, ListsTheMoveInTheExpectedLists)
{
    const SearchCase& c = GetParam();
    Table.Lay(Resolve(Table, c.Piles));
    const auto* card = Table.CardOf(c.Card);
    const Deck* destination = PileNamed(Table, c.Destination);

    EXPECT_EQ(IsListed(Table.Hints->Hints, card, destination), c.InHints);
    EXPECT_EQ(IsListed(Table.Hints->AutoCompleteHints, card, destination), c.InAutoCompleteHints);

    // Makes both lists anew, so the checks of the ordinary lists have to stand above this call.
    Table.Hints->UpdateAvailableForAutoCompleteCards();
    EXPECT_EQ(IsListed(Table.Hints->Hints, card, destination), c.DuringAutoComplete);
    EXPECT_EQ(IsListed(Table.Hints->AutoCompleteHints, card, destination), c.DuringAutoComplete);
}

// The number after each card list counts face-down cards from the bottom. The two cases that move
// the five of hearts onto the six of clubs differ in that number alone: with 0 the card under the
// five is already open and only the hint button gets the move, with 1 the move uncovers a card and
// auto-complete gets it too. In the illegal case the five would also uncover a card, so just the
// red six keeps it out.
INSTANTIATE_TEST_SUITE_P(
    Moves, KlondikeHintSearch,
    ::testing::Values(
        SearchCase{"LoneKingToAnEmptyColumnIsOnlyForTheHintButton",
                   {{"C0", {{CardNum(SPADES, 13)}, 0}}},
                   CardNum(SPADES, 13),
                   "C1",
                   true,
                   false,
                   false},
        SearchCase{"KingFromTheWasteIsInBothLists",
                   {{"W", {{CardNum(HEARTS, 13)}, 0}}},
                   CardNum(HEARTS, 13),
                   "C0",
                   true,
                   true,
                   true},
        SearchCase{"SidewaysMoveIsOnlyForTheHintButton",
                   {{"C0", {{CardNum(SPADES, 6), CardNum(HEARTS, 5)}, 0}}, {"C1", {{CardNum(CLUBS, 6)}, 0}}},
                   CardNum(HEARTS, 5),
                   "C1",
                   true,
                   false,
                   false},
        SearchCase{"MoveThatUncoversAFaceDownCardIsInBothLists",
                   {{"C0", {{CardNum(SPADES, 6), CardNum(HEARTS, 5)}, 1}}, {"C1", {{CardNum(CLUBS, 6)}, 0}}},
                   CardNum(HEARTS, 5),
                   "C1",
                   true,
                   true,
                   true},
        SearchCase{"FoundationTopCardIsNeverHinted",
                   {{"F0", {{CardNum(SPADES, 1), CardNum(SPADES, 2)}, 0}}, {"C0", {{CardNum(HEARTS, 3)}, 0}}},
                   CardNum(SPADES, 2),
                   "C0",
                   false,
                   false,
                   false},
        SearchCase{"WasteAceGoesToAnEmptyFoundation",
                   {{"F0", {{CardNum(SPADES, 1)}, 0}}, {"W", {{CardNum(HEARTS, 1)}, 0}}},
                   CardNum(HEARTS, 1),
                   "F1",
                   true,
                   true,
                   true},
        SearchCase{"IllegalMoveIsNotListed",
                   {{"C0", {{CardNum(DIAMONDS, 9), CardNum(HEARTS, 5)}, 1}}, {"C1", {{CardNum(DIAMONDS, 6)}, 0}}},
                   CardNum(HEARTS, 5),
                   "C1",
                   false,
                   false,
                   false}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.Name; });

class KlondikeHintLists : public ::testing::Test
{
protected:
    KlondikeHintTable<> Table;
};

TEST_F(KlondikeHintLists, MovesAreOrderedByCardThenByPile)
{
    Table.Lay(Resolve(Table, ThreeMoveTable()));
    const auto& hints = Table.Hints->Hints;
    // Stops the test on a wrong size, since the lines below index up to 2.
    ASSERT_EQ(hints.size(), 3u);
    EXPECT_EQ(hints[0].HintCard, Table.CardOf(CardNum(SPADES, 4)));
    EXPECT_EQ(hints[0].DestinationDeck, Table.Columns[0]);
    EXPECT_EQ(hints[1].HintCard, Table.CardOf(CardNum(HEARTS, 5)));
    EXPECT_EQ(hints[1].DestinationDeck, Table.Columns[1]);
    EXPECT_EQ(hints[2].HintCard, Table.CardOf(CardNum(HEARTS, 5)));
    EXPECT_EQ(hints[2].DestinationDeck, Table.Columns[2]);
    EXPECT_EQ(Table.Hints->AutoCompleteHints.size(), 3u);
}

TEST_F(KlondikeHintLists, ACardLandsOneOpenStepBelowAColumnTopAndOnAFoundationTop)
{
    Table.Lay(Resolve(Table, {{"C0", {{CardNum(DIAMONDS, 9), CardNum(CLUBS, 6)}, 1}},
                              {"C1", {{CardNum(SPADES, 1), CardNum(HEARTS, 5)}, 1}},
                              {"F0", {{CardNum(HEARTS, 1), CardNum(HEARTS, 2), CardNum(HEARTS, 3)}, 0}},
                              {"W", {{CardNum(HEARTS, 4)}, 0}}}));
    const float step =
        Table.Logic->GetSpaceFromDictionary(Kerrowan::Model::Enum::DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED);
    // With a step of 0 the column check below could not tell a landing point under the six from
    // one right on it.
    ASSERT_GT(step, 0);
    const Platform::Vector3 sixOfClubs = Table.CardOf(CardNum(CLUBS, 6))->Transform().Position();
    const Platform::Vector3 threeOfHearts = Table.CardOf(CardNum(HEARTS, 3))->Transform().Position();

    // Without these flags the loop would also pass on a list that lacks either move.
    bool sawColumnMove = false;
    bool sawFoundationMove = false;
    for (const auto& element : Table.Hints->Hints)
    {
        if (element.DestinationDeck == Table.Columns[0])
        {
            sawColumnMove = true;
            EXPECT_EQ(element.ToPosition, (Platform::Vector3{sixOfClubs.x, sixOfClubs.y - step, sixOfClubs.z}));
        }
        if (element.DestinationDeck == Table.Foundations[0])
        {
            sawFoundationMove = true;
            EXPECT_EQ(element.ToPosition, threeOfHearts);
            // The waste holds just the four of hearts, so its top card is the moving card.
            EXPECT_EQ(element.FromPosition, Table.Waste->GetTopCard()->Transform().Position());
        }
    }
    EXPECT_TRUE(sawColumnMove);
    EXPECT_TRUE(sawFoundationMove);
}

TEST_F(KlondikeHintLists, AnEmptyPileIsTheLandingPointItself)
{
    Table.Lay(Resolve(Table, {{"W", {{CardNum(CLUBS, 1)}, 0}}}));
    ASSERT_FALSE(Table.Hints->Hints.empty());
    // All four foundations are empty and would take the ace; the first one is listed first.
    EXPECT_EQ(Table.Hints->Hints[0].DestinationDeck, Table.Foundations[0]);
    EXPECT_EQ(Table.Hints->Hints[0].ToPosition, Table.Foundations[0]->Transform().Position());
}

TEST_F(KlondikeHintLists, TheHintButtonIsInteractableWhenAMoveIsListedOrTheStockCanBeDealt)
{
    Table.Lay(Resolve(Table, ThreeMoveTable()));
    EXPECT_TRUE(Table.HintButton->Interactable());
    EXPECT_FALSE(Table.Hints->IsStockHint()) << "with a card move listed, the hint shows that";
    // Only the stock could be dealt: that is never a listed move, but the hint shows the stock.
    Table.Lay(Resolve(Table, {{"C0", {{CardNum(DIAMONDS, 9)}, 0}}}));
    // A lone nine has no move: an empty column is for a king and an empty foundation for an ace.
    EXPECT_TRUE(Table.Hints->Hints.empty());
    EXPECT_TRUE(Table.Hints->IsStockHint());
    EXPECT_TRUE(Table.HintButton->Interactable());
}

} // namespace
