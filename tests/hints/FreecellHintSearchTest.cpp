/*
 * Checks which moves the Freecell hint search lists for the player and which of them it also keeps
 * for auto-complete. Each test lays a small table and reads the two lists straight away, as laying
 * the cards already fills them. Moves to free cells and empty columns, and sideways moves that
 * gain nothing, belong to the first list only. Two tests go on to play: one taps an ace home, the
 * other lets auto-complete finish a table.
 */
#include "HintTestHelpers.h"
#include "support/FreecellTableFixture.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using HintTestSupport::DestinationsOf;

// Column fillers that take no part in the moves of a test: kings and queens, never accepted anywhere but on an
// empty column.
const std::vector<int> FILLERS = {CardNum(DIAMONDS, 13), CardNum(CLUBS, 13), CardNum(HEARTS, 13), CardNum(SPADES, 13),
                                  CardNum(DIAMONDS, 12), CardNum(CLUBS, 12), CardNum(HEARTS, 12), CardNum(SPADES, 12)};

// Looks for one exact pair of card and destination and ignores the order; tests that care about
// the order compare the result of DestinationsOf instead.
bool IsListed(const std::vector<HintElement>& list, const Card* card, const Deck* destination)
{
    for (const HintElement& element : list)
    {
        if (element.HintCard == card && element.DestinationDeck == destination)
        {
            return true;
        }
    }
    return false;
}

class FreecellHintSearchTest : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse, so the preferences scope is in
    // place for the whole life of the table.
    PrefsScope prefs;
    FreecellTableFixture table;

    // Columns from the given contents; columns left out get a filler each unless listed in `empty`.
    void LayOut(std::vector<std::vector<int>> columns, std::vector<std::pair<int, int>> cells = {},
                std::vector<int> empty = {})
    {
        std::vector<std::pair<Deck*, std::vector<int>>> piles;
        for (std::size_t i = 0; i < 8; ++i)
        {
            // Only matters for columns beyond the given ones: an index that has contents is laid
            // even if it is listed in `empty`. With two columns given and nothing listed, columns
            // 2 to 7 receive FILLERS[2] to FILLERS[7].
            const bool isEmpty = std::find(empty.begin(), empty.end(), static_cast<int>(i)) != empty.end();
            if (i < columns.size())
            {
                piles.emplace_back(table.Columns[i], columns[i]);
            }
            else if (!isEmpty)
            {
                piles.emplace_back(table.Columns[i], std::vector<int>{FILLERS[i]});
            }
        }
        for (const auto& [cell, card] : cells)
        {
            piles.emplace_back(table.Cells[static_cast<std::size_t>(cell)], std::vector<int>{card});
        }
        table.Lay(piles);
    }

    const Card* C(int suit, int rank) const { return table.CardOf(CardNum(suit, rank)); }
};

TEST_F(FreecellHintSearchTest, ARunLongerThanTheLimitIsNotListedForAColumnButItsUpperPartIs)
{
    // Four empty cells, no empty column: limit 5. The six-card run from 9♣ cannot move; 8♥ with four above can.
    LayOut({{CardNum(CLUBS, 9), CardNum(HEARTS, 8), CardNum(SPADES, 7), CardNum(HEARTS, 6), CardNum(SPADES, 5),
             CardNum(HEARTS, 4)},
            {CardNum(HEARTS, 10)},
            {CardNum(SPADES, 9)}});
    // Four empty cells plus the moving card itself give 5, and there is no empty column to raise
    // it.
    ASSERT_EQ(table.Logic->GetSuperMovesAmount(*table.Columns[2]), 5);

    // 10♥ would take 9♣ by colour and rank, so only the run's length of six keeps the move off the
    // list. From 8♥ the run is five cards, just within the limit, and 9♠ accepts it.
    EXPECT_TRUE(DestinationsOf(table.Hints->Hints, C(CLUBS, 9)).empty());
    EXPECT_TRUE(IsListed(table.Hints->Hints, C(HEARTS, 8), table.Columns[2]));
    EXPECT_TRUE(IsListed(table.Hints->Hints, C(HEARTS, 4), table.Cells[0]));
    EXPECT_FALSE(IsListed(table.Hints->Hints, C(SPADES, 5), table.Cells[0])) << "only a top card goes to a cell";
}

TEST_F(FreecellHintSearchTest, AnAceIsListedOnceForTheEmptyFoundationsAndATapTakesItToTheFirst)
{
    LayOut({{CardNum(CLUBS, 7), CardNum(DIAMONDS, 1)}});
    const Card* ace = C(DIAMONDS, 1);
    EXPECT_EQ(DestinationsOf(table.Hints->Hints, ace), (std::vector<const Deck*>{table.Foundations[0], table.Cells[0]}))
        << "the first empty foundation and the first empty cell, each standing for the others";
    EXPECT_EQ(DestinationsOf(table.Hints->AutoCompleteHints, ace), std::vector<const Deck*>{table.Foundations[0]})
        << "not into free cells";

    table.Hints->HintAndSetByClick(table.CardOf(CardNum(DIAMONDS, 1)));
    // Sixty frames give the flight a full second to land before the pile and the score are read.
    for (int frame = 0; frame < 60; ++frame)
    {
        Platform::Engine::Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(ace->Deck(), table.Foundations[0]);
    EXPECT_EQ(table.Game->ScoreCount(), 10);
}

TEST_F(FreecellHintSearchTest, ASidewaysMoveBetweenTwoEqualRedSixesIsForTheHintButtonOnly)
{
    // 5♠ already lies on a red six in a proper run, so moving it to the other red six brings the
    // game no further.
    LayOut({{CardNum(HEARTS, 6), CardNum(SPADES, 5)}, {CardNum(DIAMONDS, 6)}});
    EXPECT_TRUE(IsListed(table.Hints->Hints, C(SPADES, 5), table.Columns[1]));
    EXPECT_FALSE(IsListed(table.Hints->AutoCompleteHints, C(SPADES, 5), table.Columns[1]));
}

TEST_F(FreecellHintSearchTest, AFiveLeavingABlackSixForARedSixJoinsAProperRunAndIsForAutoCompleteToo)
{
    // 6♣ and 5♠ are both black and form no run, so here the same move to 6♦ does improve the
    // table.
    LayOut({{CardNum(CLUBS, 6), CardNum(SPADES, 5)}, {CardNum(DIAMONDS, 6)}});
    EXPECT_TRUE(IsListed(table.Hints->Hints, C(SPADES, 5), table.Columns[1]));
    EXPECT_TRUE(IsListed(table.Hints->AutoCompleteHints, C(SPADES, 5), table.Columns[1]));
}

TEST_F(FreecellHintSearchTest, EmptyColumnsAndFreeCellsAreListedColumnsFirstButNeverForAutoComplete)
{
    LayOut({{CardNum(CLUBS, 9), CardNum(HEARTS, 4)}}, {{0, FILLERS[7]}, {1, FILLERS[6]}, {3, FILLERS[5]}}, {5});
    const Card* four = C(HEARTS, 4);
    // Cells 0, 1 and 3 are taken, which leaves cell 2 as the only free one.
    EXPECT_EQ(DestinationsOf(table.Hints->Hints, four), (std::vector<const Deck*>{table.Columns[5], table.Cells[2]}));
    EXPECT_TRUE(DestinationsOf(table.Hints->AutoCompleteHints, four).empty());
}

TEST_F(FreecellHintSearchTest, ACardInAFreeCellIsListedForItsFoundationAndForAcceptingColumns)
{
    // Laid directly because LayOut cannot fill foundations. 2♥ can go on the heart ace or on the
    // black 3♣.
    table.Lay({{table.Columns[0], {CardNum(SPADES, 8)}},
               {table.Columns[1], {CardNum(CLUBS, 8)}},
               {table.Cells[2],
                {
                    CardNum(HEARTS, 2),
                }},
               {table.Foundations[1], {CardNum(HEARTS, 1)}},
               {table.Columns[2], {CardNum(CLUBS, 3)}}});
    const Card* two = C(HEARTS, 2);
    EXPECT_TRUE(IsListed(table.Hints->Hints, two, table.Foundations[1]));
    EXPECT_TRUE(IsListed(table.Hints->Hints, two, table.Columns[2]));
    EXPECT_TRUE(IsListed(table.Hints->AutoCompleteHints, two, table.Foundations[1]));
    // Unlike a move into a cell or an empty column, joining 3♣ counts for auto-complete, as it
    // frees the cell and builds a run.
    EXPECT_TRUE(IsListed(table.Hints->AutoCompleteHints, two, table.Columns[2]));
    // 8♠ has the right colour but is not one rank above the two.
    EXPECT_FALSE(IsListed(table.Hints->Hints, two, table.Columns[0]));
}

TEST_F(FreecellHintSearchTest, AutoCompleteOnAWonOutTableShowsItsButtonAndPlaysEveryCardHome)
{
    // Clubs and diamonds are home; spades and hearts lie in two proper runs, with one ace up and one in a cell.
    std::vector<int> clubs;
    std::vector<int> diamonds;
    std::vector<int> runFromBlackKing;
    std::vector<int> runFromRedKing;
    for (int rank = 1; rank <= 13; ++rank)
    {
        clubs.push_back(CardNum(CLUBS, rank));
        diamonds.push_back(CardNum(DIAMONDS, rank));
    }
    // Odd ranks take the king's colour, which gives K♠ Q♥ J♠ down to 2♥ and K♥ Q♠ J♥ down to 2♠.
    // The runs stop at 2 because both aces are laid elsewhere, and together with the two full
    // suits that makes 52 cards.
    for (int rank = 13; rank >= 2; --rank)
    {
        runFromBlackKing.push_back(CardNum(rank % 2 == 1 ? SPADES : HEARTS, rank));
        runFromRedKing.push_back(CardNum(rank % 2 == 1 ? HEARTS : SPADES, rank));
    }
    table.Lay({{table.Foundations[0], {CardNum(SPADES, 1)}},
               {table.Foundations[2], clubs},
               {table.Foundations[3], diamonds},
               {table.Columns[0], runFromBlackKing},
               {table.Columns[1], runFromRedKing},
               {table.Cells[0], {CardNum(HEARTS, 1)}}});
    ASSERT_FALSE(table.Stock->HasCards());
    ASSERT_TRUE(table.AutoCompleteButton->ActiveSelf());

    table.AutoComplete->CompleteGame();
    // Foundation 1 is the only empty one, so the hearts build up there. The wait ends when it is
    // full, or after 1800 frames, which is 30 seconds of play.
    for (int frame = 0; frame < 60 * 30 && table.Foundations[1]->CardsCount() < 13; ++frame)
    {
        Platform::Engine::Frame(1.0f / 60.0f);
    }
    for (const Deck* foundation : table.Foundations)
    {
        EXPECT_EQ(foundation->CardsCount(), 13);
    }
    EXPECT_FALSE(table.Cells[1]->HasCards()) << "auto-complete never fills a free cell";
}

TEST_F(FreecellHintSearchTest, AClosedTableShowsNoAutoCompleteButton)
{
    // 8♠ on 9♠ breaks the alternation of colours, so this column is not a proper run.
    LayOut({{CardNum(SPADES, 9), CardNum(SPADES, 8)}, {CardNum(DIAMONDS, 1)}});
    // The ace gives auto-complete a move, so a hidden button must come from the state of the table
    // and not from an empty list.
    ASSERT_FALSE(table.Hints->AutoCompleteHints.empty());
    EXPECT_FALSE(table.AutoCompleteButton->ActiveSelf());
}

} // namespace
