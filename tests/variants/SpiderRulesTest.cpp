/*
 * Checks the Spider rules: how card numbers map to suits, how the table is dealt, when a row may
 * be dealt, when a run leaves its column, what may be lifted and dropped, and how columns and
 * stock are laid out. The tests lay positions or deal from a fixed seed, act through the fixture,
 * and read back piles, score, sounds and positions. Card numbers are built by small helpers,
 * because the same number means another suit when the suit count changes. A pile is listed from
 * bottom to top, followed by the number of face-down cards at its bottom.
 */
#include "support/SpiderTableFixture.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <set>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::SpiderSuitsType;
using Sound = AudioController::AudioType;

// Four-suit numbers: the first deck 0..51, the second 52..103 with the same suits and ranks.
constexpr int Four(int suit, int rank, int deck = 0)
{
    // The ace of spades of the second deck is 52 + 0 = 52.
    return deck * 52 + CardNum(suit, rank);
}

// Two-suit numbers: spades are the even suit groups, hearts the odd ones; `copy` picks one of the four groups.
constexpr int Two(int suit, int rank, int copy = 0)
{
    // With spades as 0 and hearts as 1, the king of hearts in copy 3 is (3 * 2 + 1) * 13 + 12 =
    // 103.
    return (copy * 2 + suit) * 13 + rank - 1;
}

// Builds the run in column order, king at the bottom. A lowest rank of 2 gives twelve cards, so
// that one ace completes the run.
std::vector<int> SpadeRunFromKing(int lowestRank, int deck = 0)
{
    std::vector<int> run;
    for (int rank = 13; rank >= lowestRank; --rank)
    {
        run.push_back(Four(SPADES, rank, deck));
    }
    return run;
}

// A card number with the suit count in play and the suit, rank and colour expected from it.
struct EncodingCase
{
    SpiderSuitsType Suits;
    int Number;
    int Suit;
    int Rank;
    int Color;

    friend void PrintTo(const EncodingCase& c, std::ostream* os)
    {
        *os << static_cast<int>(c.Suits) << " suits, card " << c.Number;
    }
};

class SpiderEncodingTest : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(SpiderEncodingTest, ACardTakesItsSuitFromTheSuitCountInPlay)
{
    const EncodingCase& c = GetParam();
    SpiderTableFixture table(c.Suits);
    // Any card of the table will do, since InitWithNumber gives it a new identity; the suit count
    // comes from the table it belongs to.
    Card* card = table.Cards[0];
    card->InitWithNumber(c.Number);
    EXPECT_EQ(card->CardType, c.Suit);
    EXPECT_EQ(card->Number, c.Rank);
    EXPECT_EQ(card->CardColor, c.Color);
    EXPECT_EQ(card->CardNumber, c.Number);
    // A newly numbered card is face down until something turns it up.
    EXPECT_EQ(card->CardStatus, 0);
}

// The number divided by 13 gives a group, and the group modulo the suit count gives the suit. For
// 103 the group is 7, so the suit is 3 with four suits, 1 with two and 0 with one; the remainder
// 12 makes it a king each time. Odd suits have colour 1, even ones colour 0.
INSTANTIATE_TEST_SUITE_P(Numbers, SpiderEncodingTest,
                         ::testing::Values(EncodingCase{SpiderSuitsType::TwoSuits, 65, 1, 1, 1},
                                           EncodingCase{SpiderSuitsType::TwoSuits, 26, 0, 1, 0},
                                           EncodingCase{SpiderSuitsType::TwoSuits, 103, 1, 13, 1},
                                           EncodingCase{SpiderSuitsType::FourSuits, 65, 1, 1, 1},
                                           EncodingCase{SpiderSuitsType::FourSuits, 90, 2, 13, 0},
                                           EncodingCase{SpiderSuitsType::FourSuits, 103, 3, 13, 1},
                                           EncodingCase{SpiderSuitsType::OneSuit, 65, 0, 1, 0},
                                           EncodingCase{SpiderSuitsType::OneSuit, 103, 0, 13, 0}));

TEST(SpiderRulesTest, ChoosingTheSuitCountInPlayAgainTakesBackAnEarlierChoice)
{
    SpiderTableFixture table;
    auto* group = Platform::GameObject::Create("SuitToggles")->AddComponent<Platform::ToggleGroup>();
    for (Platform::Toggle* toggle : {table.OneSuitToggle, table.TwoSuitsToggle, table.FourSuitsToggle})
    {
        toggle->SetGroup(group);
    }
    table.Logic->InitSuitsToggles();
    const auto inPlay = table.Logic->CurrentSpiderSuitsType;
    // The other choice must differ from the suit count in play, or taking it back would show
    // nothing. It is derived from the current value, so the test does not depend on the fixture's
    // default.
    Platform::Toggle* other =
        inPlay == Kerrowan::Model::Enum::SpiderSuitsType::OneSuit ? table.TwoSuitsToggle : table.OneSuitToggle;
    Platform::Toggle* current = inPlay == Kerrowan::Model::Enum::SpiderSuitsType::OneSuit    ? table.OneSuitToggle
                                : inPlay == Kerrowan::Model::Enum::SpiderSuitsType::TwoSuits ? table.TwoSuitsToggle
                                                                                             : table.FourSuitsToggle;
    other->Press();
    current->Press();
    EXPECT_TRUE(current->IsOn());
    EXPECT_EQ(table.Logic->TempSuitsType(), inPlay);
}

TEST(SpiderRulesTest, WithOneSuitEveryDealtCardIsABlackSpade)
{
    SpiderTableFixture table(SpiderSuitsType::OneSuit);
    table.Deal(3);
    // Looks at every card object, not only the face-up ones, since a wrong suit in the stock would
    // surface only after later deals.
    for (const Card* card : table.Cards)
    {
        EXPECT_EQ(card->CardType, 0);
        EXPECT_EQ(card->CardColor, 0);
    }
}

TEST(SpiderRulesTest, TheDealPutsSixOrFiveCardsInEachColumnAndFiftyInTheStock)
{
    SpiderTableFixture table;
    table.Deal(7);
    // Four columns of six and six of five make 54 cards, which with the 50 in the stock are the
    // two full decks.
    const std::vector<int> expected{6, 6, 6, 6, 5, 5, 5, 5, 5, 5};
    for (std::size_t i = 0; i < table.Columns.size(); ++i)
    {
        const Deck* column = table.Columns[i];
        ASSERT_EQ(column->CardsCount(), expected[i]) << "column " << i;
        for (const Card* card : column->CardsArray)
        {
            const bool top = card == column->GetTopCard();
            EXPECT_EQ(card->CardStatus, top ? 1 : 0);
            EXPECT_EQ(card->IsDraggable, top);
        }
    }
    EXPECT_EQ(table.Stock->CardsCount(), 50);
    EXPECT_EQ(table.TableFault(), "");
    std::vector<int> deckNums;
    for (const Deck* deck : table.Logic->AllDeckArray)
    {
        deckNums.push_back(deck->DeckNum);
    }
    // The columns are numbered 8 to 17 and the stock follows them as 18, so the numbers 0 to 18
    // account for the 19 piles.
    EXPECT_EQ(table.Logic->AllDeckArray.size(), 19u);
    EXPECT_EQ(table.Stock->DeckNum, 18);
    EXPECT_EQ(table.Columns[0]->DeckNum, 8);
}

TEST(SpiderRulesTest, ARowIsRefusedWhileAColumnIsEmptyAndDealtOnceItIsFilled)
{
    SpiderTableFixture table;
    std::vector<std::pair<Deck*, Pile>> piles;
    for (int i = 0; i < 10; ++i)
    {
        // Column 3 is left out, and this single gap is what blocks the row.
        if (i != 3)
        {
            piles.push_back({table.Columns[static_cast<std::size_t>(i)], {{Four(CLUBS, i + 1)}, 0}});
        }
    }
    // A second card on column 0 can later fill column 3 without opening a new gap.
    piles[0].second.Cards.push_back(Four(HEARTS, 9));
    table.Lay(piles);
    const int stockBefore = table.Stock->CardsCount();

    table.TapStock();
    EXPECT_EQ(table.Sounds().back(), Sound::Error);
    EXPECT_EQ(table.Stock->CardsCount(), stockBefore);
    // The refused tap must leave neither a snapshot nor a step behind.
    EXPECT_TRUE(table.Undo->StatesData().States.empty());
    EXPECT_EQ(table.Game->StepCount(), 0);

    table.DropOn(table.CardOf(Four(HEARTS, 9)), table.Columns[3]);
    ASSERT_EQ(table.Columns[3]->CardsCount(), 1);
    table.TapStock();
    EXPECT_EQ(table.Stock->CardsCount(), stockBefore - 10);
    for (const Deck* column : table.Columns)
    {
        // After the drop every column held one card, and the row adds one to each.
        EXPECT_EQ(column->CardsCount(), 2);
        EXPECT_EQ(column->GetTopCard()->CardStatus, 1);
    }
    EXPECT_EQ(table.Undo->StatesData().States.size(), 2u);
    EXPECT_EQ(table.Game->StepCount(), 2);
    EXPECT_EQ(table.Game->ScoreCount(), 10); // the drop; the row scores nothing
    EXPECT_EQ(table.TableFault(), "");
}

TEST(SpiderRulesTest, ARunCompletedByADropLeavesItsColumnAndScoresTenMore)
{
    SpiderTableFixture table;
    // The four lies face down under the run, so the test also sees a card being uncovered when the
    // run leaves.
    std::vector<int> column0{Four(DIAMONDS, 4)};
    const std::vector<int> run = SpadeRunFromKing(2);
    column0.insert(column0.end(), run.begin(), run.end());
    table.Lay({{table.Columns[0], {column0, 1}}, {table.Columns[1], {{Four(HEARTS, 6), Four(SPADES, 1, 1)}, 1}}});

    // This ace comes from the second deck: a run needs one suit, not one deck.
    table.DropOn(table.CardOf(Four(SPADES, 1, 1)), table.Columns[0]);

    ASSERT_EQ(table.Foundations[0]->CardsCount(), 13);
    for (int i = 0; i < 13; ++i)
    {
        const Card* card = table.Foundations[0]->CardsArray[static_cast<std::size_t>(i)];
        EXPECT_EQ(card->Number, i + 1); // ace lowest, king on top
        EXPECT_EQ(card->CardStatus, 1);
        EXPECT_FALSE(card->IsDraggable);
    }
    ASSERT_EQ(table.Columns[0]->CardsCount(), 1);
    EXPECT_EQ(table.Columns[0]->GetTopCard()->CardStatus, 1); // uncovered and turned up
    EXPECT_TRUE(table.Columns[0]->GetTopCard()->IsDraggable);
    EXPECT_EQ(table.Columns[1]->GetTopCard()->CardStatus, 1);
    // Ten for the drop and ten for the completed run.
    EXPECT_EQ(table.Game->ScoreCount(), 20);
    // The run is collected while the drop is still being handled, so its sound comes before that
    // of the move.
    EXPECT_EQ(table.Sounds(), (std::vector<Sound>{Sound::MoveToAce, Sound::Move}));
    // Drop and collected run share one snapshot, so a single undo covers both.
    EXPECT_EQ(table.Undo->StatesData().States.size(), 1u);
    EXPECT_EQ(table.TableFault(), "");
}

TEST(SpiderRulesTest, ARunCompletedByADealtRowLeavesItsColumn)
{
    SpiderTableFixture table;
    std::vector<std::pair<Deck*, Pile>> piles{{table.Columns[0], {SpadeRunFromKing(2), 0}}};
    // The other columns need a card each, because a row is refused while any column is empty.
    // Single hearts cannot complete a run of their own.
    for (int i = 1; i < 10; ++i)
    {
        piles.push_back({table.Columns[static_cast<std::size_t>(i)], {{Four(HEARTS, i)}, 0}});
    }
    // The stock's top card goes to the first column.
    piles.push_back({table.Stock, {{Four(CLUBS, 5), Four(SPADES, 1, 1)}, 2}});
    table.Lay(piles);

    table.TapStock();

    EXPECT_EQ(table.Foundations[0]->CardsCount(), 13);
    EXPECT_FALSE(table.Columns[0]->HasCards());
    // The run scores its ten here too, while dealing the row adds nothing.
    EXPECT_EQ(table.Game->ScoreCount(), 10);
    EXPECT_EQ(table.TableFault(), "");
}

TEST(SpiderRulesTest, AKingToAceSequenceOfMixedSuitsStaysInItsColumn)
{
    SpiderTableFixture table(SpiderSuitsType::TwoSuits);
    std::vector<int> column0;
    for (int rank = 13; rank >= 2; --rank)
    {
        // Even ranks become spades and odd ones hearts, so the ranks fall without a gap but
        // neighbouring suits never match.
        column0.push_back(Two(rank % 2 == 0 ? SPADES : HEARTS, rank));
    }
    table.Lay({{table.Columns[0], {column0, 0}}, {table.Columns[1], {{Two(SPADES, 1, 1)}, 0}}});

    table.DropOn(table.CardOf(Two(SPADES, 1, 1)), table.Columns[0]);

    EXPECT_EQ(table.Columns[0]->CardsCount(), 13);
    EXPECT_FALSE(table.Foundations[0]->HasCards());
    // The drop itself is legal and scores ten. A second ten would mean that the mixed sequence had
    // been taken for a run.
    EXPECT_EQ(table.Game->ScoreCount(), 10);
    EXPECT_TRUE(table.Columns[0]->GetCompletedDeck().empty());
}

// The x of each distinct visible back, right to left.
std::vector<float> VisibleBackColumns(const SpiderTableFixture& table)
{
    // The set keeps one entry per x and sorts from largest to smallest. Backs count as one only if
    // their x is exactly equal, so cards of the same deal must share the very same position.
    std::set<float, std::greater<>> xs;
    for (const Card* card : table.Stock->CardsArray)
    {
        // Stock cards whose object is inactive are not drawn and do not count.
        if (card->Owner()->ActiveSelf())
        {
            EXPECT_EQ(card->CardStatus, 0);
            xs.insert(card->Transform().Position().x);
        }
    }
    return {xs.begin(), xs.end()};
}

TEST(SpiderRulesTest, TheStockShowsOneBackPerRemainingDealEachOneStepFurtherLeft)
{
    SpiderTableFixture table;
    table.Deal(11);
    const float step = table.Logic->DeckWidth() / 3;
    const float x = table.Stock->Transform().Position().x;

    std::vector<float> backs = VisibleBackColumns(table);
    // Fifty cards in rows of ten make five deals. The check is fatal so that a wrong count ends
    // the test before the positions are compared.
    ASSERT_EQ(backs.size(), 5u);
    for (std::size_t i = 0; i < backs.size(); ++i)
    {
        EXPECT_FLOAT_EQ(backs[i], x - step * static_cast<float>(i));
    }
    table.TapStock();
    // One tap uses up one deal, so one back disappears.
    EXPECT_EQ(VisibleBackColumns(table).size(), 4u);
}

TEST(SpiderRulesTest, ARedSevenDropsOnABlackEightButOnlyTheSevenCanBeLiftedAfterwards)
{
    SpiderTableFixture table;
    table.Lay({{table.Columns[0], {{Four(SPADES, 8)}, 0}}, {table.Columns[1], {{Four(CLUBS, 2), Four(HEARTS, 7)}, 1}}});
    Card* eight = table.CardOf(Four(SPADES, 8));
    Card* seven = table.CardOf(Four(HEARTS, 7));

    // A drop asks only for the next lower rank, so suit and colour may differ. Lifting several
    // cards asks for the same suit, which is why the eight is stuck under the seven.
    table.DropOn(seven, table.Columns[0]);

    ASSERT_EQ(seven->Deck(), table.Columns[0]);
    EXPECT_TRUE(seven->IsDraggable);
    EXPECT_FALSE(eight->IsDraggable);
    EXPECT_EQ(eight->BackgroundImage->GetColor(), table.Logic->NondraggableColor);
    EXPECT_EQ(seven->BackgroundImage->GetColor(), table.Logic->DraggableColor);

    table.Logic->SetHighlightDraggable(false);
    // The colours are repainted by this call. With highlighting off, the eight gets the normal
    // colour although it still cannot be lifted.
    table.Columns[0]->UpdateBackgroundColor();
    EXPECT_EQ(eight->BackgroundImage->GetColor(), table.Logic->DraggableColor);
}

TEST(SpiderRulesTest, WithOneSuitEveryDescendingSequenceCanBeLiftedWhole)
{
    SpiderTableFixture table(SpiderSuitsType::OneSuit);
    // The helper's hearts and diamonds are all spades when one suit is in play, so these three
    // cards form a single-suit sequence.
    table.Lay({{table.Columns[0], {{Four(SPADES, 9)}, 0}},
               {table.Columns[1], {{Four(HEARTS, 8)}, 0}},
               {table.Columns[2], {{Four(DIAMONDS, 7)}, 0}}});
    table.DropOn(table.CardOf(Four(HEARTS, 8)), table.Columns[0]);
    table.DropOn(table.CardOf(Four(DIAMONDS, 7)), table.Columns[0]);
    ASSERT_EQ(table.Columns[0]->CardsCount(), 3);
    for (const Card* card : table.Columns[0]->CardsArray)
    {
        EXPECT_TRUE(card->IsDraggable);
    }
}

TEST(SpiderRulesTest, OnlyAColumnTakesADropAndAnEmptyColumnTakesAnyCard)
{
    SpiderTableFixture table;
    table.Lay({{table.Columns[0], {{Four(CLUBS, 5)}, 0}}, {table.Columns[1], {{Four(HEARTS, 4)}, 0}}});
    Card* four = table.CardOf(Four(HEARTS, 4));
    EXPECT_TRUE(table.Columns[0]->AcceptCard(four));
    EXPECT_TRUE(table.Columns[5]->AcceptCard(four));
    // A five does not fit on a five; a column wants the rank directly below its top card.
    EXPECT_FALSE(table.Columns[0]->AcceptCard(table.CardOf(Four(CLUBS, 5))));
    // Foundations take no drops from the player at all; they are filled only by completed runs.
    EXPECT_FALSE(table.Foundations[0]->AcceptCard(four));
    EXPECT_FALSE(table.Stock->AcceptCard(four));

    table.DropOn(four, table.Foundations[0]);
    // A refused drop returns the card to the column it came from and is heard as an error.
    EXPECT_EQ(four->Deck(), table.Columns[1]);
    EXPECT_EQ(table.Sounds().back(), Sound::Error);
}

// A column's count of open and closed steps with the height available, and the step sizes expected
// to come out.
struct FitCase
{
    const char* Name;
    int Opened;
    int Closed;
    float Available;
    float ExpectedOpened;
    float ExpectedClosed;

    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.Name; }
};

class SpiderColumnFitTest : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(SpiderColumnFitTest, AColumnGivesUpClosedStepsFirstThenOpenStepsThenBoth)
{
    const FitCase& c = GetParam();
    // The usual steps are 40 open and 20 closed, and the floors are 28 and 7. Space is saved in
    // stages: closed steps shrink to their floor, then open steps to theirs, and only then do both
    // go below.
    const SpiderDeck::Spacing spacing = SpiderDeck::FitSpacing({40, 20}, c.Opened, c.Closed, c.Available, {28, 7});
    EXPECT_FLOAT_EQ(spacing.Opened, c.ExpectedOpened);
    EXPECT_FLOAT_EQ(spacing.Closed, c.ExpectedClosed);
    // Whatever stage applies, the steps together must fit the height. A negative height counts as
    // zero, and the small margin allows for float rounding.
    EXPECT_LE(spacing.Opened * static_cast<float>(c.Opened) + spacing.Closed * static_cast<float>(c.Closed),
              std::max(c.Available, 0.0f) + 1e-3f);
}

// With ten open and five closed steps, 450 leaves 50 for the closed ones, 10 each. At 335 the
// closed ones take 35 at their floor and the open ones share 300. At 157.5, half of the 315 that
// both floors need, each floor is halved to 14 and 3.5.
INSTANTIATE_TEST_SUITE_P(Cases, SpiderColumnFitTest,
                         ::testing::Values(FitCase{"FitsAsItIs", 10, 5, 500, 40, 20},
                                           FitCase{"ClosedStepsShrink", 10, 5, 450, 40, 10},
                                           FitCase{"OpenStepsShrinkOnceClosedStepsAreAtTheirFloor", 10, 5, 335, 30, 7},
                                           FitCase{"BothShrinkBelowTheirFloors", 10, 5, 157.5f, 14, 3.5f},
                                           FitCase{"NoRoomAtAllStacksTheCards", 10, 5, -20, 0, 0}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.Name); });

TEST(SpiderRulesTest, ALongColumnTightensToKeepItsTopCardAboveTheTableBottomAndStillTakesDrops)
{
    SpiderTableFixture table;
    Platform::GameObject* area = Platform::GameObject::Create("TableArea");
    area->Transform().Place({0, 0}, {0, 0}, {0, 1050}, {1080, 800}); // lower edge at y = 1050
    for (SpiderDeck* column : table.Columns)
    {
        // Set before the piles are laid, so that the columns are already fitted to this area when
        // their cards are placed.
        column->TableArea = &area->Transform();
    }
    std::vector<int> longColumn;
    for (int i = 0; i < 8; ++i)
    {
        // Eight face-down diamonds and twelve open spades give 20 cards, enough to force the
        // column to tighten.
        longColumn.push_back(Four(DIAMONDS, i + 1, 1));
    }
    const std::vector<int> run = SpadeRunFromKing(2);
    longColumn.insert(longColumn.end(), run.begin(), run.end());
    table.Lay({{table.Columns[0], {longColumn, 8}},
               {table.Columns[1], {{Four(CLUBS, 9), Four(HEARTS, 8)}, 1}},
               {table.Columns[2], {{Four(SPADES, 1, 1)}, 0}}});

    const float height = table.Logic->DeckHeight();
    const Card* top = table.Columns[0]->GetTopCard();
    // A card's position is its centre, so half the height is subtracted to reach its lower edge.
    // The next check bounds it from above: the column should use the room it has and not shrink
    // further than needed.
    EXPECT_GE(top->Transform().Position().y - height / 2, 1050 - 1e-3f);
    EXPECT_LE(top->Transform().Position().y - height / 2, 1050 + 1);
    const float openStep = table.Columns[0]->CardsArray[9]->Transform().Position().y - top->Transform().Position().y;
    EXPECT_GE(openStep, height * 0.22f - 1e-3f); // the rank in the corner stays readable
    // A short column keeps the usual steps.
    const auto& shortColumn = table.Columns[1]->CardsArray;
    // The lower of the two cards is face down, so the step is half an open one.
    EXPECT_FLOAT_EQ(shortColumn[0]->Transform().Position().y - shortColumn[1]->Transform().Position().y,
                    height / 3.5f * 0.5f);

    // Dropping the missing ace shows that a tightened column still accepts cards and still
    // completes its run: 20 + 1 - 13 = 8 cards remain.
    table.DropOn(table.CardOf(Four(SPADES, 1, 1)), table.Columns[0]);
    EXPECT_EQ(table.Columns[0]->CardsCount(), 8); // the run went to a foundation
    EXPECT_EQ(table.Foundations[0]->CardsCount(), 13);
}

} // namespace
