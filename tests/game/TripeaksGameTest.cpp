/*
 * Drives the Tripeaks scene through its windows and checks which layouts are active, which one is
 * dealt, and what becomes of a saved game when the layout list changes. Stored settings are
 * written before the scene is loaded, then a frame runs so that the game can start, and after that
 * the tests tap buttons and wait out the animations. Results are read from the layout tiles, the
 * card logic, the active state of named windows and the stored text.
 */
#include "GameSceneFixture.h"

#include "game/TripeaksGameManager.h"
#include "presentation/VisualiseElement.h"
#include "table/Deck.h"
#include "undo/UndoPerformer.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksCardLogic.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <string>

using Kerrowan::Controller::TripeaksCard;
using Kerrowan::Controller::TripeaksCardLogic;
using Kerrowan::Controller::TripeaksGameManager;
using Kerrowan::Controller::VisualiseElement;
using Platform::PlayerPrefs;

namespace
{

const std::string LAYOUTS_KEY = "TripeaksLayouts";
const std::string LAST_GAME_KEY = "TripeaksLastGame";

class TripeaksGame : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        // The first-play tutorial would lie over every window.
        PlayerPrefs::SetInt("FirstPlay", 1);
    }

    // Gives null when the scene lacks the object or the object has no manager. Preferences that
    // the game reads at its start must be set before this call, and a frame has to run after it
    // before results are looked at.
    TripeaksGameManager* BuildTripeaks()
    {
        Platform::SceneManager::LoadScene("TriPeaks");
        Platform::GameObject* object = Platform::GameObject::Find("Managers/GameManager");
        return object != nullptr ? object->GetComponent<TripeaksGameManager>() : nullptr;
    }

    // Reached through the undo stack, which stays active while windows hide the table.
    static TripeaksCardLogic* Logic()
    {
        // The object lookup, the component lookup and the cast can each end in null. The tests
        // dereference the result at once, so call this only after BuildTripeaks has loaded the
        // scene.
        Platform::GameObject* undo = Platform::GameObject::Find("Managers/UndoPerformer");
        auto* performer = undo != nullptr ? undo->GetComponent<Kerrowan::Controller::UndoPerformer>() : nullptr;
        return performer != nullptr ? dynamic_cast<TripeaksCardLogic*>(performer->CardLogicComponent()) : nullptr;
    }

    static int CurrentLayoutId()
    {
        const auto* layout = Logic()->LayoutContainer->CurrentLayout;
        // The stored ids start at 1, so 0 for no layout cannot match an id that a test expects.
        return layout != nullptr ? layout->LayoutId : 0;
    }

    static bool CheckMarkOn(const VisualiseElement& tile) { return tile.CheckMark->Enabled(); }

    // The new-game window, then its layouts button, then both window animations.
    void OpenLayoutsWindow(TripeaksGameManager* gm)
    {
        gm->OnClickPlayBtn();
        driver->Wait(0.5f);
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // recorded and the caller goes on.
        ASSERT_TRUE(driver->Tap("LayoutSettingBtn"));
        driver->Wait(1.0f);
        ASSERT_TRUE(IsActive("LayoutsSettings"));
    }

    // A game on layout 3 with one stock card turned, saved as the app saves when it goes to the background.
    void SaveAGameOnLayout3()
    {
        // With a single id in the list, the random deal below can only pick layout 3.
        PlayerPrefs::SetString(LAYOUTS_KEY, "[3]");
        TripeaksGameManager* gm = BuildTripeaks();
        driver->Frames(1);
        gm->OnClickPlayBtn();
        driver->Wait(0.5f);
        ASSERT_TRUE(driver->Tap("ModalRandom"));
        driver->Wait(1.0f);
        ASSERT_EQ(CurrentLayoutId(), 3);
        // This turned card is the second waste card that the continued game is later expected to
        // have.
        ASSERT_TRUE(driver->Tap("Stock"));
        driver->Frames(1);
        driver->Pause();
        driver->Resume();
        ASSERT_TRUE(PlayerPrefs::HasKey(LAST_GAME_KEY));
        // Away from the game, which saves it once more, so the stored text may be looked at and changed.
        Platform::SceneManager::LoadScene("Home");
    }
};

TEST_F(TripeaksGame, FirstStartActivatesAndChecksEveryLayoutAndDealsTheDefault)
{
    TripeaksGameManager* gm = BuildTripeaks();
    ASSERT_NE(gm, nullptr);
    driver->Frames(1);

    // Nothing was stored beforehand, so the start itself must have written the full list.
    EXPECT_EQ(PlayerPrefs::GetString(LAYOUTS_KEY), "[1,2,3,4]");
    ASSERT_EQ(gm->LayoutTiles().size(), 4u);
    for (const auto& tile : gm->LayoutTiles())
    {
        EXPECT_TRUE(CheckMarkOn(*tile));
        EXPECT_NE(tile->VisualImage->GetSprite(), nullptr) << "a preview picture";
    }
    EXPECT_EQ(CurrentLayoutId(), 1);
    EXPECT_EQ(Logic()->TripeaksDeck->CardsCount(), 28);
    EXPECT_FALSE(IsActive("AutoCompleteHintButtonObj"));
}

TEST_F(TripeaksGame, LayoutsWindowOpensFromTheNewGameWindowAndClosesBackToIt)
{
    TripeaksGameManager* gm = BuildTripeaks();
    driver->Frames(1);
    gm->OnClickPlayBtn();
    driver->Wait(0.5f);

    ASSERT_TRUE(driver->Tap("LayoutSettingBtn"));
    // Two frames handle the tap and leave the delayed opening pending. The waits below then look
    // at about 0.33 s, when the window is still hidden, and about 0.63 s, when it is shown.
    driver->Frames(2);
    EXPECT_TRUE(gm->IsInvoking("OnLayoutSettingsAppearing"));
    driver->Wait(0.3f);
    EXPECT_FALSE(IsActive("LayoutsSettings")) << "it waits for the new-game window to go";
    driver->Wait(0.3f);
    EXPECT_TRUE(IsActive("LayoutsSettings"));
    EXPECT_FALSE(IsActive("GameLayer"));
    EXPECT_FALSE(IsActive("CardLayer"));

    ASSERT_TRUE(driver->Tap("LayoutsSettingsLayerCloseBtn"));
    driver->Wait(0.5f);
    EXPECT_FALSE(IsActive("LayoutsSettings"));
    EXPECT_TRUE(IsActive("GameLayer"));
    // The new-game window is back and still hides the table; the cards return only when that
    // window is closed too.
    EXPECT_FALSE(IsActive("CardLayer"));

    ASSERT_TRUE(driver->Tap("ModalClose"));
    driver->Wait(0.5f);
    EXPECT_TRUE(IsActive("CardLayer"));
}

TEST_F(TripeaksGame, TappingALayoutTogglesItAndSavesAtOnce)
{
    PlayerPrefs::SetString(LAYOUTS_KEY, "[1,2,3]");
    TripeaksGameManager* gm = BuildTripeaks();
    driver->Frames(1);
    OpenLayoutsWindow(gm);
    // Tiles are in id order from index 0, so index 1 is the tile named LayoutTile2.
    const VisualiseElement& second = *gm->LayoutTiles()[1];
    ASSERT_TRUE(CheckMarkOn(second));
    EXPECT_FALSE(CheckMarkOn(*gm->LayoutTiles()[3]));

    ASSERT_TRUE(driver->Tap("LayoutsContent/LayoutTile2"));
    EXPECT_FALSE(CheckMarkOn(second));
    EXPECT_EQ(PlayerPrefs::GetString(LAYOUTS_KEY), "[1,3]");

    ASSERT_TRUE(driver->Tap("LayoutsContent/LayoutTile2"));
    EXPECT_TRUE(CheckMarkOn(second));
    // The id returns to its sorted place and not to the end: [1,3] becomes [1,2,3].
    EXPECT_EQ(PlayerPrefs::GetString(LAYOUTS_KEY), "[1,2,3]");
    EXPECT_EQ(CurrentLayoutId(), 1) << "the table keeps its layout until the next deal";
}

TEST_F(TripeaksGame, LastActiveLayoutCannotBeSwitchedOff)
{
    PlayerPrefs::SetString(LAYOUTS_KEY, "[1]");
    TripeaksGameManager* gm = BuildTripeaks();
    driver->Frames(1);
    OpenLayoutsWindow(gm);
    // With the key removed, any later write becomes visible; otherwise saving an unchanged [1]
    // would look the same as saving nothing.
    PlayerPrefs::DeleteKey(LAYOUTS_KEY);

    ASSERT_TRUE(driver->Tap("LayoutsContent/LayoutTile1"));

    EXPECT_TRUE(CheckMarkOn(*gm->LayoutTiles()[0]));
    EXPECT_TRUE(Logic()->LayoutContainer->IsActiveLayout(1));
    EXPECT_FALSE(PlayerPrefs::HasKey(LAYOUTS_KEY)) << "nothing is written";
}

TEST_F(TripeaksGame, ContinuedGamePlaysItsLayoutEvenAfterItWasSwitchedOff)
{
    SaveAGameOnLayout3();
    // Layout 3 is only switched off here and still exists, so the saved game remains playable. The
    // next test covers a layout that does not exist at all.
    PlayerPrefs::SetString(LAYOUTS_KEY, "[1,2]");

    BuildTripeaks();
    driver->Frames(1);
    ASSERT_TRUE(IsActive("ContinueLayer"));
    ASSERT_TRUE(driver->Tap("ContinueYesBtn"));
    driver->Wait(1.0f);

    EXPECT_EQ(CurrentLayoutId(), 3);
    EXPECT_FALSE(Logic()->LayoutContainer->IsActiveLayout(3));
    EXPECT_EQ(Logic()->TripeaksDeck->CardsCount(), 30);
    EXPECT_EQ(Logic()->WasteDeck->CardsCount(), 2);
    for (const auto* card : Logic()->TripeaksDeck->CardsArray)
    {
        const auto* tripeaks = static_cast<const TripeaksCard*>(card);
        // The lookup must give back the same id, which ties each restored card to a place that the
        // current layout has.
        EXPECT_EQ(Logic()->LayoutContainer->CurrentLayout->GetInfoById(tripeaks->Info.Id).Id, tripeaks->Info.Id);
    }
    EXPECT_TRUE(IsActive("CardLayer"));
}

TEST_F(TripeaksGame, SavedGameWhoseLayoutNoLongerExistsIsNotOffered)
{
    SaveAGameOnLayout3();
    std::string text = PlayerPrefs::GetString(LAST_GAME_KEY);
    const std::string saved = "\"LayoutId\":3";
    const auto at = text.find(saved);
    // The replacement depends on the exact saved text, without spaces. If that form changes, the
    // test stops here instead of going on with an unaltered save.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, saved.size(), "\"LayoutId\":99");
    PlayerPrefs::SetString(LAST_GAME_KEY, text);

    BuildTripeaks();
    driver->Frames(1);

    EXPECT_FALSE(IsActive("ContinueLayer"));
    EXPECT_TRUE(IsActive("CardLayer"));
    EXPECT_EQ(CurrentLayoutId(), 1) << "a new deal on the default layout";
    const std::string log = LogText();
    const std::string line = "is on layout 99, which no longer exists";
    const auto first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    // Searching from one past the first match finds a second log line if there is one.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged once";
}

} // namespace
