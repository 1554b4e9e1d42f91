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
    // The queen of hearts on a face-down jack of spades in column 0; the kings of spades and clubs in columns 1
    // and 2, the queen's two destinations; column 3 empty; the others hold cards that take no part.
    void SetUp() override
    {
        Table.Lay(Resolve(Table, {{"C0", {{CardNum(SPADES, 11), CardNum(HEARTS, 12)}, 1}},
                                  {"C1", {{CardNum(SPADES, 13)}, 0}},
                                  {"C2", {{CardNum(CLUBS, 13)}, 0}},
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
    Card* Queen = Table.CardOf(CardNum(HEARTS, 12));
};

TEST_F(RotatingSelection, RepeatedTapsVisitEveryNewColumnThenReturnToTheFirstAndForget)
{
    EXPECT_EQ(Tap(Queen), Table.Columns[1]);
    EXPECT_EQ(Tap(Queen), Table.Columns[2]);
    EXPECT_EQ(Table.Hints->Selection.LeftDecks(), (std::vector<Deck*>{Table.Columns[0], Table.Columns[1]}));

    EXPECT_EQ(Tap(Queen), Table.Columns[1]);
    EXPECT_EQ(Table.Hints->Selection.LastCard(), nullptr);
    EXPECT_TRUE(Table.Hints->Selection.LeftDecks().empty());
}

TEST_F(RotatingSelection, ATapOnAnotherCardForgetsTheFirstCard)
{
    ASSERT_EQ(Tap(Queen), Table.Columns[1]);
    Card* jack = Table.CardOf(CardNum(SPADES, 11)); // turned up in column 0, fits on the queen
    ASSERT_EQ(Tap(jack), Table.Columns[1]);
    EXPECT_EQ(Table.Hints->Selection.LastCard(), jack);
    EXPECT_EQ(Table.Hints->Selection.LeftDecks(), std::vector<Deck*>{Table.Columns[0]});

    // The queen starts a memory of its own: column 0, which it left before, is forgotten.
    EXPECT_EQ(Tap(Queen), Table.Columns[2]);
    EXPECT_EQ(Table.Hints->Selection.LastCard(), Queen);
    EXPECT_EQ(Table.Hints->Selection.LeftDecks(), std::vector<Deck*>{Table.Columns[1]});
}

TEST_F(RotatingSelection, OnlyTapsAreRemembered)
{
    const auto& hints = Table.Hints->Hints;
    const int index = Table.Hints->Selection.Choose(hints, HintData(0.2f, HintType::Hint, Queen, false));
    EXPECT_EQ(hints[static_cast<std::size_t>(index)].DestinationDeck, Table.Columns[1]);
    EXPECT_EQ(Table.Hints->Selection.LastCard(), nullptr);
}

TEST_F(RotatingSelection, ACardWithoutAMoveIsNotChosen)
{
    EXPECT_EQ(Table.Hints->Selection.Choose(
                  Table.Hints->Hints, HintData(0.2f, HintType::CardClick, Table.CardOf(CardNum(SPADES, 11)), false)),
              -1);
}

} // namespace
