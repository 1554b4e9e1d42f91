/*
 * Checks the settings, statistics and exit windows, and that what they change lasts beyond the
 * window or the scene. Tests tap buttons by name and then compare the same state from several
 * sides: the controller, the picture or label shown, and the stored preference. One suite repeats
 * its tests for each game scene, the others use Klondike alone. Since an open window hides the
 * table, lookups go through the Windows root or StateDump instead of searching for the layer
 * directly.
 */
#include "GameSceneFixture.h"

#include "app/StateDump.h"

#include "game/StatisticsController.h"
#include "hints/AutoCompleteManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "presentation/AudioController.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "variants/klondike/KlondikeCardLogic.h"

#include <string>
#include <vector>

using Kerrowan::Controller::AudioController;
using Kerrowan::Controller::KlondikeCardLogic;
using Kerrowan::Controller::StatisticsController;
using Kerrowan::Model::Enum::DeckRule;
using Kerrowan::Model::Enum::HandOrientation;

namespace
{

struct GameScene
{
    const char* Scene;
    // The preferences key of the record that a first start of this scene creates. Klondike names
    // its draw-one record, the rule it starts with.
    const char* StatisticsKey;

    friend void PrintTo(const GameScene& c, std::ostream* os) { *os << c.Scene; }
};

const GameScene GAME_SCENES[] = {{"Klondike", "STATISTICS_ONE_DECK_RULE"},
                                 {"Spider", "STATISTICS_SPIDER"},
                                 {"FreeCell", "STATISTICS_FREECELL"},
                                 {"TriPeaks", "STATISTICS_TRIPEAKS"}};

class SettingsWindows : public GameSceneTest
{
protected:
    // Found also while the table is hidden behind a window.
    static KlondikeCardLogic* Logic() { return dynamic_cast<KlondikeCardLogic*>(StateDump::FindCardLogic()); }

    // An object of a window layer, shown or not.
    static Platform::GameObject* InWindows(const std::string& path)
    {
        // Only the root is searched for globally; the rest of the path is followed from there by
        // FindChild, which also reaches layers that are closed.
        Platform::GameObject* windows = Platform::GameObject::Find("Windows");
        return windows != nullptr ? windows->FindChild(path) : nullptr;
    }

    static std::string WindowLabel(const std::string& path)
    {
        Platform::GameObject* object = InWindows(path);
        auto* text = object != nullptr ? object->GetComponent<Platform::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("<none>");
    }

    static Platform::Toggle* ToggleAt(const std::string& path)
    {
        Platform::GameObject* object = InWindows(path);
        return object != nullptr ? object->GetComponent<Platform::Toggle>() : nullptr;
    }

    // The picture a settings switch shows: "switch_on" or "switch_off".
    static std::string SwitchPicture(const std::string& name)
    {
        // Each switch sits in a row named after it, so "SoundSwitch" is looked up at
        // "SettingLayer/Panel/SoundSwitchRow/SoundSwitch".
        Platform::GameObject* object = InWindows("SettingLayer/Panel/" + name + "Row/" + name);
        auto* image = object != nullptr ? object->GetComponent<Platform::Image>() : nullptr;
        return image != nullptr && image->ActiveSprite() ? image->ActiveSprite()->Name() : "<none>";
    }

    // One figure of a stored statistics record, by its place in the record.
    static long long Figure(const std::string& key, size_t index)
    {
        const std::string record = Platform::PlayerPrefs::GetString(key);
        size_t begin = 0;
        // Each pass moves `begin` behind the next slash. In "0/0/0/1/0" index 3 steps through 2
        // and 4 to 6, where the "1" stands. The index must lie inside the record: a search that
        // finds no slash yields npos, and adding 1 wraps `begin` round to the first figure.
        for (size_t i = 0; i < index; ++i)
        {
            begin = record.find('/', begin) + 1;
        }
        // For the last figure there is no closing slash; npos - begin is then longer than the
        // remainder, and substr stops at the end. An empty record makes stoll throw, so the key
        // must have been written before.
        return std::stoll(record.substr(begin, record.find('/', begin) - begin));
    }

    // The table may be hidden behind a window, so piles are found through the rules engine.
    static float PileX(KlondikeCardLogic& logic, const std::string& name)
    {
        // FindPile's result is used unchecked, so the name must be that of a pile in the current
        // scene, such as "Stock" or "Foundation 0".
        return StateDump::FindPile(logic, name)->Owner()->Transform().Position().x;
    }

    void TapStock()
    {
        // Needs the table in view and cards left in the stock. The last entry of CardsArray is the
        // top card, and the tap lands on its centre.
        Kerrowan::Controller::Deck* stock = Logic()->PackDeck.Get();
        ASSERT_FALSE(stock->CardsArray.empty());
        driver->TapAt(Platform::HeadlessDriver::CenterOf(*stock->CardsArray.back()->Owner()));
        driver->Frames(2);
    }

    void OpenStatistics()
    {
        // Statistics are reached through the settings window, so both animations are waited out in
        // turn. An ASSERT that fails in here ends only this helper, not the calling test.
        ASSERT_TRUE(driver->Tap("SettingBtn"));
        driver->Wait(0.5f);
        ASSERT_TRUE(driver->Tap("StatisticBtn"));
        driver->Wait(0.5f);
        ASSERT_TRUE(IsActive("StatisticLayer"));
    }

    void SetUp() override
    {
        GameSceneTest::SetUp();
        // Marks the tutorial as already seen, so that it does not lie over the table and catch the
        // taps.
        Platform::PlayerPrefs::SetInt("FirstPlay", 1);
    }
};

class EveryGameScene : public SettingsWindows, public ::testing::WithParamInterface<GameScene>
{
protected:
    void SetUp() override
    {
        // The scenes are registered by the inherited SetUp, so HasScene gives a meaningful answer
        // only after it.
        SettingsWindows::SetUp();
        if (!Platform::SceneManager::HasScene(GetParam().Scene))
        {
            // Skipping in SetUp keeps the test body from running, so a scene listed in GAME_SCENES
            // may be registered later without failures until then.
            GTEST_SKIP() << GetParam().Scene << " is not registered yet";
        }
    }
};

TEST_P(EveryGameScene, FirstStartCreatesAFreshRecordAndCountsOnePlayedGame)
{
    ASSERT_FALSE(Platform::PlayerPrefs::HasKey(GetParam().StatisticsKey));
    Platform::SceneManager::LoadScene(GetParam().Scene);
    driver->Frames(2);

    ASSERT_TRUE(Platform::PlayerPrefs::HasKey(GetParam().StatisticsKey));
    EXPECT_EQ(Figure(GetParam().StatisticsKey, 3), 1) << "played";
    // Index 3, the played games, is left out because it has just been checked to be 1; index 0 is
    // not checked at all.
    for (size_t figure : {1, 2, 4, 5, 6, 7, 8, 9})
    {
        EXPECT_EQ(Figure(GetParam().StatisticsKey, figure), 0) << "figure " << figure;
    }
    EXPECT_EQ(WindowLabel("StatisticLayer/Panel/PlayedGamesAmountTextRow/PlayedGamesAmountText"), "1");
    EXPECT_EQ(WindowLabel("StatisticLayer/Panel/GameVersionText"),
              "GAME VERSION V." + Platform::Application::Version());
}

TEST_P(EveryGameScene, TutorialNeverShowsAgainOnceClosedInAnyScene)
{
    // Takes back the key set in SetUp, since this test needs a player who has not seen the
    // tutorial.
    Platform::PlayerPrefs::DeleteKey("FirstPlay");
    Platform::SceneManager::LoadScene(GetParam().Scene);
    driver->Wait(0.2f);
    ASSERT_TRUE(IsActive("TutorialLayer"));
    EXPECT_TRUE(IsActive("CardLayer")) << "the tutorial is drawn over the table";
    ASSERT_TRUE(driver->Tap("CloseTutorial"));
    driver->Wait(0.5f);
    EXPECT_FALSE(IsActive("TutorialLayer"));

    // The list includes the scene just played, so reloading it is covered as well as changing to
    // another one.
    for (const GameScene& other : GAME_SCENES)
    {
        if (Platform::SceneManager::HasScene(other.Scene))
        {
            Platform::SceneManager::LoadScene(other.Scene);
            driver->Wait(0.3f);
            EXPECT_FALSE(IsActive("TutorialLayer")) << other.Scene;
        }
    }
}

TEST_P(EveryGameScene, StatisticsRuleTogglesArePresentAndShownOnlyInKlondike)
{
    Platform::SceneManager::LoadScene(GetParam().Scene);
    driver->Frames(1);
    ASSERT_NE(ToggleAt("StatisticLayer/Panel/RuleToggles/OneDrawRuleToggle"), nullptr);
    ASSERT_NE(ToggleAt("StatisticLayer/Panel/RuleToggles/ThreeDrawRuleToggle"), nullptr);
    // ActiveSelf is asked because the statistics window is closed here: ActiveInHierarchy would be
    // false in every scene, whatever the toggles' own state.
    EXPECT_EQ(InWindows("StatisticLayer/Panel/RuleToggles")->ActiveSelf(), std::string(GetParam().Scene) == "Klondike");
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryGameScene, ::testing::ValuesIn(GAME_SCENES),
                         [](const auto& info) { return std::string(info.param.Scene); });

TEST_F(SettingsWindows, SwitchesAreRememberedWhenTheSceneLoadsAgain)
{
    const char* const switches[] = {"SoundSwitch", "AutoCompleteEnablingSwitch", "OrientationSwitch",
                                    "HighlightDraggableSwitch"};
    auto* gm = BuildKlondike();
    driver->Frames(1);
    ASSERT_TRUE(driver->Tap("SettingBtn"));
    driver->Wait(0.5f);
    for (const char* name : switches)
    {
        // All four start on with an empty store, so one tap each turns them off, and the checks
        // after the reload cannot pass merely by finding the defaults.
        EXPECT_EQ(SwitchPicture(name), "switch_on") << name;
        ASSERT_TRUE(driver->Tap(name)) << name;
        EXPECT_EQ(SwitchPicture(name), "switch_off") << name;
    }
    EXPECT_FALSE(gm->SoundEnable());
    EXPECT_TRUE(AudioController::Instance->MainSource().Mute());
    EXPECT_FALSE(gm->AutoCompleteEnable());
    EXPECT_EQ(Logic()->Orientation(), HandOrientation::LEFT);
    EXPECT_FALSE(Logic()->HighlightDraggable());

    // Loading again replaces the scene but keeps the preferences. Manager and logic are fetched
    // anew, and only stored values can carry the settings across.
    gm = BuildKlondike();
    driver->Frames(1);
    EXPECT_FALSE(gm->SoundEnable());
    EXPECT_TRUE(AudioController::Instance->MainSource().Mute());
    EXPECT_FALSE(gm->AutoCompleteEnable());
    // The manager's setting and the feature that acts on it are checked separately, because the
    // stored value has to reach both at start.
    EXPECT_FALSE(Platform::GameObject::Find("Managers")
                     ->GetComponentInChildren<Kerrowan::Controller::AutoCompleteManager>()
                     ->IsAutoCompleteFeatureEnabled());
    EXPECT_EQ(Logic()->Orientation(), HandOrientation::LEFT);
    EXPECT_FALSE(Logic()->HighlightDraggable());
    for (const char* name : switches)
    {
        EXPECT_EQ(SwitchPicture(name), "switch_off") << name;
    }
}

TEST_F(SettingsWindows, AStoredSwitchValueThatIsNotOnOrOffIsLoggedAndTheSwitchStartsOn)
{
    // Written before the scene is built, because the settings are read as the scene starts.
    Platform::PlayerPrefs::SetString("SettingSound", "loud");
    auto* gm = BuildKlondike();
    driver->Frames(1);
    EXPECT_TRUE(gm->SoundEnable());
    EXPECT_FALSE(AudioController::Instance->MainSource().Mute());
    EXPECT_NE(LogText().find("\"SettingSound\" holds \"loud\""), std::string::npos);
}

TEST_F(SettingsWindows, LeftHandLayoutMirrorsTheTopRowAndTheButtonTable)
{
    BuildKlondike();
    driver->Frames(1);
    KlondikeCardLogic& logic = *Logic();
    // The right-handed layout is asserted first; without this starting order the reversed
    // comparisons below would prove nothing.
    ASSERT_GT(PileX(logic, "Stock"), PileX(logic, "Foundation 0"));
    ASSERT_GT(PileX(logic, "Stock"), PileX(logic, "Waste"));

    ASSERT_TRUE(driver->Tap("SettingBtn"));
    driver->Wait(0.5f);
    ASSERT_TRUE(driver->Tap("OrientationSwitch"));
    // One frame lets the new layout take effect before positions are read. The settings window is
    // still open, which is why PileX works through the logic and not through a search of the
    // table.
    driver->Frames(1);
    EXPECT_LT(PileX(logic, "Stock"), PileX(logic, "Waste"));
    EXPECT_LT(PileX(logic, "Waste"), PileX(logic, "Foundation 0"));
    auto* buttons = Platform::GameObject::Find("BottomPanel/Buttons")->GetComponent<Platform::GridLayoutGroup>();
    EXPECT_EQ(buttons->StartCorner(), Platform::GridLayoutGroup::Corner::UpperRight);

    // The second tap flips the same switch back, showing that the mirroring can be undone without
    // reloading the scene.
    ASSERT_TRUE(driver->Tap("OrientationSwitch"));
    driver->Frames(1);
    EXPECT_GT(PileX(logic, "Stock"), PileX(logic, "Foundation 0"));
    EXPECT_EQ(buttons->StartCorner(), Platform::GridLayoutGroup::Corner::UpperLeft);
}

TEST_F(SettingsWindows, BarTabAlternatesHideShowHide)
{
    auto* gm = BuildKlondike();
    driver->Frames(1);
    auto* animator = Platform::GameObject::Find("BottomPanel")->GetComponent<Platform::Animator>();
    ASSERT_TRUE(gm->IsBarActive());
    // The bar starts out shown, so the first tap hides it. The third shows that the tab still
    // hides the bar after a full round.
    for (bool shown : {false, true, false})
    {
        ASSERT_TRUE(driver->Tap("ShowBarBtn"));
        driver->Wait(0.4f);
        EXPECT_EQ(gm->IsBarActive(), shown);
        EXPECT_EQ(animator->GetBool("ShowBar"), shown);
        EXPECT_EQ(LabelText("ShowBarBtn/Arrow"), shown ? "\u25BC" : "\u25B2");
        // If the tap hits nothing the && gives false without looking at the layer. With the bar
        // shown, the tap must both land and open the settings.
        EXPECT_EQ(driver->Tap("SettingBtn") && IsActive("SettingLayer"), shown) << "a hidden bar slides out of reach";
        if (shown)
        {
            // The settings opened by the check above have to be closed and their animation
            // finished before the tab is tapped again.
            gm->OnClickSettingLayerCloseBtn();
            driver->Wait(0.5f);
        }
    }
}

struct ToggleResetCase
{
    const char* Name;
    DeckRule GameRule;
    // The toggle of the rule that is not being played, so that tapping it really changes the
    // record on view.
    const char* Tapped;

    friend void PrintTo(const ToggleResetCase& c, std::ostream* os) { *os << c.Name; }
};

class StatisticsToggleReset : public SettingsWindows, public ::testing::WithParamInterface<ToggleResetCase>
{
};

TEST_P(StatisticsToggleReset, ClosingStatisticsInKlondikeShowsTheRuleOfTheGameAgain)
{
    BuildKlondike();
    driver->Frames(1);
    Logic()->SetRuleImmediately(GetParam().GameRule);
    // The game rule is set directly here, bypassing the play menu, so the statistics toggles are
    // brought into line by hand.
    StatisticsController::Instance->InitRuleToggle(GetParam().GameRule);
    OpenStatistics();

    ASSERT_TRUE(driver->Tap(std::string("StatisticLayer/Panel/RuleToggles/") + GetParam().Tapped));
    // Guards the test itself: had the tap changed nothing, the check after closing would pass
    // without any reset having happened.
    ASSERT_NE(StatisticsController::Instance->CurrentStatisticRule(), GetParam().GameRule);

    ASSERT_TRUE(driver->Tap("StatisticLayerCloseBtn"));
    driver->Wait(0.5f);
    EXPECT_EQ(StatisticsController::Instance->CurrentStatisticRule(), GetParam().GameRule);
    const bool one = GetParam().GameRule == DeckRule::ONE_RULE;
    EXPECT_EQ(ToggleAt("StatisticLayer/Panel/RuleToggles/OneDrawRuleToggle")->IsOn(), one);
    EXPECT_EQ(ToggleAt("StatisticLayer/Panel/RuleToggles/ThreeDrawRuleToggle")->IsOn(), !one);
    EXPECT_FALSE(IsActive("StatisticLayer"));
    // Closing statistics leads back to the settings it was opened from, so the table stays hidden.
    EXPECT_TRUE(IsActive("SettingLayer"));
    EXPECT_FALSE(IsActive("CardLayer"));
}

INSTANTIATE_TEST_SUITE_P(Rules, StatisticsToggleReset,
                         ::testing::Values(ToggleResetCase{"DrawOne", DeckRule::ONE_RULE, "ThreeDrawRuleToggle"},
                                           ToggleResetCase{"DrawThree", DeckRule::THREE_RULE, "OneDrawRuleToggle"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsWindows, DrawOneAndDrawThreeKeepSeparateRecordsThroughPlay)
{
    BuildKlondike();
    driver->Frames(1);
    TapStock(); // one move under draw one

    ASSERT_TRUE(driver->Tap("PlayBtn"));
    driver->Wait(0.5f);
    ASSERT_TRUE(driver->Tap("GameLayer/Panel/RuleToggles/ThreeDrawRuleToggle"));
    // The toggle only selects the rule for the next deal; dealing a new game is what puts draw
    // three into force, as the ASSERT on CurrentRule confirms.
    ASSERT_TRUE(driver->Tap("ModalRandom"));
    driver->Wait(0.5f);
    ASSERT_EQ(Logic()->CurrentRule, DeckRule::THREE_RULE);
    TapStock(); // two moves under draw three
    TapStock();

    // Index 5 holds the moves. The single tap before the change and the two after it must land in
    // different records: 1 and 2.
    EXPECT_EQ(Figure("STATISTICS_ONE_DECK_RULE", 5), 1);
    EXPECT_EQ(Figure("STATISTICS_THREE_DECK_RULE", 5), 2);

    OpenStatistics();
    const std::string moves = "StatisticLayer/Panel/MovesAmountTextRow/MovesAmountText";
    // The window opens on the record of the rule being played. Switching the toggle changes the
    // figures shown, not the rule of the game.
    EXPECT_TRUE(ToggleAt("StatisticLayer/Panel/RuleToggles/ThreeDrawRuleToggle")->IsOn());
    EXPECT_EQ(WindowLabel(moves), "2");
    ASSERT_TRUE(driver->Tap("StatisticLayer/Panel/RuleToggles/OneDrawRuleToggle"));
    driver->Frames(1);
    EXPECT_EQ(WindowLabel(moves), "1");
    EXPECT_EQ(WindowLabel("StatisticLayer/Panel/PlayedGamesAmountTextRow/PlayedGamesAmountText"), "1")
        << "the first deal; the second is played with draw three and counts there";
    EXPECT_EQ(Figure("STATISTICS_THREE_DECK_RULE", 3), 1);
}

TEST_F(SettingsWindows, WinRateFollowsTheRecordShown)
{
    BuildKlondike();
    driver->Frames(1);
    auto* statistics = StatisticsController::Instance.Get();
    // Starting the scene has already counted one game. Two more make three played, and one win out
    // of three gives 33 % with the fraction dropped.
    statistics->PlayedGames.Invoke();
    statistics->PlayedGames.Invoke();
    statistics->IncreaseWonGames.Invoke();
    OpenStatistics();
    EXPECT_EQ(WindowLabel("StatisticLayer/Panel/WinRateTextRow/WinRateText"), "33%");
    ASSERT_TRUE(driver->Tap("StatisticLayer/Panel/RuleToggles/ThreeDrawRuleToggle"));
    driver->Frames(1);
    // Nothing has been played under draw three, and a record without games must show 0 % and not
    // fail on a division by zero.
    EXPECT_EQ(WindowLabel("StatisticLayer/Panel/WinRateTextRow/WinRateText"), "0%");
}

TEST_F(SettingsWindows, ExitNoReturnsToTheTableAndYesQuitsTheApp)
{
    BuildKlondike();
    driver->Frames(1);
    ASSERT_TRUE(driver->Tap("ExitBtn"));
    driver->Wait(0.5f);
    EXPECT_TRUE(IsActive("ExitLayer"));
    EXPECT_FALSE(IsActive("CardLayer"));
    ASSERT_TRUE(driver->Tap("ExitNoBtn"));
    driver->Wait(0.5f);
    EXPECT_FALSE(IsActive("ExitLayer"));
    EXPECT_TRUE(IsActive("CardLayer"));
    EXPECT_FALSE(Platform::Application::IsQuitRequested());

    ASSERT_TRUE(driver->Tap("ExitBtn"));
    driver->Wait(0.5f);
    ASSERT_TRUE(driver->Tap("ExitYesBtn"));
    // The quit request comes from the end of the hide animation: at 0.3 s it is still pending, 0.2
    // s later it must have been made.
    driver->Wait(0.3f);
    EXPECT_FALSE(Platform::Application::IsQuitRequested()) << "only once the window has gone";
    driver->Wait(0.2f);
    EXPECT_TRUE(Platform::Application::IsQuitRequested());
    // The request is kept by Application, outside this fixture, so it is withdrawn explicitly and
    // not left to carry over into whatever runs next in the same process.
    Platform::Application::ClearQuitRequest();
}

} // namespace
