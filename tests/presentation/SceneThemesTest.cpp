/*
 * Checks that themes stored beforehand reach the scenes. One suite loads each game scene and
 * compares its background and cards with the stored names; the other loads the home scene and
 * looks at its background alone. Preferences must be written before LoadScene, because a scene
 * dresses itself as it starts.
 */
#include "../game/GameSceneFixture.h"

#include "platform/ui/Image.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "table/Card.h"
#include "table/CardLogic.h"

#include <string>

using Kerrowan::Controller::AudioController;
using Kerrowan::Controller::Card;
using Kerrowan::Controller::CardLogic;
using Kerrowan::Controller::CardShirtManager;

namespace
{

class SceneThemes : public GameSceneTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(SceneThemes, EveryGameSceneDressesItsTableInTheStoredThemesAndHasTheirWindowAndSounds)
{
    const std::string scene = GetParam();
    // A scene that is not registered is skipped rather than failed, so the list below may name
    // games before they exist.
    if (!Platform::SceneManager::HasScene(scene))
    {
        GTEST_SKIP() << scene << " is not registered yet";
    }
    // None of the three is the default, so a scene that ignores the stored choice cannot pass by
    // chance.
    Platform::PlayerPrefs::SetString("ThemeBackground", "Burgundy");
    Platform::PlayerPrefs::SetString("ThemeCardBack", "Pattern");
    Platform::PlayerPrefs::SetString("ThemeCardFront", "Large");
    Platform::SceneManager::LoadScene(scene);
    driver->Frames(2);

    ASSERT_NE(AudioController::Instance, nullptr);
    ASSERT_NE(CardShirtManager::Instance, nullptr);
    CardLogic* logic = CardShirtManager::Instance->CLComponent.Get();
    ASSERT_NE(logic, nullptr) << "the scene must hand its rules engine to the theme selector";
    EXPECT_NE(Platform::GameObject::Find("Windows")->FindChild("ThemesLayer"), nullptr);
    EXPECT_EQ(CardShirtManager::Instance->GameBG->GetSprite(), logic->LoadSprite("Sprites/Backgrounds/Burgundy"));

    // Status 0 shows the shared back; any other status needs the front for the card's type and
    // number. The number in the message tells which card is wrong.
    for (Card* card : logic->CardsArray)
    {
        const std::string path = card->CardStatus == 0
                                     ? std::string("Sprites/Cards/Backs/Pattern")
                                     : "Sprites/Cards/Large/" + card->GetTypeName() + std::to_string(card->Number);
        EXPECT_EQ(card->BackgroundImage->GetSprite(), logic->LoadSprite(path)) << scene << " card " << card->CardNumber;
    }
}

INSTANTIATE_TEST_SUITE_P(GameScenes, SceneThemes, ::testing::Values("Klondike", "Spider", "FreeCell", "TriPeaks"));

// One stored choice, the sprite name the home scene must show for it, and whether the log must
// mention an unknown background.
struct HomeBackgroundCase
{
    const char* Stored; // null: never chosen
    const char* Shown;
    bool Warned;

    friend void PrintTo(const HomeBackgroundCase& c, std::ostream* os)
    {
        *os << (c.Stored != nullptr ? c.Stored : "none stored");
    }
};

class HomeBackground : public GameSceneTest, public ::testing::WithParamInterface<HomeBackgroundCase>
{
};

TEST_P(HomeBackground, TheHomeSceneShowsTheTableBackgroundChosenInTheGames)
{
    const HomeBackgroundCase& c = GetParam();
    // Null leaves the preference unset, which is not the same as storing an empty name.
    if (c.Stored != nullptr)
    {
        Platform::PlayerPrefs::SetString("ThemeBackground", c.Stored);
    }
    Platform::SceneManager::LoadScene("Home");
    driver->Frames(1);

    const auto* image = Platform::GameObject::Find("HomeScene/Background")->GetComponent<Platform::Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->Name(), c.Shown);
    // Compares both ways: a missing warning fails, and so does a warning for a known or absent
    // choice.
    EXPECT_EQ(LogText().find("unknown background") != std::string::npos, c.Warned);
}

// The last row ends in the known name Wood but is not a theme name as a whole, so it must give
// Green and a warning. With nothing stored, Green comes without one.
INSTANTIATE_TEST_SUITE_P(Choices, HomeBackground,
                         ::testing::Values(HomeBackgroundCase{"Wood", "Wood", false},
                                           HomeBackgroundCase{"Burgundy", "Burgundy", false},
                                           HomeBackgroundCase{nullptr, "Green", false},
                                           HomeBackgroundCase{"../../../etc/Wood", "Green", true}));

} // namespace
