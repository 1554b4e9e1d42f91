/*
 * Checks the FreeCell rules on tables laid by hand: how long a run may move, what each kind of
 * pile accepts, which cards can be dragged, and which cells are in play. A test lays its piles,
 * acts by a drop or a tap or asks a pile directly, then reads piles, sounds, score and history. A
 * refused drop is recognised by a table signature equal to the one taken after laying, so the
 * signature must be taken between the two. The run limit is checked through hints, drops and taps
 * alike, because all three have to agree on it.
 */
#include "support/FreecellTableFixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

namespace Kerrowan::Model::Enum
{

// Found by the test names through the argument's namespace.
void PrintTo(FreecellAmountType amount, std::ostream* os)
{
    *os << static_cast<int>(amount) << " free cells";
}

} // namespace Kerrowan::Model::Enum

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::FreecellAmountType;
using Sound = AudioController::AudioType;

// Filler cards for occupying piles; none of them takes part in the moves of a test.
const std::vector<int> FILLERS = {CardNum(DIAMONDS, 13), CardNum(CLUBS, 13), CardNum(HEARTS, 13), CardNum(SPADES, 13),
                                  CardNum(DIAMONDS, 12), CardNum(CLUBS, 12), CardNum(HEARTS, 12), CardNum(SPADES, 12),
                                  CardNum(DIAMONDS, 11), CardNum(CLUBS, 11), CardNum(HEARTS, 11), CardNum(SPADES, 11)};

// Base for the tests that use a table with the default four cells. Columns builds the card lists
// and LayOut puts them on the table, so a test can still change a list in between.
class FreecellRulesTest : public ::testing::Test
{
protected:
    PrefsScope prefs;
    FreecellTableFixture table;

    // Columns 0.. get `columns` (further columns stay empty); cells 0.. get one filler each.
    void LayOut(const std::vector<std::vector<int>>& columns, int filledCells,
                const std::vector<std::vector<int>>& foundations = {})
    {
        std::vector<std::pair<Deck*, std::vector<int>>> piles;
        for (std::size_t i = 0; i < columns.size(); ++i)
        {
            piles.emplace_back(table.Columns[i], columns[i]);
        }
        for (int i = 0; i < filledCells; ++i)
        {
            // Cells take fillers from the back of the list and Columns takes them from the front.
            // At most four and seven are used, 11 of the 12, so no card is laid twice.
            piles.emplace_back(table.Cells[static_cast<std::size_t>(i)],
                               std::vector<int>{FILLERS[FILLERS.size() - 1 - static_cast<std::size_t>(i)]});
        }
        for (std::size_t i = 0; i < foundations.size(); ++i)
        {
            // Foundations are filled by position: the first list goes to foundation 0, and those
            // without a list get no cards.
            piles.emplace_back(table.Foundations[i], foundations[i]);
        }
        table.Lay(piles);
    }

    // Eight columns: the first holds `first`, the others one filler each, except the last `emptyColumns`.
    std::vector<std::vector<int>> Columns(const std::vector<int>& first, int emptyColumns)
    {
        std::vector<std::vector<int>> columns{first};
        // With emptyColumns = 1 the loop adds six fillers, which makes seven lists and leaves
        // column 7 empty. The first column is not counted as a filler, hence the start at 1 and
        // the index i - 1.
        for (int i = 1; i < 8 - emptyColumns; ++i)
        {
            columns.push_back({FILLERS[static_cast<std::size_t>(i - 1)]});
        }
        return columns;
    }
};

// A run of `Cards` cards and the limit of one table: `EmptyCells` free cells and `EmptyColumns` columns empty, the
// destination among them or not.
struct LimitCase
{
    int EmptyCells;
    int EmptyColumns; // the destination included when it is empty
    // When true, EmptyColumns must be at least 1, since the destination is one of them.
    bool EmptyDestination;
    // The longest run that may move to the destination; one card more has to be refused.
    int Limit;

    // GoogleTest finds this through its argument and prints the case in words when a test fails.
    friend void PrintTo(const LimitCase& c, std::ostream* os)
    {
        *os << c.EmptyCells << " cells, " << c.EmptyColumns << " columns, " << (c.EmptyDestination ? "empty" : "filled")
            << " destination";
    }
};

// The parameter comes in through WithParamInterface because FreecellRulesTest already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class SuperMoveLimitTest : public FreecellRulesTest, public ::testing::WithParamInterface<LimitCase>
{
protected:
    // The run has to fit on the king of spades, so it can start no higher than a queen, and twelve
    // ranks remain down to the ace.
    static constexpr int LONGEST_RUN = 12; // queen of hearts down to the ace of spades

    // Column 0: a run from the queen of hearts down, hearts and spades in turn; column 1: the destination, a king
    // of spades or empty; the last columns empty; cells filled as the case asks. The fillers take no card of the
    // run (red fillers are odd, black ones even), so a tap has nowhere else to go.
    void LayRun(int cards)
    {
        // Every call lays the table for the current case anew; only the length of the run differs
        // between calls. It must lie between 1 and LONGEST_RUN.
        const LimitCase c = GetParam();
        const std::vector<int> columnFillers = {CardNum(DIAMONDS, 13), CardNum(CLUBS, 12),   CardNum(DIAMONDS, 11),
                                                CardNum(CLUBS, 10),    CardNum(DIAMONDS, 9), CardNum(CLUBS, 8)};
        const std::vector<int> cellFillers = {CardNum(DIAMONDS, 7), CardNum(CLUBS, 6), CardNum(DIAMONDS, 5),
                                              CardNum(CLUBS, 4)};
        std::vector<int> run;
        // Three cards give ranks 12, 11 and 10: queen of hearts, jack of spades, ten of hearts.
        // Even ranks are red and odd ones black, so the colours alternate at any length.
        for (int rank = 12; rank > 12 - cards; --rank)
        {
            run.push_back(CardNum(rank % 2 == 0 ? HEARTS : SPADES, rank));
        }
        std::vector<std::pair<Deck*, std::vector<int>>> piles{{table.Columns[0], run}};
        if (!c.EmptyDestination)
        {
            piles.emplace_back(table.Columns[1], std::vector<int>{CardNum(SPADES, 13)});
        }
        // The destination is column 1 and the filler loop starts at 2, so an empty destination
        // must not be counted again. Two empty columns with an empty destination leave one more,
        // column 7; with a filled destination, columns 6 and 7 stay empty.
        const int emptyBesidesDestination = c.EmptyColumns - (c.EmptyDestination ? 1 : 0);
        for (int i = 2; i < 8 - emptyBesidesDestination; ++i)
        {
            piles.emplace_back(table.Columns[static_cast<std::size_t>(i)],
                               std::vector<int>{columnFillers[static_cast<std::size_t>(i - 2)]});
        }
        // Cells are filled from the first one on: with one empty cell wanted, cells 0 to 2 get a
        // filler and cell 3 stays free.
        for (int i = 0; i < 4 - c.EmptyCells; ++i)
        {
            piles.emplace_back(table.Cells[static_cast<std::size_t>(i)],
                               std::vector<int>{cellFillers[static_cast<std::size_t>(i)]});
        }
        table.Lay(piles);
    }

    // Each run starts with the queen of hearts, so this card carries the whole run whatever its
    // length.
    Card* RunBottom() const { return table.CardOf(CardNum(HEARTS, 12)); }

    // Looks for this exact pair of card and destination, because the same card may also be listed
    // for another empty column.
    bool IsListedFor(const Card* card, const Deck* destination) const
    {
        return std::any_of(table.Hints->Hints.begin(), table.Hints->Hints.end(),
                           [&](const HintElement& hint)
                           { return hint.HintCard == card && hint.DestinationDeck == destination; });
    }
};

TEST_P(SuperMoveLimitTest, DropsTapsAndHintsMoveARunOnlyWithinTheLimit)
{
    const LimitCase c = GetParam();
    Deck* destination = table.Columns[1];
    // One card is enough here: the limit depends on the empty piles and the destination, not on
    // the length of the run.
    LayRun(1);
    ASSERT_EQ(destination->HasCards(), !c.EmptyDestination);
    EXPECT_EQ(table.Logic->GetSuperMovesAmount(*destination), c.Limit);

    // Tries both sides of the border. A single card is tried only when the limit is 1, which means
    // no free cell is empty, so the tap cannot send it to a cell instead.
    for (int cards : {c.Limit, c.Limit + 1})
    {
        // A limit of 20 skips both lengths and leaves just the number checked above; a limit of 12
        // skips only the 13.
        if (cards > LONGEST_RUN)
        {
            continue;
        }
        const bool allowed = cards <= c.Limit;
        SCOPED_TRACE(std::to_string(cards) + " cards");
        LayRun(cards);
        EXPECT_EQ(IsListedFor(RunBottom(), destination), allowed) << "hint";

        table.DropOn(RunBottom(), destination);
        EXPECT_EQ(RunBottom()->Deck() == destination, allowed) << "drop";

        // Laid again because an allowed drop has already moved the run.
        LayRun(cards);
        table.Hints->HintAndSetByClick(RunBottom());
        // The tap only starts a flight, so the pile of the card is read after the landing.
        ASSERT_TRUE(table.RunFlight());
        EXPECT_EQ(RunBottom()->Deck() == destination, allowed) << "tap";
        // The whole run must arrive: three cards onto the king make four, into an empty column
        // three. After a refusal the destination keeps its one king or stays empty.
        EXPECT_EQ(table.Numbers(destination).size(),
                  allowed ? static_cast<std::size_t>(cards + (c.EmptyDestination ? 0 : 1))
                          : (c.EmptyDestination ? 0u : 1u));
    }
}

// The same table can give two limits: two cells and two columns empty allow 3 x 4 = 12 cards onto
// a column with cards, but 3 x 2 = 6 into one of the empty columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuperMoveLimitTest,
    ::testing::Values(
        // Onto a column with cards: (F + 1) x 2^E.
        LimitCase{0, 0, false, 1}, LimitCase{0, 1, false, 2}, LimitCase{0, 2, false, 4}, LimitCase{1, 0, false, 2},
        LimitCase{1, 1, false, 4}, LimitCase{1, 2, false, 8}, LimitCase{2, 0, false, 3}, LimitCase{2, 1, false, 6},
        LimitCase{2, 2, false, 12}, LimitCase{4, 0, false, 5}, LimitCase{4, 1, false, 10}, LimitCase{4, 2, false, 20},
        // Into an empty column, which does not count as a place to park cards: (F + 1) x 2^(E - 1).
        LimitCase{0, 1, true, 1}, LimitCase{0, 2, true, 2}, LimitCase{1, 1, true, 2}, LimitCase{1, 2, true, 4},
        LimitCase{2, 1, true, 3}, LimitCase{2, 2, true, 6}, LimitCase{4, 1, true, 5}, LimitCase{4, 2, true, 10}));

// The limit is (0 + 1) x 2^0 = 1 here, so one card still moves although there is nowhere to park
// another.
TEST_F(FreecellRulesTest, ATopCardMovesIntoTheOnlyEmptyColumnWithoutFreeCells)
{
    const std::vector<int> run = {CardNum(SPADES, 9), CardNum(HEARTS, 8), CardNum(CLUBS, 7)};
    LayOut(Columns(run, 1), 4);
    table.DropOn(table.CardOf(CardNum(CLUBS, 7)), table.Columns[7]);

    EXPECT_EQ(table.Numbers(table.Columns[7]), (std::vector<int>{CardNum(CLUBS, 7)}));
    EXPECT_EQ(table.Numbers(table.Columns[0]), (std::vector<int>{CardNum(SPADES, 9), CardNum(HEARTS, 8)}));
    EXPECT_EQ(table.Sounds(), (std::vector<Sound>{Sound::Move}));
    EXPECT_EQ(table.Game->StepCount(), 1);
}

// The same table as for the single card, but three cards exceed the limit of 1. A refusal must
// leave no snapshot, or the next undo would take back a move that never happened.
TEST_F(FreecellRulesTest, ARunOfThreeIntoTheOnlyEmptyColumnWithoutFreeCellsIsRefusedWithTheErrorSound)
{
    const std::vector<int> run = {CardNum(SPADES, 9), CardNum(HEARTS, 8), CardNum(CLUBS, 7)};
    LayOut(Columns(run, 1), 4);
    const TableSignature before = table.Signature();
    table.DropOn(table.CardOf(CardNum(SPADES, 9)), table.Columns[7]);

    EXPECT_EQ(table.Signature(), before);
    EXPECT_EQ(table.Sounds(), (std::vector<Sound>{Sound::Error}));
    EXPECT_TRUE(table.Undo->StatesData().States.empty());
}

TEST_F(FreecellRulesTest, ARunDroppedOnAFoundationIsRefused)
{
    // 2♠ with A♥ on it is a proper run, and 2♠ would follow A♠, but only a top card may go up.
    LayOut(Columns({CardNum(SPADES, 2), CardNum(HEARTS, 1)}, 0), 0, {{CardNum(SPADES, 1)}});
    const TableSignature before = table.Signature();
    table.DropOn(table.CardOf(CardNum(SPADES, 2)), table.Foundations[0]);

    EXPECT_EQ(table.Signature(), before);
    EXPECT_EQ(table.Sounds(), (std::vector<Sound>{Sound::Error}));
}

TEST_F(FreecellRulesTest, ASingleAceGoesToAnEmptyFoundationForTenPointsWithTheFoundationSound)
{
    LayOut(Columns({CardNum(CLUBS, 5), CardNum(DIAMONDS, 1)}, 0), 0);
    // Foundation 2 is used while 0 and 1 are empty too: a suit has no fixed place.
    table.DropOn(table.CardOf(CardNum(DIAMONDS, 1)), table.Foundations[2]);

    EXPECT_EQ(table.Numbers(table.Foundations[2]), (std::vector<int>{CardNum(DIAMONDS, 1)}));
    EXPECT_EQ(table.Game->ScoreCount(), 10);
    EXPECT_EQ(table.Sounds(), (std::vector<Sound>{Sound::MoveToAce}));
    EXPECT_FALSE(table.CardOf(CardNum(DIAMONDS, 1))->IsDraggable);
    // The rank gap between five and ace blocked the five; with the ace gone it is the top card and
    // free to move.
    EXPECT_TRUE(table.CardOf(CardNum(CLUBS, 5))->IsDraggable);
}

TEST_F(FreecellRulesTest, AFoundationBuildsUpBySuitOnly)
{
    LayOut(Columns({CardNum(HEARTS, 2)}, 0), 0, {{CardNum(DIAMONDS, 1)}, {CardNum(HEARTS, 1)}});
    Card* two = table.CardOf(CardNum(HEARTS, 2));
    // Diamonds and hearts share a colour, so this refusal shows that the suit decides.
    EXPECT_FALSE(table.Foundations[0]->AcceptCard(two));
    EXPECT_TRUE(table.Foundations[1]->AcceptCard(two));
    EXPECT_FALSE(table.Foundations[2]->AcceptCard(two)) << "an empty foundation takes only an ace";
}

TEST_F(FreecellRulesTest, ATopCardGoesToAFreeCellWithoutScoreOrSound)
{
    LayOut(Columns({CardNum(CLUBS, 5), CardNum(DIAMONDS, 4)}, 0), 0);
    table.DropOn(table.CardOf(CardNum(DIAMONDS, 4)), table.Cells[1]);

    EXPECT_EQ(table.Numbers(table.Cells[1]), (std::vector<int>{CardNum(DIAMONDS, 4)}));
    EXPECT_EQ(table.Game->ScoreCount(), 0);
    EXPECT_TRUE(table.Sounds().empty());
    // A move to a cell brings no points and no sound, yet it counts as a step and can be undone.
    EXPECT_EQ(table.Game->StepCount(), 1);
    EXPECT_EQ(table.Undo->StatesData().States.size(), 1u);
    EXPECT_TRUE(table.CardOf(CardNum(DIAMONDS, 4))->IsDraggable);
}

TEST_F(FreecellRulesTest, ACardWithOthersOnItCannotGoToAFreeCell)
{
    LayOut(Columns({CardNum(CLUBS, 5), CardNum(DIAMONDS, 4)}, 0), 0);
    const TableSignature before = table.Signature();
    // The two cards are a proper run and four cells are empty, so only the rule of one card per
    // cell can refuse this.
    table.DropOn(table.CardOf(CardNum(CLUBS, 5)), table.Cells[0]);

    EXPECT_EQ(table.Signature(), before);
    EXPECT_EQ(table.Sounds(), (std::vector<Sound>{Sound::Error}));
}

TEST_F(FreecellRulesTest, AnOccupiedFreeCellRefusesAndAColumnNeedsTheOtherColourOneRankHigher)
{
    // Columns 4 to 7 stay empty and cell 0 holds a filler. Beside the fitting red six, the black
    // six fails by colour and the red seven by rank.
    LayOut({{CardNum(CLUBS, 5)}, {CardNum(HEARTS, 6)}, {CardNum(SPADES, 6)}, {CardNum(HEARTS, 7)}}, 1);
    Card* five = table.CardOf(CardNum(CLUBS, 5));
    EXPECT_FALSE(table.Cells[0]->AcceptCard(five));
    EXPECT_TRUE(table.Cells[1]->AcceptCard(five));
    EXPECT_TRUE(table.Columns[1]->AcceptCard(five));
    EXPECT_FALSE(table.Columns[2]->AcceptCard(five));
    EXPECT_FALSE(table.Columns[3]->AcceptCard(five));
    EXPECT_TRUE(table.Columns[5]->AcceptCard(five)) << "an empty column takes any card";
}

struct ChainCase
{
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    std::vector<int> Column;
    // One entry for each card of Column, bottom card first; both lists must have the same length,
    // as one index reads both.
    std::vector<bool> Draggable;

    friend void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.Name; }
};

class ColourChainTest : public FreecellRulesTest, public ::testing::WithParamInterface<ChainCase>
{
};

// The chain is followed down from the top card, and the first wrong colour or rank ends it for all
// cards below.
TEST_P(ColourChainTest, OnlyTheCardsOfTheTopColourChainAreDraggableAndTheOthersAreDimmed)
{
    const ChainCase c = GetParam();
    LayOut({c.Column}, 0);
    for (std::size_t i = 0; i < c.Column.size(); ++i)
    {
        const Card* card = table.Columns[0]->CardsArray[i];
        EXPECT_EQ(card->IsDraggable, c.Draggable[i]) << "card " << i;
        EXPECT_EQ(card->BackgroundImage->GetColor(),
                  c.Draggable[i] ? table.Logic->DraggableColor : table.Logic->NondraggableColor)
            << "card " << i;
    }
}

// In the last case the red ten and the black nine fit each other, but the break between the nine
// and the eight above them keeps both from moving.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourChainTest,
    ::testing::Values(
        ChainCase{
            "AlternatingColours", {CardNum(SPADES, 9), CardNum(HEARTS, 8), CardNum(CLUBS, 7)}, {true, true, true}},
        ChainCase{
            "SameColourBreaks", {CardNum(SPADES, 9), CardNum(SPADES, 8), CardNum(HEARTS, 7)}, {false, true, true}},
        ChainCase{"RankGapBreaks", {CardNum(HEARTS, 9), CardNum(SPADES, 7), CardNum(HEARTS, 6)}, {false, true, true}},
        ChainCase{"BreakBelowABreak",
                  {CardNum(HEARTS, 10), CardNum(SPADES, 9), CardNum(CLUBS, 8), CardNum(HEARTS, 7)},
                  {false, false, true, true}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.Name); });

TEST_F(FreecellRulesTest, WithHighlightingOffNoCardIsDimmed)
{
    // Only the dimming is switched off: the nine under another spade still cannot be dragged, but
    // it keeps the normal colour.
    table.Logic->SetHighlightDraggable(false);
    LayOut({{CardNum(SPADES, 9), CardNum(SPADES, 8)}}, 0);
    EXPECT_FALSE(table.Columns[0]->CardsArray[0]->IsDraggable);
    EXPECT_EQ(table.Columns[0]->CardsArray[0]->BackgroundImage->GetColor(), table.Logic->DraggableColor);
}

TEST_F(FreecellRulesTest, ADraggedRunIsTakenWhenItFitsTheLimit)
{
    // Limit 5 with four empty cells: a run of five moves onto the black 10.
    const std::vector<int> run = {CardNum(HEARTS, 9), CardNum(SPADES, 8), CardNum(DIAMONDS, 7), CardNum(CLUBS, 6),
                                  CardNum(HEARTS, 5)};
    std::vector<std::vector<int>> columns = Columns(run, 0);
    // Replaces the filler king in column 1 with a ten the run can go onto. No column is empty, so
    // the limit stays at 5 x 1, and the ten plus five cards make six.
    columns[1] = {CardNum(CLUBS, 10)};
    LayOut(columns, 0);
    table.DropOn(table.CardOf(CardNum(HEARTS, 9)), table.Columns[1]);
    EXPECT_EQ(table.Columns[1]->CardsCount(), 6);
    EXPECT_FALSE(table.Columns[0]->HasCards());
}

class FreecellPileOrderTest : public ::testing::TestWithParam<FreecellAmountType>
{
protected:
    PrefsScope prefs;
};

TEST_P(FreecellPileOrderTest, OnlyTheCellsInPlayArePilesAndShown)
{
    // The value of the enum is the number of cells itself; the pile counts below rely on that.
    const int inPlay = static_cast<int>(GetParam());
    FreecellTableFixture table(GetParam());
    table.Deal(5);

    // Foundations are numbered 0 to 3, columns 4 to 11 and cells from 12 on, so changing the count
    // of cells leaves the other numbers as they are.
    ASSERT_EQ(static_cast<int>(table.Logic->AllDeckArray.size()), 12 + inPlay);
    for (int i = 0; i < 4; ++i)
    {
        const Deck* cell = table.Cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(cell->Owner()->ActiveSelf(), i < inPlay) << "cell " << i;
        const bool listed = std::find(table.Logic->AllDeckArray.begin(), table.Logic->AllDeckArray.end(), cell) !=
                            table.Logic->AllDeckArray.end();
        EXPECT_EQ(listed, i < inPlay) << "cell " << i;
        if (i < inPlay)
        {
            EXPECT_EQ(cell->DeckNum, 12 + i);
            EXPECT_EQ(cell->Type, DeckType::DECK_TYPE_FREECELL);
        }
    }
    EXPECT_EQ(table.Foundations[3]->DeckNum, 3);
    EXPECT_EQ(table.Columns[0]->DeckNum, 4);
    // The stock exists on the table but is not one of the piles in play.
    EXPECT_EQ(std::count(table.Logic->AllDeckArray.begin(), table.Logic->AllDeckArray.end(), table.Stock), 0);
    // Only the cells in play count for the limit; the deal leaves no column empty.
    EXPECT_EQ(table.Logic->GetSuperMovesAmount(*table.Columns[0]), inPlay + 1);
}

// The generator names the tests after the count, as in 4Cells, instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Amounts, FreecellPileOrderTest,
                         ::testing::Values(FreecellAmountType::OneFreeCell, FreecellAmountType::TwoFreeCell,
                                           FreecellAmountType::FourFreeCell),
                         [](const ::testing::TestParamInfo<FreecellAmountType>& info)
                         { return std::to_string(static_cast<int>(info.param)) + "Cells"; });

TEST(FreecellOneCellTest, TheHiddenCellsTakeNoDrop)
{
    PrefsScope prefs;
    FreecellTableFixture table(FreecellAmountType::OneFreeCell);
    table.Lay({{table.Columns[0], {CardNum(CLUBS, 5), CardNum(DIAMONDS, 4)}}});
    // The fixture still holds all four cells, so a drop can be aimed at one that is out of play;
    // the card has to stay in its column.
    table.DropOn(table.CardOf(CardNum(DIAMONDS, 4)), table.Cells[2]);
    EXPECT_TRUE(table.Cells[2]->CardsArray.empty());
    EXPECT_EQ(table.Columns[0]->CardsCount(), 2);
}

} // namespace
