/*
 * Checks the Klondike rules on a whole table: pile numbering, dealing and replaying, winning,
 * recycling the waste, the stock picture and the left or right hand layout. Deal starts a game
 * from a number, while Lay puts chosen cards on chosen piles, so the win tests call Deal first and
 * Lay second. Card lists read from the bottom of a pile to its top. Tests that change piles
 * directly call the rule step they need themselves.
 */
#include "support/KlondikeTableFixture.h"

#include "platform/render/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "table/HandOrientationElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::HandOrientation;

TEST(CardLogicTest, PilesAreNumberedFoundationsColumnsWasteStock)
{
    KlondikeTableFixture table;
    const auto& all = table.Logic->AllDeckArray;
    // The size is asserted first because the loop indexes up to 12: four foundations, seven
    // columns, the waste and the stock make 13.
    ASSERT_EQ(all.size(), 13u);
    for (int i = 0; i < 13; ++i)
    {
        EXPECT_EQ(all[static_cast<std::size_t>(i)]->DeckNum, i);
    }
    EXPECT_EQ(all[0], table.Foundations[0]);
    EXPECT_EQ(all[3]->Type, DeckType::DECK_TYPE_ACE);
    EXPECT_EQ(all[4], table.Columns[0]);
    EXPECT_EQ(all[10]->Type, DeckType::DECK_TYPE_BOTTOM);
    EXPECT_EQ(all[11], table.Waste);
    EXPECT_EQ(all[11]->Type, DeckType::DECK_TYPE_WASTE);
    EXPECT_EQ(all[12], table.Stock);
    EXPECT_EQ(all[12]->Type, DeckType::DECK_TYPE_PACK);
}

TEST(CardLogicTest, CardSizeComesFromTheReferencePile)
{
    KlondikeTableFixture table;
    EXPECT_FLOAT_EQ(table.Logic->DeckWidth(), KlondikeTableFixture::CARD_WIDTH);
    EXPECT_FLOAT_EQ(table.Logic->DeckHeight(), KlondikeTableFixture::CARD_HEIGHT);
}

TEST(CardLogicTest, ADealIsAPermutationWithTheStockInArrayOrderAndColumnsFromTheTop)
{
    KlondikeTableFixture table;
    table.Deal(7);
    const std::vector<int>& deal = table.Logic->CardNumberArray;
    std::vector<int> sorted = deal;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(52);
    std::iota(all.begin(), all.end(), 0);
    ASSERT_EQ(sorted, all);

    EXPECT_EQ(table.Numbers(table.Stock), std::vector<int>(deal.begin(), deal.begin() + 24));
    // The columns use up the array from its end: column 0 gets deal[51], column 1 gets deal[50]
    // and then deal[49] on top. After 1 + 2 + ... + 7 = 28 cards the index is down at 23, the top
    // of the 24 stock cards.
    int next = 51;
    for (int c = 0; c < 7; ++c)
    {
        std::vector<int> expected;
        for (int k = 0; k <= c; ++k)
        {
            expected.push_back(deal[static_cast<std::size_t>(next--)]);
        }
        EXPECT_EQ(table.Numbers(table.Columns[static_cast<std::size_t>(c)]), expected) << "column " << c;
    }
    EXPECT_FALSE(table.Waste->HasCards());
    EXPECT_TRUE(table.Logic->IsGameStarted());
    EXPECT_EQ(table.TableFault(), "");
}

TEST(CardLogicTest, AfterADealOnlyColumnTopsAreFaceUpAndDraggable)
{
    KlondikeTableFixture table;
    table.Deal(3);
    for (const Deck* deck : table.Logic->AllDeckArray)
    {
        for (const Card* card : deck->CardsArray)
        {
            // The stock has a top card too, and it must stay face down, so the pile type is
            // checked as well.
            const bool columnTop = deck->Type == DeckType::DECK_TYPE_BOTTOM && card == deck->GetTopCard();
            EXPECT_EQ(card->CardStatus, columnTop ? 1 : 0);
            EXPECT_EQ(card->IsDraggable, columnTop);
        }
    }
}

TEST(CardLogicTest, ReplayDealsTheSameTableAndANewGameAnother)
{
    KlondikeTableFixture table;
    table.Deal(11);
    const TableSignature first = table.Signature();
    table.Logic->Shuffle(true);
    EXPECT_EQ(table.Signature(), first);
    // A second replay shows that the first one left the stored deal as it was.
    table.Logic->Shuffle(true);
    EXPECT_EQ(table.Signature(), first);
    table.Logic->Shuffle(false);
    EXPECT_NE(table.Signature(), first);
    EXPECT_EQ(table.TableFault(), "");
}

TEST(CardLogicTest, SpecificNumbersAreDealtByTheNextReplay)
{
    KlondikeTableFixture table;
    std::vector<int> numbers(52);
    std::iota(numbers.begin(), numbers.end(), 0);
    table.Logic->InitSpecificCardNums(numbers);
    // Passing true deals the stored numbers; false would shuffle new ones. With 0 to 51 in order,
    // column 0 gets the last entry, 51, and the stock ends on entry 23.
    table.Logic->Shuffle(true);
    EXPECT_EQ(table.Numbers(table.Columns[0]), std::vector<int>{51});
    EXPECT_EQ(table.Stock->GetTopCard()->CardNumber, 23);
}

// Builds a foundation pile from the ace upwards; a count of 12 stops at the queen.
std::vector<int> Suit(int suit, int count)
{
    std::vector<int> cards;
    for (int rank = 1; rank <= count; ++rank)
    {
        cards.push_back(CardNum(suit, rank));
    }
    return cards;
}

TEST(CardLogicTest, ThreeFullFoundationsAndTwelveCardsAreNoWin)
{
    KlondikeTableFixture table;
    // The deal makes the game count as started, so the check below can show that it was not ended.
    table.Deal(1);
    // These are 51 cards, one short of a win; the king of diamonds stays off the foundations.
    table.Lay({{table.Foundations[0], {Suit(SPADES, 13), 0}},
               {table.Foundations[1], {Suit(HEARTS, 13), 0}},
               {table.Foundations[2], {Suit(CLUBS, 13), 0}},
               {table.Foundations[3], {Suit(DIAMONDS, 12), 0}}});
    table.Logic->ActionAfterEachStep();
    EXPECT_TRUE(table.Logic->IsGameStarted());
    EXPECT_EQ(std::count(table.Sounds().begin(), table.Sounds().end(), AudioController::AudioType::Win), 0);
}

TEST(CardLogicTest, TheLastCardOnAFoundationWinsTheGameOnce)
{
    KlondikeTableFixture table;
    table.Deal(1);
    table.Lay({{table.Foundations[0], {Suit(SPADES, 13), 0}},
               {table.Foundations[1], {Suit(HEARTS, 13), 0}},
               {table.Foundations[2], {Suit(CLUBS, 13), 0}},
               {table.Foundations[3], {Suit(DIAMONDS, 12), 0}},
               {table.Columns[2], {{CardNum(DIAMONDS, 13)}, 0}}});
    // Sounds played so far are dropped, so the single win sound must come from the drop.
    table.Audio->ClearPlayedKinds();
    table.DropOn(table.CardOf(CardNum(DIAMONDS, 13)), table.Foundations[3]);

    EXPECT_EQ(table.Foundations[3]->CardsCount(), 13);
    EXPECT_FALSE(table.Logic->IsGameStarted());
    EXPECT_EQ(std::count(table.Sounds().begin(), table.Sounds().end(), AudioController::AudioType::Win), 1);
}

TEST(CardLogicTest, RecyclingTurnsTheWasteBackInReverseOrder)
{
    KlondikeTableFixture table;
    table.Lay({{table.Waste, {{10, 11, 12}, 0}}});
    // The loop walks a copy because RemoveCard changes CardsArray, which would upset an iteration
    // over it.
    for (Card* card : std::vector<Card*>(table.Stock->CardsArray))
    {
        table.Stock->RemoveCard(card);
    }
    table.Logic->MoveFromWasteToPack();

    // Card 10 lay at the bottom of the waste, so it comes out on top of the stock and is dealt
    // first again.
    EXPECT_EQ(table.Numbers(table.Stock), (std::vector<int>{12, 11, 10}));
    EXPECT_EQ(table.Stock->GetTopCard()->CardNumber, 10);
    EXPECT_FALSE(table.Waste->HasCards());
    for (const Card* card : table.Stock->CardsArray)
    {
        EXPECT_EQ(card->CardStatus, 0);
        EXPECT_FALSE(card->IsDraggable);
    }
    EXPECT_EQ(table.Sounds().back(), AudioController::AudioType::MoveToPack);
}

// Image and sprite are both checked before the name is read, so a pile without a picture does not
// lead to a null access.
std::string StockPicture(const KlondikeTableFixture& table)
{
    const Platform::Image* image = table.Stock->BackgroundImage();
    return image != nullptr && image->GetSprite() ? image->GetSprite()->Name() : "";
}

TEST(CardLogicTest, TheStockPictureShowsWhetherAnythingIsLeftToDeal)
{
    KlondikeTableFixture table;
    if (!Platform::Resources::Exists("Sprites/Decks/pack_deck_none"))
    {
        GTEST_SKIP() << "the generated pile pictures are missing";
    }
    // With the stock empty, one card on the waste can still be turned back, so the rotate picture
    // is expected; once the waste is cleared too, nothing is left to deal.
    table.Lay({{table.Waste, {{4}, 0}}});
    for (Card* card : std::vector<Card*>(table.Stock->CardsArray))
    {
        table.Stock->RemoveCard(card);
    }
    table.Logic->ActionAfterEachStep();
    EXPECT_EQ(StockPicture(table), "pack_deck_rotate");

    table.Waste->Clear();
    table.Logic->ActionAfterEachStep();
    EXPECT_EQ(StockPicture(table), "pack_deck_none");
}

TEST(CardLogicTest, FlippingTheHandMovesTheElementsAndLaysOutEveryPile)
{
    KlondikeTableFixture table;
    table.Deal(5);
    Platform::GameObject* holder = Platform::GameObject::Create("StockSlot", table.CardLayer->Parent());
    Platform::GameObject* left = Platform::GameObject::Create("Left", holder->Parent());
    Platform::GameObject* right = Platform::GameObject::Create("Right", holder->Parent());
    left->Transform().Place({0, 0}, {0.5f, 0.5f}, {120, 1700}, {150, 210});
    right->Transform().Place({0, 0}, {0.5f, 0.5f}, {980, 1700}, {150, 210});
    auto* element = holder->AddComponent<HandOrientationElement>();
    // RectRoot is the stock's own transform, so the element moves the real pile between the
    // markers at x 120 and x 980.
    element->RectRoot = &table.Stock->Transform();
    element->LeftTransformRef = &left->Transform();
    element->RightTransformRef = &right->Transform();
    table.Logic->DeckElements.push_back(element);

    table.Logic->SetOrientation(HandOrientation::LEFT);
    table.Logic->SetHandOrientation();
    EXPECT_FLOAT_EQ(table.Stock->Transform().Position().x, 120);
    // The card is checked as well as the pile, because moving the pile without laying it out again
    // would leave its cards at the old place.
    EXPECT_FLOAT_EQ(table.Stock->GetTopCard()->Transform().Position().x, 120);

    table.Logic->SetOrientation(HandOrientation::RIGHT);
    table.Logic->SetHandOrientation();
    EXPECT_FLOAT_EQ(table.Stock->GetTopCard()->Transform().Position().x, 980);
}

} // namespace
