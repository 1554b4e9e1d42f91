/*
 * Tests the flight of a card after a hint request. A press of the hint button only shows a move:
 * the card flies to its destination and is put back, and CurrentHintIndex steps to the next entry,
 * wrapping at the end. A tap on a card makes the move for real, or warns when there is none, and
 * either way the index returns to 0. While a flight runs, further requests are dropped.
 */
#include "HintTestHelpers.h"

#include "platform/storage/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace HintTestSupport;
using Kerrowan::Controller::AudioController;
using Kerrowan::Controller::Card;

namespace
{

class HintFlight : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Table.Lay(Resolve(Table, ThreeMoveTable()));
        // Sounds and problems are cleared after the table is laid, so that the tests see only what
        // they cause themselves.
        Table.Audio->ClearPlayedKinds();
        Platform::Debug::TakeRecentProblems();
    }

    // Presses the hint button and runs the flight; returns the last position the flying card was drawn at.
    Platform::Vector3 PressAndFly(Card* flying)
    {
        Platform::Vector3 drawn{};
        Table.HintButton->Press();
        // EXPECT is needed here because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(Table.Hints->IsHintProcess);
        // The callback overwrites the position on each call, so what remains is the last one seen
        // in flight, before the card is back at its start.
        EXPECT_TRUE(Table.RunFlight([&] { drawn = flying->Transform().Position(); }));
        return drawn;
    }

    KlondikeHintTable<> Table;
};

TEST_F(HintFlight, FourPressesShowTheThreeMovesAndWrapToTheFirst)
{
    const int expectedIndex[] = {0, 1, 2, 0};
    for (int press = 0; press < 4; ++press)
    {
        ASSERT_EQ(Table.Hints->CurrentHintIndex, expectedIndex[press]) << "press " << press;
        // Taken as a copy, so the positions compared below do not depend on the list staying
        // unchanged during the flight.
        const auto element = Table.Hints->Hints[static_cast<std::size_t>(expectedIndex[press])];
        Card* card = element.HintCard;
        card->Deck()->UpdateCardsPosition(false);
        // The flight raises the card above its siblings, so its old place in the drawing order has
        // to be restored afterwards.
        const int siblingBefore = card->Owner()->GetSiblingIndex();

        const Platform::Vector3 landed = PressAndFly(card);

        EXPECT_EQ(landed, element.ToPosition) << "press " << press;
        EXPECT_EQ(card->Transform().Position(), element.FromPosition) << "press " << press;
        EXPECT_EQ(card->Owner()->GetSiblingIndex(), siblingBefore) << "press " << press;
    }
    // Four presses over three moves leave the index at 4 mod 3, which is 1.
    EXPECT_EQ(Table.Hints->CurrentHintIndex, 1);
    EXPECT_EQ(std::count(Table.Audio->PlayedKinds().begin(), Table.Audio->PlayedKinds().end(),
                         AudioController::AudioType::Hint),
              4);
}

TEST_F(HintFlight, TheFlyingCardIsDrawnAboveTheTableAndTakesTheHintTime)
{
    Card* card = Table.Hints->Hints[0].HintCard;
    int frames = 0;
    bool onTop = true;
    Table.HintButton->Press();
    Table.RunFlight(
        [&]
        {
            ++frames;
            // The last child is drawn on top. The result is carried from frame to frame, so a
            // single frame below another card fails the test.
            onTop = onTop && card->Owner()->GetSiblingIndex() == card->Owner()->Parent()->ChildCount() - 1;
        });
    EXPECT_TRUE(onTop);
    // 0.75 s at 60 frames per second.
    EXPECT_NEAR(frames, 45, 1);
}

TEST_F(HintFlight, AMoveRestartsTheCycleAtTheFirstHint)
{
    // Moves the index off 0 first; without this the final check would pass even if the move reset
    // nothing.
    PressAndFly(Table.Hints->Hints[0].HintCard);
    ASSERT_EQ(Table.Hints->CurrentHintIndex, 1);

    Card* four = Table.CardOf(CardNum(SPADES, 4));
    Table.Hints->HintAndSetByClick(four);
    ASSERT_TRUE(Table.RunFlight());

    EXPECT_EQ(four->Deck(), Table.Columns[0]);
    EXPECT_EQ(Table.Hints->CurrentHintIndex, 0);
}

TEST_F(HintFlight, ATapTakesTheFirstListedDestinationAndMakesTheMove)
{
    Card* five = Table.CardOf(CardNum(HEARTS, 5));
    Table.Hints->HintAndSetByClick(five);
    ASSERT_TRUE(Table.RunFlight());

    EXPECT_EQ(five->Deck(), Table.Columns[1]);
    EXPECT_EQ(Table.Columns[0]->GetTopCard()->CardStatus, 1); // the uncovered card is turned up
    EXPECT_FALSE(Table.Hints->IsHintProcess);
}

TEST_F(HintFlight, ATapOnTheWasteAceSendsItToTheFirstEmptyFoundation)
{
    // The spade ace fills foundation 0, so the first empty foundation is number 1.
    Table.Lay(Resolve(Table, {{"F0", {{CardNum(SPADES, 1)}, 0}}, {"W", {{CardNum(HEARTS, 1)}, 0}}}));
    Card* ace = Table.CardOf(CardNum(HEARTS, 1));
    Table.Hints->HintAndSetByClick(ace);
    ASSERT_TRUE(Table.RunFlight());
    EXPECT_EQ(ace->Deck(), Table.Foundations[1]);
}

TEST_F(HintFlight, ATapOnACardWithoutAMoveWarnsAndPlaysTheErrorSound)
{
    PressAndFly(Table.Hints->Hints[0].HintCard);
    Table.Audio->ClearPlayedKinds();
    Card* six = Table.CardOf(CardNum(CLUBS, 6));
    const Platform::Vector3 before = six->Transform().Position();

    Table.Hints->HintAndSetByClick(six);

    EXPECT_FALSE(Table.Hints->IsHintProcess);
    // The press at the start had moved this to 1, so it is the failed tap that set it back.
    EXPECT_EQ(Table.Hints->CurrentHintIndex, 0);
    EXPECT_EQ(Table.Audio->PlayedKinds(), std::vector<AudioController::AudioType>{AudioController::AudioType::Error});
    const auto problems = Platform::Debug::TakeRecentProblems();
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [](const std::string& line)
                            {
                                return line.find("After double tap! This Card: " + std::to_string(CardNum(CLUBS, 6)) +
                                                 " is not available for complete to ace pack.") != std::string::npos;
                            }));
    // Gives a flight that should not have started five frames to show itself before the position
    // is compared.
    Table.RunUntil([] { return false; }, 5);
    EXPECT_EQ(six->Deck(), Table.Columns[1]);
    EXPECT_EQ(six->Transform().Position(), before);
}

TEST_F(HintFlight, RequestsWhileAFlightRunsOrWithoutHintsAreIgnored)
{
    Card* first = Table.Hints->Hints[0].HintCard;
    Table.HintButton->Press();
    Table.Hints->HintAndSetByClick(Table.CardOf(CardNum(HEARTS, 5)));
    Table.RunFlight();
    // Showing a hint moves no card between piles, so the first card still belongs to column 3, and
    // the tap on 5♥ during the flight was dropped.
    EXPECT_EQ(first->Deck(), Table.Columns[3]);
    EXPECT_EQ(Table.CardOf(CardNum(HEARTS, 5))->Deck(), Table.Columns[0]);

    // No card move, the stock still to deal: the button pulses the stock, which flies nothing; a tap on a card
    // that fits nowhere is still ignored.
    Table.Lay(Resolve(Table, {{"C0", {{CardNum(DIAMONDS, 9)}, 0}}}));
    Table.Audio->ClearPlayedKinds();
    Table.HintButton->Press();
    Table.Hints->HintAndSetByClick(Table.CardOf(CardNum(DIAMONDS, 9)));
    EXPECT_FALSE(Table.Hints->IsHintProcess);
    EXPECT_TRUE(Table.Hints->IsStockPulsing());
    // Only the button's own sound is heard. With no card move listed, the tap is dropped silently,
    // without the error sound that a stuck card gives when other hints exist.
    EXPECT_EQ(Table.Audio->PlayedKinds(), (std::vector<AudioController::AudioType>{AudioController::AudioType::Hint}));
    EXPECT_EQ(Table.CardOf(CardNum(DIAMONDS, 9))->Deck(), Table.Columns[0]);
}

TEST_F(HintFlight, ResetHintStopsTheFlight)
{
    Table.HintButton->Press();
    // Five frames are well inside a flight of about 45, so the reset hits a card that is still on
    // its way.
    Table.RunUntil([] { return false; }, 5);
    Table.Hints->ResetHint();
    EXPECT_FALSE(Table.Hints->IsHintProcess);
    // Comparing this with the position five frames later shows that nothing keeps moving the card
    // after the reset.
    const Platform::Vector3 stopped = Table.Hints->Hints[0].HintCard->Transform().Position();
    Table.RunUntil([] { return false; }, 5);
    EXPECT_EQ(Table.Hints->Hints[0].HintCard->Transform().Position(), stopped);
}

} // namespace
