/*
 * Checks what a pile does with its cards: taking runs off, pushing them on, counting from a card,
 * deciding whether a dropped card hits it, and how many cards it keeps active. CardsArray runs
 * from the bottom card at index 0 to the top card, and a card knows its pile through Deck(), so
 * both sides have to change together when cards move. The hit tests with a dropped card first pop
 * it from the stock and then place it by hand.
 */
#include "support/KlondikeTableFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;

class DeckTest : public ::testing::Test
{
protected:
    // Column 0 holds five cards; the rest of the pack lies on the stock.
    void SetUp() override
    {
        // The 2 is the number of face-down cards at the bottom, so cards 2, 3 and 4 are face up.
        table.Lay({{table.Columns[0], {{0, 1, 2, 3, 4}, 2}}});
        column = table.Columns[0];
    }

    // The index is not checked, so it must be below CardsCount().
    Card* At(int index) const { return column->CardsArray[static_cast<std::size_t>(index)]; }

    KlondikeTableFixture table;
    Deck* column = nullptr;
};

TEST_F(DeckTest, PopOnAnEmptyPileReturnsNullAndChangesNothing)
{
    EXPECT_EQ(table.Waste->Pop(), nullptr);
    EXPECT_FALSE(table.Waste->HasCards());
}

TEST_F(DeckTest, PopFromTheBottomCardTakesTheWholePileInOrder)
{
    const std::vector<Card*> before = column->CardsArray;
    const std::vector<Card*> run = column->PopFromCard(At(0));
    EXPECT_EQ(run, before);
    EXPECT_FALSE(column->HasCards());
    for (Card* card : run)
    {
        // A popped card belongs to no pile until it is pushed again.
        EXPECT_EQ(card->Deck(), nullptr);
    }
}

TEST_F(DeckTest, PopFromACardOfAnotherPileTakesNothing)
{
    EXPECT_TRUE(column->PopFromCard(table.Stock->GetTopCard()).empty());
    EXPECT_EQ(column->CardsCount(), 5);
}

TEST_F(DeckTest, CountsAndNeighboursFromACard)
{
    EXPECT_EQ(column->CardsAmountFromCard(At(4)), 1);
    // The count includes the card itself: index 1 of 5 gives 4.
    EXPECT_EQ(column->CardsAmountFromCard(At(1)), 4);
    EXPECT_EQ(column->CardsAmountFromCard(table.Stock->GetTopCard()), 0);
    EXPECT_EQ(column->GetPreviousFromCard(At(3)), At(2));
    EXPECT_EQ(column->GetPreviousFromCard(At(0)), nullptr);
}

TEST_F(DeckTest, PushCardArrayKeepsTheGivenOrderAndState)
{
    const std::vector<Card*> run = column->PopFromCard(At(3));
    table.Columns[1]->PushCardArray(run, false, 0);
    EXPECT_EQ(table.Columns[1]->CardsArray, run);
    EXPECT_EQ(run[0]->Deck(), table.Columns[1]);
    // The second card is checked because the draggable flag and the status must reach the whole
    // run, not just its first card.
    EXPECT_FALSE(run[1]->IsDraggable);
    EXPECT_EQ(run[1]->CardStatus, 0);
}

TEST_F(DeckTest, RemoveFromArraySkipsCardsOfOtherPiles)
{
    Card* stranger = table.Stock->GetTopCard();
    column->RemoveFromArray({At(1), stranger});
    EXPECT_EQ(column->CardsCount(), 4);
    EXPECT_EQ(stranger->Deck(), table.Stock);
}

struct HitCase
{
    const char* Name;
    float Dx; // card x minus pile x
    // Card y minus pile y; positive is above the pile.
    float Dy;
    bool Hits;

    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.Name; }
};

class DeckHitTest : public ::testing::TestWithParam<HitCase>
{
};

// Horizontal distance W - 10 still overlaps by the minimum; W - 9 does not; vertical distance up to H hits.
TEST_P(DeckHitTest, ADroppedCardHitsAPileItOverlapsEnough)
{
    KlondikeTableFixture table;
    // Laying nothing leaves the foundation bare, so the distance is measured from the pile itself
    // and not from a top card.
    table.Lay({});
    Deck* foundation = table.Foundations[1];
    Card* card = table.Stock->Pop();
    const Platform::Vector3 pile = foundation->Transform().Position();
    card->SetPosition({pile.x + GetParam().Dx, pile.y + GetParam().Dy, 0});
    EXPECT_EQ(foundation->OverlapWithCard(card), GetParam().Hits);
}

constexpr float W = KlondikeTableFixture::CARD_WIDTH;
constexpr float H = KlondikeTableFixture::CARD_HEIGHT;

// Both directions are listed because only the size of the distance counts. The last argument puts
// Name into the test name, where GoogleTest allows only letters, digits and underscores, hence
// Minus10 and not -10.
INSTANTIATE_TEST_SUITE_P(Distances, DeckHitTest,
                         ::testing::Values(HitCase{"Same", 0, 0, true}, HitCase{"RightWMinus10", W - 10, 0, true},
                                           HitCase{"RightWMinus9", W - 9, 0, false},
                                           HitCase{"LeftWMinus10", -(W - 10), 0, true},
                                           HitCase{"LeftWMinus9", -(W - 9), 0, false}, HitCase{"AboveH", 0, H, true},
                                           HitCase{"AboveHPlus1", 0, H + 1, false}, HitCase{"BelowH", 0, -H, true},
                                           HitCase{"BelowHPlus1", 0, -(H + 1), false}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.Name); });

TEST_F(DeckTest, ACardNeverHitsItsOwnPile)
{
    // Card 4 is the top card, lying exactly where a column is hit, so only its belonging to the
    // column can make this false.
    EXPECT_FALSE(column->OverlapWithCard(At(4)));
    EXPECT_FALSE(column->OverlapWithCard(At(0)));
}

TEST_F(DeckTest, AColumnWithCardsIsHitAtItsTopCardNotItsAnchor)
{
    table.Lay({{column, {{0, 1, 2, 3, 4, 5, 6, 7}, 2}}});
    Card* card = table.Stock->Pop();
    const Platform::Vector3 anchor = column->Transform().Position();
    const Platform::Vector3 top = column->GetTopCard()->Transform().Position();
    // y grows upwards, so the top card has the smaller y. The gap must exceed H, or a card at the
    // anchor would still overlap the top card and be a hit.
    ASSERT_GT(anchor.y - top.y, H) << "the column must reach further down than one card";

    card->SetPosition(anchor);
    EXPECT_FALSE(column->OverlapWithCard(card));
    card->SetPosition(top);
    EXPECT_TRUE(column->OverlapWithCard(card));
}

TEST_F(DeckTest, AnEmptyFoundationIsHitAtItsOwnPosition)
{
    Card* card = table.Stock->Pop();
    card->SetPosition(table.Foundations[3]->Transform().Position());
    EXPECT_TRUE(table.Foundations[3]->OverlapWithCard(card));
}

TEST(DeckDepthTest, WasteAndStockShowOnlyTheirTopCards)
{
    KlondikeTableFixture table;
    std::vector<int> ten;
    for (int n = 0; n < 10; ++n)
    {
        ten.push_back(n);
    }
    std::vector<int> otherTen;
    for (int n = 10; n < 20; ++n)
    {
        otherTen.push_back(n);
    }
    // The two lists share no card and leave 32 on the stock, so waste and stock both hold more
    // than the 4 and 2 cards they show.
    table.Lay({{table.Waste, {ten, 0}}, {table.Columns[0], {otherTen, 0}}});
    table.Stock->UpdateCardsPosition(false);

    auto activeCount = [](const Deck* deck)
    {
        int active = 0;
        for (const Card* card : deck->CardsArray)
        {
            active += card->Owner()->ActiveSelf() ? 1 : 0;
        }
        return active;
    };
    EXPECT_EQ(activeCount(table.Waste), 4);
    EXPECT_TRUE(table.Waste->GetTopCard()->Owner()->ActiveSelf());
    EXPECT_EQ(activeCount(table.Stock), 2);
    EXPECT_TRUE(table.Stock->GetTopCard()->Owner()->ActiveSelf());
    EXPECT_EQ(activeCount(table.Columns[0]), 10);
}

TEST(DeckTapTest, ATapOnAnEmptyStockStillAsksTheRulesToDeal)
{
    KlondikeTableFixture table;
    table.Lay({{table.Waste, {{0, 1, 2}, 0}}});
    // With the other piles cleared, the tap has no stock card to deal and must turn the waste
    // back: 0, 1, 2 becomes 2, 1, 0.
    for (Deck* deck : table.Logic->AllDeckArray)
    {
        if (deck != table.Waste)
        {
            deck->Clear();
        }
    }
    table.TapStock();
    EXPECT_EQ(table.Numbers(table.Stock), (std::vector<int>{2, 1, 0}));
}

} // namespace
