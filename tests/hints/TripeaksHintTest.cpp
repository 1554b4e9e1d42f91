/*
 * Deals small Tripeaks layouts onto a chosen waste card and checks what the hint list, the hint
 * button and taps do with them. A deal fills the hint list, which is either read directly through
 * HintedRanks or shown by pressing the button, where FlyingCard finds the card that moved. Taps
 * and drops then act on the same table, and their results are read from the waste, the score, the
 * sounds and the table's signature. Flights need engine frames, so a test finishes them before it
 * compares the table at rest.
 */
#include "../support/CardNumbers.h"
#include "../support/KlondikeTableFixture.h"
#include "../support/TripeaksTableFixture.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Kerrowan::Controller::AudioController;
using Kerrowan::Controller::Card;
using Kerrowan::Controller::TripeaksCard;
using TableTestSupport::CLUBS;
using TableTestSupport::DIAMONDS;
using TableTestSupport::HEARTS;
using TableTestSupport::PrefsScope;
using TableTestSupport::SPADES;
using TableTestSupport::TripeaksCardNum;
using TableTestSupport::TripeaksTableFixture;

namespace
{

// Gives the ranks in the order of the hint list, so a caller can check the order as well as the
// content. Each hint must also lead to the waste, and one that does not fails the calling test
// without stopping it.
std::vector<int> HintedRanks(const TripeaksTableFixture& table)
{
    std::vector<int> ranks;
    for (const auto& hint : table.Hints->Hints)
    {
        EXPECT_EQ(hint.DestinationDeck, table.Waste);
        ranks.push_back(hint.HintCard->Number);
    }
    return ranks;
}

// The layout card that left its place during the next few frames of a flight, or null.
const Card* FlyingCard(TripeaksTableFixture& table)
{
    std::vector<Platform::Vector3> before;
    for (const Card* card : table.Layout->CardsArray)
    {
        before.push_back(card->Transform().Position());
    }
    // Five frames are about 0.08 seconds: enough for a flight to show, while the positions are
    // read before FinishFlights brings the cards to rest.
    for (int frame = 0; frame < 5; ++frame)
    {
        Platform::Engine::Frame(1.0f / 60);
    }
    const Card* moved = nullptr;
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        const Platform::Vector3 now = table.Layout->CardsArray[i]->Transform().Position();
        // The sum of the x and y distances must pass 1, so tiny shifts do not count as a flight.
        // If several cards moved, the last one in CardsArray is returned.
        if (std::fabs(now.x - before[i].x) + std::fabs(now.y - before[i].y) > 1)
        {
            moved = table.Layout->CardsArray[i];
        }
    }
    // The flight is finished before returning, so the next call takes its starting positions from
    // cards at rest.
    table.FinishFlights();
    return moved;
}

class TripeaksHintTest : public ::testing::Test
{
protected:
    PrefsScope _prefs;
};

TEST_F(TripeaksHintTest, HintButtonCyclesThroughTheFittingOpenCardsInCardOrder)
{
    TripeaksTableFixture table;
    // Card order runs from slot 6 down to slot 1: the king, the 6, the 9, then the 4.
    table.DealOn(1, TripeaksCardNum(SPADES, 5),
                 {TripeaksCardNum(HEARTS, 2), TripeaksCardNum(HEARTS, 3), TripeaksCardNum(CLUBS, 4),
                  TripeaksCardNum(CLUBS, 9), TripeaksCardNum(DIAMONDS, 6), TripeaksCardNum(DIAMONDS, 13)});
    // On a 5 only a 6 and a 4 fit. The open 9 and king do not, and the 2 and 3 in slots 1 and 2
    // are covered.
    ASSERT_EQ(HintedRanks(table), (std::vector<int>{6, 4}));
    EXPECT_TRUE(table.HintButton->Interactable());

    std::vector<int> shown;
    // Two hints and three presses: the third press has to wrap round to the 6.
    for (int press = 0; press < 3; ++press)
    {
        table.Hints->HintButtonAction();
        const Card* card = FlyingCard(table);
        ASSERT_NE(card, nullptr) << "press " << press;
        shown.push_back(card->Number);
    }
    EXPECT_EQ(shown, (std::vector<int>{6, 4, 6}));
    EXPECT_EQ(table.Waste->CardsCount(), 1) << "the hint button only shows moves";
}

TEST_F(TripeaksHintTest, KingOnTheWasteHintsAcesAndQueensButNotKings)
{
    TripeaksTableFixture table;
    // Ranks are cyclic, so a king takes a queen or an ace. Slot 3's ace and slot 5's queen are
    // open and fit, while slot 6's 5 is open and does not.
    table.DealOn(1, TripeaksCardNum(SPADES, 13),
                 {TripeaksCardNum(HEARTS, 1), TripeaksCardNum(HEARTS, 12), TripeaksCardNum(CLUBS, 1),
                  TripeaksCardNum(CLUBS, 13), TripeaksCardNum(DIAMONDS, 12), TripeaksCardNum(DIAMONDS, 5)});

    std::vector<int> ranks = HintedRanks(table);
    // Sorted because this test is about which ranks are hinted, not their order.
    std::sort(ranks.begin(), ranks.end());
    EXPECT_EQ(ranks, (std::vector<int>{1, 12})) << "slots 1 and 2 are covered; slot 4's king does not fit";
}

// No card fits, but the stock still has cards: the hint shows the stock, so the button stays on.
TEST_F(TripeaksHintTest, NoFittingCardLeavesTheHintButtonOnWhileTheStockHasCards)
{
    TripeaksTableFixture table;
    // The 4 and the 6 would fit the 5, but they lie covered in slots 1 and 2; the open cards run
    // from 9 to 12.
    table.DealOn(1, TripeaksCardNum(SPADES, 5),
                 {TripeaksCardNum(HEARTS, 4), TripeaksCardNum(HEARTS, 6), TripeaksCardNum(CLUBS, 9),
                  TripeaksCardNum(CLUBS, 10), TripeaksCardNum(DIAMONDS, 11), TripeaksCardNum(DIAMONDS, 12)});

    EXPECT_TRUE(table.Hints->Hints.empty());
    EXPECT_TRUE(table.Stock->HasCards());
    EXPECT_TRUE(table.Hints->IsStockHint());
    EXPECT_TRUE(table.HintButton->Interactable());
}

TEST_F(TripeaksHintTest, TappingACoveredCardOrTheWasteTopPlaysErrorAndMovesNothing)
{
    TripeaksTableFixture table;
    // The covered 6 in slot 1 would fit by rank, so its refusal comes from being covered. The 6 in
    // slot 3 keeps a legal move on the table.
    table.DealOn(1, TripeaksCardNum(SPADES, 5),
                 {TripeaksCardNum(HEARTS, 6), TripeaksCardNum(HEARTS, 4), TripeaksCardNum(CLUBS, 6)});
    ASSERT_FALSE(table.Hints->Hints.empty());
    const auto before = table.Signature();

    for (Card* tapped : std::vector<Card*>{table.InSlot(1), table.Waste->GetTopCard()})
    {
        // Cleared for each tap, so the expected list holds the sound of this tap alone.
        table.Audio->ClearPlayedKinds();
        table.Tap(tapped);
        table.FinishFlights();
        EXPECT_EQ(table.Sounds(), (std::vector<AudioController::AudioType>{AudioController::AudioType::Error}));
        EXPECT_EQ(table.Signature(), before);
    }
}

TEST_F(TripeaksHintTest, TappingAnOpenCardThatFitsSendsItToTheWaste)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 5), {0, 1, TripeaksCardNum(CLUBS, 6)});

    table.Tap(table.InSlot(3));
    table.FinishFlights();

    ASSERT_EQ(table.Waste->CardsCount(), 2);
    EXPECT_EQ(table.Waste->GetTopCard()->CardNumber, TripeaksCardNum(CLUBS, 6));
    EXPECT_EQ(table.Game->ScoreCount(), 10);
}

TEST_F(TripeaksHintTest, AutoCompleteIsNeverOfferedEvenWithOnlyOpenCardsLeft)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 5),
                 {TripeaksCardNum(HEARTS, 11), TripeaksCardNum(HEARTS, 10), TripeaksCardNum(CLUBS, 6),
                  TripeaksCardNum(CLUBS, 7), TripeaksCardNum(CLUBS, 8), TripeaksCardNum(DIAMONDS, 9)});
    // The drops climb one rank at a time from the 5: 6, 7, 8, 9, then the 10. Slot 2 comes last
    // because it is covered at the start, and the jack in slot 1 is left over.
    for (int slot : {3, 4, 5, 6, 2})
    {
        table.DropOnWaste(table.InSlot(slot));
        Platform::Engine::Frame(1.0f / 60);
        EXPECT_TRUE(table.Hints->AutoCompleteHints.empty());
        EXPECT_FALSE(table.AutoCompleteButton->ActiveSelf()) << "after slot " << slot;
    }
}

} // namespace
