/*
 * Drives the developer menu: opens a game from it, goes back with four fingers or the overlay's
 * control, and checks which scenes are loaded and what was saved. A game is loaded beside the menu
 * scene, with an overlay canvas shown meanwhile. Going back unloads the game, hides the overlay
 * and, for a game under way, stores a temporary snapshot under SAVED_GAME.
 */
#include "EditorSceneFixture.h"

#include "editor/PreviewScenesManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <string>

using Kerrowan::PreviewScenesManager;
using Platform::PlayerPrefs;
using Platform::SceneManager;

namespace
{

const std::string SAVED_GAME = "KlondikeLastGame";

class PreviewScenesManagerTest : public EditorSceneTest
{
protected:
    // The menu scene stays loaded while a game is open, so the pointer found here holds through a
    // whole test, also after going back and opening a game again.
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        PlayerPrefs::SetInt("FirstPlay", 1); // no tutorial over the game
        SceneManager::LoadScene("DevMenu");
        driver->Frames(1);
        Platform::GameObject* object = Platform::GameObject::Find("PreviewScenesManager");
        ASSERT_NE(object, nullptr);
        menu = object->GetComponent<PreviewScenesManager>();
    }

    // Both scenes must be present afterwards: the game is added to the menu and does not replace
    // it. A failed ASSERT ends only this helper, and the calling test goes on.
    void OpenKlondike()
    {
        ASSERT_TRUE(driver->Tap("OpenKlondike"));
        driver->Wait(1);
        ASSERT_NE(SceneManager::GetSceneByName("Klondike"), nullptr);
        ASSERT_NE(SceneManager::GetSceneByName("DevMenu"), nullptr);
        ASSERT_TRUE(IsActive("PreviewSceneBtnsCanvas"));
    }

    // Whether the newest snapshot of the saved game is a temporary one.
    static bool SavedWithATemporarySnapshot()
    {
        if (!PlayerPrefs::HasKey(SAVED_GAME))
        {
            return false;
        }
        // With exceptions turned off, text that is not JSON gives a discarded value, which the
        // next check turns into "no snapshot".
        const auto saved = nlohmann::json::parse(PlayerPrefs::GetString(SAVED_GAME), nullptr, false);
        if (saved.is_discarded() || !saved.contains("States"))
        {
            return false;
        }
        // The snapshots may be a plain array or an object that holds the array under "$values".
        // Both forms are read alike.
        const auto& states = saved["States"].contains("$values") ? saved["States"]["$values"] : saved["States"];
        // The newest snapshot is the last one. An entry without IsTemp counts as not temporary.
        return !states.empty() && states.back().value("IsTemp", false);
    }

    PreviewScenesManager* menu = nullptr;
};

TEST_F(PreviewScenesManagerTest, TheMenuHasAButtonWithIconAndNameForEveryOtherScene)
{
    // The list of scenes includes the menu itself, which must have no button of its own, so it is
    // checked for absence and skipped.
    for (const std::string& scene : SceneManager::SceneNames())
    {
        SCOPED_TRACE(scene);
        Platform::GameObject* button = Platform::GameObject::Find("Open" + scene);
        if (scene == "DevMenu")
        {
            EXPECT_EQ(button, nullptr);
            continue;
        }
        ASSERT_NE(button, nullptr);
        auto* item = button->GetComponent<Kerrowan::PreviewSceneItem>();
        EXPECT_FALSE(item->Txt->GetText().empty());
        // The target graphic can be of another kind than an image. The cast then gives null, and
        // the ASSERT stops before the sprite is read.
        auto* icon = dynamic_cast<Platform::Image*>(item->Btn->TargetGraphic());
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->GetSprite(), nullptr);
    }
    EXPECT_FALSE(IsActive("PreviewSceneBtnsCanvas"));
}

TEST_F(PreviewScenesManagerTest, FourFingersInAGameFromTheMenuSaveItAndGoBack)
{
    OpenKlondike();
    // Deleted after the game has opened, so a snapshot found later can only come from going back.
    PlayerPrefs::DeleteKey(SAVED_GAME);
    driver->Touches(4);
    driver->Frames(1);
    EXPECT_TRUE(SavedWithATemporarySnapshot());
    EXPECT_EQ(SceneManager::GetSceneByName("Klondike"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("DevMenu"), nullptr);
    EXPECT_FALSE(IsActive("PreviewSceneBtnsCanvas"));
    EXPECT_EQ(menu->ActiveScene(), std::optional<std::string>("DevMenu"));

    // The menu works again, and the overlay's own control goes back as well.
    OpenKlondike();
    ASSERT_TRUE(driver->Tap("ForceOpenPreviewScene"));
    driver->Frames(1);
    EXPECT_EQ(SceneManager::GetSceneByName("Klondike"), nullptr);
    EXPECT_FALSE(IsActive("PreviewSceneBtnsCanvas"));
}

// One finger fewer than the gesture needs: nothing is saved, the game stays loaded and in front,
// and the overlay stays up.
TEST_F(PreviewScenesManagerTest, ThreeFingersDoNothing)
{
    OpenKlondike();
    PlayerPrefs::DeleteKey(SAVED_GAME);
    driver->Touches(3);
    driver->Frames(1);
    EXPECT_FALSE(PlayerPrefs::HasKey(SAVED_GAME));
    EXPECT_NE(SceneManager::GetSceneByName("Klondike"), nullptr);
    EXPECT_TRUE(IsActive("PreviewSceneBtnsCanvas"));
    EXPECT_EQ(menu->ActiveScene(), std::optional<std::string>("Klondike"));
}

TEST_F(PreviewScenesManagerTest, FourFingersWithTheMenuInFrontChangeNothing)
{
    driver->Touches(4); // before any scene: the menu only counts as in front from now on
    EXPECT_EQ(menu->ActiveScene(), std::optional<std::string>("DevMenu"));
    driver->Touches(4);
    // Calling the way back directly must be as harmless as the fingers: with the menu in front, it
    // must neither unload the menu nor show the overlay.
    menu->ForceOpenPreviewScene();
    driver->Frames(1);
    EXPECT_NE(SceneManager::GetSceneByName("DevMenu"), nullptr);
    EXPECT_FALSE(IsActive("PreviewSceneBtnsCanvas"));
    EXPECT_TRUE(IsActive("OpenKlondike"));
}

TEST_F(PreviewScenesManagerTest, AGameNotYetUnderWayIsNotSavedOverTheGameItOffersToContinue)
{
    OpenKlondike();
    // The first visit leaves a saved game behind, which is what makes the game offer to continue
    // when it is opened the second time.
    driver->Touches(4);
    driver->Frames(1);
    ASSERT_TRUE(PlayerPrefs::HasKey(SAVED_GAME));
    const std::string saved = PlayerPrefs::GetString(SAVED_GAME);

    // Opened again, the game offers to continue; going back from that window keeps the saved game as it was.
    OpenKlondike();
    ASSERT_TRUE(IsActive("ContinueLayer"));
    driver->Touches(4);
    driver->Frames(1);
    // The whole stored text is compared, so even one more snapshot added to the saved game would
    // show.
    EXPECT_EQ(PlayerPrefs::GetString(SAVED_GAME), saved);
}

} // namespace
