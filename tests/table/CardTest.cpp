/*
 * Checks how a card turns its number into suit, rank and colour, and how it picks its picture.
 * UpdateCardImg works out a sprite path from the face, the suit word, the rank and the shirt's
 * visual names; LoadSprite keeps its results in CachedSprtesDict by path. Tests can therefore look
 * for a path in the cache to learn which picture a card asked for.
 */
#include "support/KlondikeTableFixture.h"

#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;

struct EncodingCase
{
    int CardNum;
    int Suit;
    int Rank;
    int Colour;
    const char* SuitWord;

    friend void PrintTo(const EncodingCase& c, std::ostream* os) { *os << "card " << c.CardNum; }
};

class CardEncodingTest : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(CardEncodingTest, CardNumberGivesSuitRankColourAndFaceDownStart)
{
    KlondikeTableFixture table;
    KlondikeCard* card = table.Cards[0];
    // Set face up first, so the expected 0 shows that InitWithNumber turned the card down.
    card->CardStatus = 1;
    card->InitWithNumber(GetParam().CardNum);

    EXPECT_EQ(card->CardNumber, GetParam().CardNum);
    EXPECT_EQ(card->CardType, GetParam().Suit);
    EXPECT_EQ(card->Number, GetParam().Rank);
    EXPECT_EQ(card->CardColor, GetParam().Colour);
    EXPECT_EQ(card->CardStatus, 0);
    EXPECT_EQ(card->GetTypeName(), GetParam().SuitWord);
}

// The number is suit * 13 + rank - 1, so 51 = 3 * 13 + 12 gives suit 3 and rank 13. Suits 1 and 3
// are red, colour 1.
INSTANTIATE_TEST_SUITE_P(Klondike, CardEncodingTest,
                         ::testing::Values(EncodingCase{0, 0, 1, 0, "spade"}, EncodingCase{13, 1, 1, 1, "heart"},
                                           EncodingCase{26, 2, 1, 0, "club"}, EncodingCase{39, 3, 1, 1, "diamond"},
                                           EncodingCase{51, 3, 13, 1, "diamond"}));

TEST(CardTest, UnknownSuitHasNoTextureWord)
{
    KlondikeTableFixture table;
    table.Cards[0]->CardType = 7;
    EXPECT_EQ(table.Cards[0]->GetTypeName(), "");
}

TEST(CardTest, SpritePathFollowsFaceAndTheme)
{
    KlondikeTableFixture table;
    table.Shirt->CardFrontVisual.VisualName = "F";
    table.Shirt->CardBackVisual.VisualName = "Red";
    KlondikeCard* queen = table.Cards[0];
    queen->InitWithNumber(CardNum(HEARTS, 12));
    queen->CardStatus = 1;
    queen->UpdateCardImg();
    // A failed load is cached too, so this holds even when there is no front named F.
    EXPECT_TRUE(table.Logic->CachedSprtesDict->contains("Sprites/Cards/F/heart12"));

    queen->RestoreBackView();
    EXPECT_EQ(queen->CardStatus, 0);
    EXPECT_TRUE(table.Logic->CachedSprtesDict->contains("Sprites/Cards/Backs/Red"));
}

TEST(CardTest, SettingTheSameSpritePathTwiceLoadsNothingTheSecondTime)
{
    KlondikeTableFixture table;
    KlondikeCard* card = table.Cards[0];
    card->InitWithNumber(5);
    card->CardStatus = 1;
    card->UpdateCardImg();
    auto* image = dynamic_cast<Platform::Image*>(card->BackgroundImage.Get());
    // Emptying the image directly makes a second load visible: the sprite stays null only if the
    // unchanged path is skipped.
    image->SetSprite(nullptr);

    card->UpdateCardImg();
    EXPECT_EQ(image->GetSprite(), nullptr);

    // Turning the card down changes the path, so this update has to set a sprite again.
    card->CardStatus = 0;
    card->UpdateCardImg();
    EXPECT_EQ(image->GetSprite(), table.Logic->LoadSprite("Sprites/Cards/Backs/Blue"));
}

TEST(CardTest, SpriteCacheRemembersAFailedLoad)
{
    KlondikeTableFixture table;
    EXPECT_EQ(table.Logic->LoadSprite("Sprites/Cards/NoSuchFront/spade1"), nullptr);
    EXPECT_TRUE(table.Logic->CachedSprtesDict->contains("Sprites/Cards/NoSuchFront/spade1"));
}

} // namespace
