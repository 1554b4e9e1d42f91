/*
 * Checks the TriPeaks rules one at a time on small, hand-picked deals: what the waste accepts,
 * which cards are open, where cards lie, and what moves do to score, sounds and the end of the
 * game. Most tests build a table, deal layout 1 with a chosen waste card and chosen slot cards,
 * then drop or tap and read the piles. The numbers given to DealOn fill the slots from slot 1
 * upwards, so the third one is the card in slot 3. Every test holds its own table and a PrefsScope
 * around it.
 */
#include "../support/CardNumbers.h"
#include "../support/KlondikeTableFixture.h"
#include "../support/TripeaksTableFixture.h"

#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "table/DeckType.h"
#include "variants/tripeaks/TripeaksCardExtensions.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

using Kerrowan::Controller::AudioController;
using Kerrowan::Controller::TripeaksCard;
using Kerrowan::Controller::TripeaksCardExtensions;
using Kerrowan::Controller::TripeaksDeck;
using TableTestSupport::CLUBS;
using TableTestSupport::DIAMONDS;
using TableTestSupport::HEARTS;
using TableTestSupport::PrefsScope;
using TableTestSupport::SPADES;
using TableTestSupport::TripeaksCardNum;
using TableTestSupport::TripeaksTableFixture;

namespace
{

// Tells whether the sound is anywhere in the list kept so far, not whether it was the last one. A
// test that needs only the newest sounds has to clear the list first.
bool Played(const TripeaksTableFixture& table, AudioController::AudioType type)
{
    const auto& sounds = table.Sounds();
    return std::find(sounds.begin(), sounds.end(), type) != sounds.end();
}

class TripeaksRulesTest : public ::testing::Test
{
protected:
    PrefsScope _prefs;
};

// --- Waste acceptance -------------------------------------------------------------------------------------------

struct WasteCase
{
    // Ranks run from 1 for the ace to 13 for the king. Suit belongs to the candidate only; the
    // waste card is dealt as a spade in each case.
    int TopRank;
    int Suit;
    int Rank;
    bool Accepted;

    // GoogleTest finds this through the argument's type and prints the case in words; without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const WasteCase& c, std::ostream* os) { *os << "rank " << c.Rank << " on " << c.TopRank; }
};

class TripeaksWasteAcceptanceTest : public TripeaksRulesTest, public ::testing::WithParamInterface<WasteCase>
{
};

TEST_P(TripeaksWasteAcceptanceTest, WasteTakesOneRankAboveOrBelowWithKingAndAceAsNeighbours)
{
    const WasteCase c = GetParam();
    TripeaksTableFixture table;
    const int top = TripeaksCardNum(SPADES, c.TopRank);
    const int candidate = TripeaksCardNum(c.Suit, c.Rank);
    // The candidate lands in slot 1, which is still covered. AcceptCard is asked directly, with no
    // drop, so the answer depends on the ranks and not on whether the card is open.
    table.DealOn(1, top, {candidate});

    EXPECT_EQ(table.Waste->AcceptCard(table.CardOf(candidate)), c.Accepted)
        << "waste top " << c.TopRank << ", card " << c.Rank;
}

// King and ace take each other in both directions, but a king on a two is refused: the wrap
// reaches just one step. The seven takes the eight of clubs and of spades as well as a red six, so
// suit and colour play no part, and an equal rank is refused.
INSTANTIATE_TEST_SUITE_P(Ranks, TripeaksWasteAcceptanceTest,
                         ::testing::Values(WasteCase{13, HEARTS, 1, true}, WasteCase{13, DIAMONDS, 12, true},
                                           WasteCase{13, CLUBS, 11, false}, WasteCase{1, HEARTS, 2, true},
                                           WasteCase{1, CLUBS, 13, true}, WasteCase{1, DIAMONDS, 12, false},
                                           WasteCase{7, HEARTS, 6, true}, WasteCase{7, CLUBS, 8, true},
                                           WasteCase{7, SPADES, 8, true}, WasteCase{7, DIAMONDS, 7, false},
                                           WasteCase{7, HEARTS, 9, false}, WasteCase{2, CLUBS, 13, false}));

TEST_F(TripeaksRulesTest, EmptyWasteTakesAnyCardAndOtherPilesTakeNone)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 7), {TripeaksCardNum(HEARTS, 12)});
    TripeaksCard* queen = table.InSlot(1);
    // Only the waste is emptied. The queen would not fit the seven that lay there, so her
    // acceptance comes from the empty pile.
    table.Waste->Clear();

    EXPECT_TRUE(table.Waste->AcceptCard(queen));
    EXPECT_FALSE(table.Layout->AcceptCard(table.Stock->GetTopCard()));
    EXPECT_FALSE(table.Stock->AcceptCard(queen));
}

// --- Deal and open cards ----------------------------------------------------------------------------------------

TEST_F(TripeaksRulesTest, DealPutsTheLastNumberOnTheWasteAndOneCardInEverySlotInOrder)
{
    TripeaksTableFixture table;
    std::vector<int> numbers(52);
    for (int i = 0; i < 52; ++i)
    {
        // Counting down makes every position recognisable: numbers[51] is 0 and goes to the waste,
        // numbers[50] is 1 and goes to slot 1, and so on down to numbers[45], which is 6, in slot
        // 6. The other 45 stay in the stock.
        numbers[static_cast<std::size_t>(i)] = 51 - i;
    }
    table.DealNumbers(1, numbers);

    ASSERT_EQ(table.Waste->CardsCount(), 1);
    EXPECT_EQ(table.Waste->GetTopCard()->CardNumber, numbers[51]);
    ASSERT_EQ(table.Layout->CardsCount(), 6);
    for (int index = 0; index < 6; ++index)
    {
        const auto* card = static_cast<TripeaksCard*>(table.Layout->CardsArray[static_cast<std::size_t>(index)]);
        EXPECT_EQ(card->Info.Id, index + 1);
        EXPECT_EQ(card->CardNumber, numbers[static_cast<std::size_t>(50 - index)]);
    }
    EXPECT_EQ(table.Stock->CardsCount(), 45);
    // The first waste card came from no slot, so no id is recorded for it.
    EXPECT_TRUE(table.Logic->IdsInWaste.empty());
}

TEST_F(TripeaksRulesTest, SlotCoveredByThreeAndFourOpensOnlyWhenBothCoversLeft)
{
    TripeaksTableFixture table;
    // Slot indices 0..5 hold slots 1..6; waste 5, slot 3 a six, slot 4 a seven.
    table.DealOn(1, TripeaksCardNum(SPADES, 5),
                 {TripeaksCardNum(HEARTS, 10), TripeaksCardNum(HEARTS, 11), TripeaksCardNum(CLUBS, 6),
                  TripeaksCardNum(CLUBS, 7), TripeaksCardNum(CLUBS, 12), TripeaksCardNum(CLUBS, 13)});
    TripeaksCard* covered = table.InSlot(1);
    ASSERT_NE(covered, nullptr);
    EXPECT_EQ(covered->CardStatus, 0);
    EXPECT_FALSE(covered->IsDraggable);

    // The ranks fix the order of the two drops: the six goes on the five, and only then does the
    // seven fit.
    table.DropOnWaste(table.InSlot(3));
    EXPECT_EQ(covered->CardStatus, 0) << "slot 4 still covers it";
    EXPECT_FALSE(covered->IsDraggable);

    table.DropOnWaste(table.InSlot(4));
    EXPECT_EQ(covered->CardStatus, 1);
    EXPECT_TRUE(covered->IsDraggable);
    EXPECT_EQ(table.Logic->IdsInWaste, (std::set<int>{3, 4}));
}

TEST_F(TripeaksRulesTest, SlotsWithoutCoversAreOpenFromTheStart)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 5), {});

    for (int slot : {3, 4, 5, 6})
    {
        EXPECT_EQ(table.InSlot(slot)->CardStatus, 1) << "slot " << slot;
        EXPECT_TRUE(table.InSlot(slot)->IsDraggable) << "slot " << slot;
    }
    EXPECT_FALSE(table.InSlot(6)->OverlapsByAny());
    // Both covers of slot 1 have to be in the set. The unrelated id 9 does no harm, while 4
    // without 3 is not enough.
    EXPECT_TRUE(TripeaksCardExtensions::OverlapsAlreadyInWaste(*table.InSlot(1), {3, 4, 9}));
    EXPECT_FALSE(TripeaksCardExtensions::OverlapsAlreadyInWaste(*table.InSlot(1), {4}));
    EXPECT_TRUE(table.InSlot(1)->OverlapsById(4));
    EXPECT_FALSE(table.InSlot(1)->OverlapsById(5));
}

TEST_F(TripeaksRulesTest, LayoutCardsLieAtTheirSlotsMeasuredFromTheAreaCentre)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 5), {});

    const Platform::Vector3 slot1 = table.InSlot(1)->Transform().Position();
    EXPECT_FLOAT_EQ(slot1.x, TripeaksTableFixture::LAYOUT_CENTRE.x - 60);
    EXPECT_FLOAT_EQ(slot1.y, TripeaksTableFixture::LAYOUT_CENTRE.y + 60);
    // Later slots are drawn over earlier ones: the front row in front.
    EXPECT_GT(table.InSlot(3)->Owner()->GetSiblingIndex(), table.InSlot(1)->Owner()->GetSiblingIndex());
}

// --- Stock and waste pictures -------------------------------------------------------------------------------------

TEST_F(TripeaksRulesTest, StockFansToTheLeftWithItsTopCardOnTheAnchor)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 5), {});
    // The dealt cards are taken off every pile first, so the ten pushed below are the only ones in
    // the stock.
    for (auto* deck : table.Logic->AllDeckArray)
    {
        deck->Clear();
    }
    for (int i = 0; i < 10; ++i)
    {
        table.Stock->PushCardArray({table.Cards[static_cast<std::size_t>(i)]}, false, 0);
    }
    table.Stock->UpdateCardsPosition(false);

    // Three cards to a step of three spacings (12 units), so each step shows a strip of a back wider than its
    // white edge.
    const float anchor = TripeaksTableFixture::STOCK_POSITION.x;
    ASSERT_FLOAT_EQ(table.Logic->DeckWidth(), 100);
    // Offsets count from the top card, the last in the array: -12 times (9 - i) / 3 in whole
    // numbers. Card 9 gives 0, card 4 gives 5 / 3 = 1 and so -12, and card 0 gives 3 and so -36,
    // alone on its step.
    const float expected[10] = {-36, -24, -24, -24, -12, -12, -12, 0, 0, 0};
    for (std::size_t i = 0; i < 10; ++i)
    {
        EXPECT_NEAR(table.Stock->CardsArray[i]->Transform().Position().x, anchor + expected[i], 1e-3) << "card " << i;
    }
    EXPECT_NEAR(table.Stock->GetTopCard()->Transform().Position().x, anchor, 1e-3);
    for (const auto* card : table.Stock->CardsArray)
    {
        EXPECT_EQ(card->CardStatus, 0);
        EXPECT_FALSE(card->IsDraggable);
    }
}

TEST_F(TripeaksRulesTest, WasteShowsOnlyItsTwoTopCards)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 5), {});
    table.TapStock();
    table.TapStock();
    table.TapStock();

    // The dealt card and three taps make four; the two lower ones are hidden but stay face up.
    ASSERT_EQ(table.Waste->CardsCount(), 4);
    std::vector<bool> active;
    for (const auto* card : table.Waste->CardsArray)
    {
        active.push_back(card->Owner()->ActiveSelf());
        EXPECT_FALSE(card->IsDraggable);
        EXPECT_EQ(card->CardStatus, 1);
    }
    EXPECT_EQ(active, (std::vector<bool>{false, false, true, true}));
}

// --- Moves, score, sounds ---------------------------------------------------------------------------------------

TEST_F(TripeaksRulesTest, LayoutCardToWasteScoresTenAndStockCardScoresNothing)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 5), {0, 1, TripeaksCardNum(HEARTS, 6)});

    table.DropOnWaste(table.InSlot(3));
    EXPECT_EQ(table.Game->ScoreCount(), 10);
    EXPECT_EQ(table.Waste->GetTopCard()->CardNumber, TripeaksCardNum(HEARTS, 6));
    EXPECT_TRUE(Played(table, AudioController::AudioType::Move));

    table.TapStock();
    EXPECT_EQ(table.Game->ScoreCount(), 10);
    // The drop and the tap both count as steps, although only the drop scored.
    EXPECT_EQ(table.Game->StepCount(), 2);
    EXPECT_TRUE(Played(table, AudioController::AudioType::MoveToWaste));
    EXPECT_EQ(static_cast<const TripeaksCard*>(table.Waste->GetTopCard())->Info.Id, 0);
    // The stock card on top has id 0 and adds nothing to the set, so only slot 3 is listed.
    EXPECT_EQ(table.Logic->IdsInWaste, (std::set<int>{3}));
}

TEST_F(TripeaksRulesTest, RefusedDropPlaysErrorAndSnapsTheCardBackToItsSlot)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 5), {0, 1, TripeaksCardNum(HEARTS, 9)});
    TripeaksCard* nine = table.InSlot(3);
    // Copied before the drop, because the refused card must return to exactly this place. A nine
    // does not fit on a five, and a refused drop is not counted as a step.
    const Platform::Vector3 slot = nine->Transform().Position();

    table.DropOnWaste(nine);

    EXPECT_EQ(nine->Deck(), table.Layout);
    EXPECT_EQ(nine->Transform().Position().x, slot.x);
    EXPECT_EQ(nine->Transform().Position().y, slot.y);
    EXPECT_TRUE(Played(table, AudioController::AudioType::Error));
    EXPECT_EQ(table.Game->StepCount(), 0);
}

TEST_F(TripeaksRulesTest, TapOnEmptyStockPlaysErrorAndChangesNothing)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 5), {});
    while (table.Stock->HasCards())
    {
        table.TapStock();
    }
    const auto before = table.Signature();
    const int moves = table.Game->StepCount();
    // Draining the stock has filled the sound list. Clearing it here lets the comparison below
    // demand that the last tap played the error sound and nothing else.
    table.Audio->ClearPlayedKinds();

    table.TapStock();

    EXPECT_EQ(table.Signature(), before);
    EXPECT_EQ(table.Game->StepCount(), moves);
    EXPECT_EQ(table.Sounds(), (std::vector<AudioController::AudioType>{AudioController::AudioType::Error}));
}

TEST_F(TripeaksRulesTest, GameIsWonWhenTheLayoutEmptiesWithCardsLeftInTheStock)
{
    TripeaksTableFixture table;
    table.DealOn(1, TripeaksCardNum(SPADES, 5),
                 {TripeaksCardNum(HEARTS, 11), TripeaksCardNum(HEARTS, 10), TripeaksCardNum(CLUBS, 6),
                  TripeaksCardNum(CLUBS, 7), TripeaksCardNum(CLUBS, 8), TripeaksCardNum(DIAMONDS, 9)});
    // The slots hold 6, 7, 8, 9, 10 in this order and slot 1 the jack, so each card is one rank
    // above the waste top. Slot 1 can only come after 3 and 4, which cover it. No stock card is
    // needed, and the game must go on while one layout card is left.
    for (int slot : {3, 4, 5, 6, 2})
    {
        table.DropOnWaste(table.InSlot(slot));
        EXPECT_TRUE(table.Logic->IsGameStarted()) << "after slot " << slot;
    }
    table.DropOnWaste(table.InSlot(1));

    EXPECT_FALSE(table.Layout->HasCards());
    EXPECT_EQ(table.Stock->CardsCount(), 45);
    EXPECT_FALSE(table.Logic->IsGameStarted());
    EXPECT_TRUE(Played(table, AudioController::AudioType::Win));
    EXPECT_TRUE(Platform::PlayerPrefs::HasKey("WinBestScore"));
}

// --- Layout choice ----------------------------------------------------------------------------------------------

TEST_F(TripeaksRulesTest, FirstDealUsesTheDefaultLayoutThenOnlyTheStoredActiveSetAndReplayKeepsTheLayout)
{
    // Stored before the table is built, so the set is in place whenever it is read. It leaves out
    // layout 1 on purpose: the first deal must use that layout all the same.
    Platform::PlayerPrefs::SetString("TripeaksLayouts", "[2]");
    TripeaksTableFixture table;
    Platform::Random::InitState(7);

    table.Logic->Shuffle(false);
    ASSERT_NE(table.Layouts->CurrentLayout, nullptr);
    EXPECT_EQ(table.Layouts->CurrentLayout->LayoutId, 1);
    EXPECT_EQ(table.Layout->CardsCount(), 6);

    // Several deals in a row, because one could hit layout 2 by chance. Its single slot also shows
    // in the card count.
    for (int deal = 0; deal < 5; ++deal)
    {
        table.Logic->Shuffle(false);
        EXPECT_EQ(table.Layouts->CurrentLayout->LayoutId, 2);
        EXPECT_EQ(table.Layout->CardsCount(), 1);
    }
    // Layout 3 is outside the stored set, so it can only still be current after the replay because
    // the replay kept it. Slot 7 proves that the cards were dealt to it, since layout 1 ends at
    // slot 6.
    table.Layouts->SetCurrentLayout(3);
    table.Logic->Shuffle(true);
    EXPECT_EQ(table.Layouts->CurrentLayout->LayoutId, 3);
    EXPECT_EQ(table.InSlot(7)->Info.Id, 7);
}

TEST_F(TripeaksRulesTest, PileOrderIsLayoutWasteStock)
{
    TripeaksTableFixture table;
    // The size must hold before the elements are read, so a wrong count ends the test here. The
    // stock's DeckNum of 2 equals its index in this array.
    ASSERT_EQ(table.Logic->AllDeckArray.size(), 3u);
    EXPECT_EQ(table.Logic->AllDeckArray[0], table.Layout);
    EXPECT_EQ(table.Layout->Type, Kerrowan::Model::Enum::DeckType::DECK_TYPE_TRIPEAKS);
    EXPECT_EQ(table.Logic->AllDeckArray[1], table.Waste);
    EXPECT_EQ(table.Logic->AllDeckArray[2], table.Stock);
    EXPECT_EQ(table.Stock->DeckNum, 2);
}

} // namespace
