/*
 * Plays the theme choice on a dealt Klondike table: a press on a tile in the themes window must
 * store the choice, move the check mark and redraw the cards or the background. The fixture finds
 * tiles by row and theme name, sorts the cards by the side they show and compares sprites by
 * pointer. Stored preferences link the runs: they are read when the scene starts, so a test that
 * wants a stored theme must write it before Start. Pointers to cards and tiles belong to the scene
 * and are looked up again after a restart.
 */
#include "../game/GameSceneFixture.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presentation/CardShirtManager.h"
#include "presentation/VisualiseElement.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "variants/klondike/KlondikeCardLogic.h"

#include <string>
#include <vector>

using Kerrowan::Controller::Card;
using Kerrowan::Controller::CardShirtManager;
using Kerrowan::Controller::KlondikeCardLogic;
using Kerrowan::Controller::VisualiseElement;

namespace
{

class Themes : public GameSceneTest
{
protected:
    // The Klondike table, dealt, with the themes window shown so its tiles take presses.
    void Start()
    {
        BuildKlondike();
        driver->Frames(2);
        Platform::GameObject::Find("Windows")->FindChild("ThemesLayer")->SetActive(true);
    }

    // Looked up anew on each call, so it also finds the right object after the engine was reset
    // and the scene built again.
    static KlondikeCardLogic* Logic()
    {
        return Platform::GameObject::Find("CardLayer")->GetComponent<KlondikeCardLogic>();
    }

    // Null when no object has that path; IsMarked does not check for it, so its names must exist
    // in the window.
    static VisualiseElement* Tile(const std::string& row, const std::string& theme)
    {
        Platform::GameObject* object = Platform::GameObject::Find("ThemesLayer/Panel/" + row + "/" + theme);
        return object != nullptr ? object->GetComponent<VisualiseElement>() : nullptr;
    }

    // A missing tile ends only this helper, not the test that called it; the test fails but runs
    // on.
    static void Choose(const std::string& row, const std::string& theme)
    {
        VisualiseElement* tile = Tile(row, theme);
        ASSERT_NE(tile, nullptr) << row << "/" << theme;
        tile->Btn->Press();
    }

    static bool IsMarked(const std::string& row, const std::string& theme)
    {
        return Tile(row, theme)->CheckMark->Enabled();
    }

    // Status 1 counts as face up and any other value as face down. The order is that of
    // CardsArray, so two lists taken before and after a change can be compared place by place.
    static std::vector<Card*> Cards(bool faceUp)
    {
        std::vector<Card*> cards;
        for (Card* card : Logic()->CardsArray)
        {
            if ((card->CardStatus == 1) == faceUp)
            {
                cards.push_back(card);
            }
        }
        return cards;
    }

    static const Platform::Sprite* Shown(const Card* card) { return card->BackgroundImage->GetSprite().get(); }

    // Comparing this with Shown works only as long as LoadSprite returns the same object for the
    // same path, so cards and test have to load through the same logic.
    static const Platform::Sprite* Resource(const std::string& path) { return Logic()->LoadSprite(path).get(); }

    // Fronts have a folder for each theme and a file for each card, while a back is one file under
    // Backs that all face-down cards share.
    static std::string FrontPath(const std::string& front, const Card* card)
    {
        return "Sprites/Cards/" + front + "/" + card->GetTypeName() + std::to_string(card->Number);
    }
};

// Nothing is stored before Start, so the three names can only come from the defaults.
TEST_F(Themes, FirstStartStoresTheDefaultsAndMarksTheirTiles)
{
    Start();
    EXPECT_EQ(Platform::PlayerPrefs::GetString("ThemeBackground"), "Green");
    EXPECT_EQ(Platform::PlayerPrefs::GetString("ThemeCardBack"), "Blue");
    EXPECT_EQ(Platform::PlayerPrefs::GetString("ThemeCardFront"), "Classic");
    EXPECT_TRUE(IsMarked("Backgrounds", "Green"));
    EXPECT_TRUE(IsMarked("Backs", "Blue"));
    EXPECT_TRUE(IsMarked("Fronts", "Classic"));
    EXPECT_FALSE(IsMarked("Backgrounds", "Blue"));
    EXPECT_FALSE(IsMarked("Fronts", "Large"));
}

TEST_F(Themes, TilesAreNamedAfterTheirPreviewPictures)
{
    Start();
    const auto& backs = CardShirtManager::Instance->CardBackVisual;
    // Elements and Previews are matched by index; the check on their sizes keeps the loop within
    // both.
    ASSERT_EQ(backs.Elements.size(), backs.Previews.size());
    for (std::size_t i = 0; i < backs.Elements.size(); ++i)
    {
        EXPECT_EQ(backs.Elements[i]->ElementName, backs.Previews[i]->Name());
        EXPECT_EQ(backs.Elements[i]->VisualImage->GetSprite(), backs.Previews[i]);
    }
}

TEST_F(Themes, ANewBackTurnsEveryFaceDownCardAtOnceAndLeavesFaceUpCards)
{
    Start();
    // Their sprites are noted before the choice, because the test is that a new back leaves them
    // as they were.
    std::vector<const Platform::Sprite*> faceUpBefore;
    for (Card* card : Cards(true))
    {
        faceUpBefore.push_back(Shown(card));
    }
    // With no face-up card the later comparison of two empty lists would prove nothing.
    ASSERT_FALSE(faceUpBefore.empty());

    Choose("Backs", "Red");

    EXPECT_EQ(Platform::PlayerPrefs::GetString("ThemeCardBack"), "Red");
    // No frame runs after the press: the cards must be redrawn within the press itself.
    for (Card* card : Cards(false))
    {
        EXPECT_EQ(Shown(card), Resource("Sprites/Cards/Backs/Red"));
    }
    std::vector<const Platform::Sprite*> faceUpAfter;
    for (Card* card : Cards(true))
    {
        faceUpAfter.push_back(Shown(card));
    }
    EXPECT_EQ(faceUpAfter, faceUpBefore);
    EXPECT_TRUE(IsMarked("Backs", "Red"));
    EXPECT_FALSE(IsMarked("Backs", "Blue"));
}

TEST_F(Themes, ANewFrontRedrawsEveryFaceUpCard)
{
    Start();
    Choose("Fronts", "Large");
    for (Card* card : Cards(true))
    {
        EXPECT_EQ(Shown(card), Resource(FrontPath("Large", card))) << card->CardNumber;
    }
    // The back was not chosen here, so the face-down cards must still show the default, Blue.
    for (Card* card : Cards(false))
    {
        EXPECT_EQ(Shown(card), Resource("Sprites/Cards/Backs/Blue"));
    }
}

TEST_F(Themes, ANewBackgroundCoversTheTable)
{
    Start();
    Choose("Backgrounds", "Wood");
    auto* background = Platform::GameObject::Find("KlondikeScene/Background")->GetComponent<Platform::Image>();
    EXPECT_EQ(background->GetSprite().get(), Resource("Sprites/Backgrounds/Wood"));
    EXPECT_EQ(Platform::PlayerPrefs::GetString("ThemeBackground"), "Wood");
}

TEST_F(Themes, ChoosingTheChosenTileAgainStoresItAgainAndReplaysItsAnimation)
{
    Start();
    Platform::Animator* anim = Tile("Backs", "Blue")->Anim.Get();
    driver->Wait(1); // the animation of the start has ended
    ASSERT_EQ(anim->CurrentState(), "Idle");
    // Blue is already stored since the start; only with the key gone can the test see that the
    // press writes it again.
    Platform::PlayerPrefs::DeleteKey("ThemeCardBack");

    Choose("Backs", "Blue");

    EXPECT_EQ(Platform::PlayerPrefs::GetString("ThemeCardBack"), "Blue");
    EXPECT_EQ(anim->CurrentState(), "Action");
    EXPECT_TRUE(IsMarked("Backs", "Blue"));
}

TEST_F(Themes, ATileLeftInTheMiddleOfItsAnimationStandsStraightAgain)
{
    Start();
    Choose("Fronts", "Large");
    driver->Frames(8);
    VisualiseElement* large = Tile("Fronts", "Large");
    // Eight frames into the animation the tile must be tilted, or the zero rotation checked below
    // would hold without any reset.
    ASSERT_NE(large->Owner()->Transform().LocalRotation(), 0.0f);

    Choose("Fronts", "FourColor");

    EXPECT_EQ(large->Owner()->Transform().LocalRotation(), 0.0f);
    // The old tile's animator is switched off, so it cannot turn the tile again after the rotation
    // went back to zero.
    EXPECT_FALSE(large->Anim->Enabled());
    EXPECT_FALSE(IsMarked("Fronts", "Large"));
    EXPECT_TRUE(Tile("Fronts", "FourColor")->Anim->Enabled());
}

TEST_F(Themes, TheChoicesComeBackAfterARestart)
{
    Start();
    Choose("Backgrounds", "Burgundy");
    Choose("Backs", "Pattern");
    Choose("Fronts", "FourColor");

    // Stands in for closing and reopening the game: the engine is reset, the scenes are registered
    // again and a new driver is made before Start builds the table. The preferences have to
    // survive this, as they are the only link to the earlier choices.
    Platform::Engine::Reset();
    Kerrowan::RegisterAllScenes();
    driver = std::make_unique<Platform::HeadlessDriver>(1080, 1920);
    Start();

    const CardShirtManager* themes = CardShirtManager::Instance.Get();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->BackgroundVisual.VisualName, "Burgundy");
    EXPECT_EQ(themes->CardBackVisual.VisualName, "Pattern");
    EXPECT_EQ(themes->CardFrontVisual.VisualName, "FourColor");
    EXPECT_TRUE(IsMarked("Backgrounds", "Burgundy"));
    EXPECT_TRUE(IsMarked("Backs", "Pattern"));
    EXPECT_TRUE(IsMarked("Fronts", "FourColor"));
    EXPECT_FALSE(IsMarked("Backgrounds", "Green"));
    for (Card* card : Cards(false))
    {
        EXPECT_EQ(Shown(card), Resource("Sprites/Cards/Backs/Pattern"));
    }
    for (Card* card : Cards(true))
    {
        EXPECT_EQ(Shown(card), Resource(FrontPath("FourColor", card)));
    }
}

TEST_F(Themes, AStoredThemeThatNoLongerShipsFallsBackToTheDefault)
{
    // Written before Start, so the scene finds a name that it has no tile for.
    Platform::PlayerPrefs::SetString("ThemeCardBack", "Tartan");
    Start();
    EXPECT_EQ(CardShirtManager::Instance->CardBackVisual.VisualName, "Blue");
    // The default also replaces the stored name, so the next start no longer meets the unknown
    // one.
    EXPECT_EQ(Platform::PlayerPrefs::GetString("ThemeCardBack"), "Blue");
    EXPECT_TRUE(IsMarked("Backs", "Blue"));
    // The log must name the rejected theme.
    EXPECT_NE(LogText().find("Tartan"), std::string::npos);
    for (Card* card : Cards(false))
    {
        EXPECT_EQ(Shown(card), Resource("Sprites/Cards/Backs/Blue"));
    }
}

} // namespace
