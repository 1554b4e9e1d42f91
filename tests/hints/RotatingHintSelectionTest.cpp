#include "HintTestHelpers.h"

#include "hints/RotatingHintSelection.h"

#include <gtest/gtest.h>

using namespace HintTestSupport;
using Kerrowan::Controller::Card;
using Kerrowan::Controller::Deck;
using Kerrowan::Controller::HintData;
using Kerrowan::Controller::HintElement;
using Kerrowan::Controller::RotatingHintSelection;
using Kerrowan::Model::Enum::HintType;

namespace
{

// Klondike moves with the rotating tap selection, as Spider and TriPeaks tap.
class RotatingKlondikeHintManager : public Kerrowan::Controller::KlondikeHintManager
{
public:
    RotatingHintSelection Selection;

protected:
    Platform::Routine HintTranslate(HintData data) override
    {
        return FlyHint(data, [this](const std::vector<HintElement>& list, const HintData& request)
                       { return Selection.Choose(list, request); });
    }
};

class RotatingSelection : public ::testing::Test
{
protected:
    // A king on a face-down queen in column 0; columns 1, 2 and 3 are empty; the others hold cards without moves.
    void SetUp() override
    {
        Table.Lay(Resolve(Table, {{"C0", {{CardNum(CLUBS, 12), CardNum(HEARTS, 13)}, 1}},
                                  {"C4", {{CardNum(SPADES, 9)}, 0}},
                                  {"C5", {{CardNum(CLUBS, 9)}, 0}},
                                  {"C6", {{CardNum(DIAMONDS, 2)}, 0}}}));
    }

    Deck* Tap(Card* card)
    {
        Table.Hints->HintAndSetByClick(card);
        EXPECT_TRUE(Table.RunFlight());
        return card->Deck();
    }

    KlondikeHintTable<RotatingKlondikeHintManager> Table;
    Card* King = Table.CardOf(CardNum(HEARTS, 13));
};

TEST_F(RotatingSelection, RepeatedTapsVisitEveryNewColumnThenReturnToTheFirstAndForget)
{
    EXPECT_EQ(Tap(King), Table.Columns[1]);
    EXPECT_EQ(Tap(King), Table.Columns[2]);
    EXPECT_EQ(Tap(King), Table.Columns[3]);
    EXPECT_EQ(Table.Hints->Selection.LeftDecks(),
              (std::vector<Deck*>{Table.Columns[0], Table.Columns[1], Table.Columns[2]}));

    EXPECT_EQ(Tap(King), Table.Columns[1]);
    EXPECT_EQ(Table.Hints->Selection.LastCard(), nullptr);
    EXPECT_TRUE(Table.Hints->Selection.LeftDecks().empty());
}

TEST_F(RotatingSelection, ATapOnAnotherCardForgetsTheFirstCard)
{
    ASSERT_EQ(Tap(King), Table.Columns[1]);
    Card* queen = Table.CardOf(CardNum(CLUBS, 12)); // turned up in column 0, fits on the king
    ASSERT_EQ(Tap(queen), Table.Columns[1]);
    EXPECT_EQ(Table.Hints->Selection.LastCard(), queen);
    EXPECT_EQ(Table.Hints->Selection.LeftDecks(), std::vector<Deck*>{Table.Columns[0]});

    // Column 0, which the king left before, is its first destination again.
    EXPECT_EQ(Tap(King), Table.Columns[0]);
}

TEST_F(RotatingSelection, OnlyTapsAreRemembered)
{
    const auto& hints = Table.Hints->Hints;
    const int index = Table.Hints->Selection.Choose(hints, HintData(0.2f, HintType::Hint, King, false));
    EXPECT_EQ(hints[static_cast<std::size_t>(index)].DestinationDeck, Table.Columns[1]);
    EXPECT_EQ(Table.Hints->Selection.LastCard(), nullptr);
}

TEST_F(RotatingSelection, ACardWithoutAMoveIsNotChosen)
{
    EXPECT_EQ(Table.Hints->Selection.Choose(
                  Table.Hints->Hints, HintData(0.2f, HintType::CardClick, Table.CardOf(CardNum(SPADES, 9)), false)),
              -1);
}

} // namespace
