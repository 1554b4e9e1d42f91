#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/RulesTexts.h"
#include "scenes/ThemesWindow.h"
#include "scenes/WindowFactory.h"

#include <string>
#include <vector>

namespace Kerrowan::Controller
{
class AudioController;
class AutoCompleteManager;
class CardLogic;
class CardShirtManager;
class CongratulationManager;
class DailyWinsLabel;
class GameManager;
class HintManager;
class StatisticsController;
class SwitchSpriteComponent;
class TutorialManager;
class UndoPerformer;
class WinCelebration;
class WinnableMark;
class WinnableWatcher;
} // namespace Kerrowan::Controller

namespace Kerrowan
{

// What the shared frame of a game scene consists of.
struct GameSceneParts
{
    Platform::GameObject* Root = nullptr;
    Platform::GameObject* Managers = nullptr; // components without pictures
    Platform::Image* Background = nullptr;
    Platform::GameObject* TopBar = nullptr;
    Platform::Text* TimeLabel = nullptr;
    Platform::Text* ScoreLabel = nullptr;
    Platform::Text* StepsLabel = nullptr;
    Platform::Button* HomeButton = nullptr;
    Controller::WinnableMark* WinnableMark = nullptr; // the top bar's "can this still be won?"
    Platform::GameObject* CardLayer = nullptr;        // the table: piles and cards
    Platform::GameObject* TableRoom = nullptr;        // the table's room between the bars, less an open banner slot
    Platform::GameObject* AutoCompleteHintButtonObj = nullptr;
    Platform::Button* AutoCompleteButton = nullptr;
    Platform::GameObject* BottomBar = nullptr;
    Platform::Animator* BottomBarAnimator = nullptr;
    Platform::GridLayoutGroup* BottomButtons = nullptr;
    Platform::Button* SettingButton = nullptr;
    Platform::Button* PlayButton = nullptr;
    Platform::Button* HintButton = nullptr;
    Platform::Button* UndoButton = nullptr;
    Platform::Animator* UndoAnimator = nullptr;
    Platform::Text* UndoCountText = nullptr;
    Platform::Button* ExitButton = nullptr;
    Platform::Button* ShowBarButton = nullptr; // the tab on the bar's top edge that hides and shows the bar
    Platform::Text* ShowBarArrow = nullptr;
    Platform::GameObject* Banner = nullptr;      // the banner's place, open while one is shown
    Platform::GameObject* SearchLayer = nullptr; // over the table while a winnable deal is searched for
    Platform::Text* SearchProgress = nullptr;
    Controller::WinCelebration* Celebration = nullptr; // the cards' leap off the table at a win, over the table
    Platform::GameObject* Windows = nullptr;           // parent of every window layer, drawn last
    Controller::AudioController* Audio = nullptr;
    Controller::CardShirtManager* Themes = nullptr;
};

// What the common windows of one game differ in.
struct CommonWindowsInputs
{
    GameTexts Texts;                       // the rules window and the tutorial steps; empty: general words
    bool ShowStatisticRuleToggles = false; // Klondike: draw-one/draw-three selector on the statistics window
};

// The windows every game scene shares.
struct CommonWindows
{
    WindowParts Continue;
    WindowParts Win;
    Platform::Text* CongratulationText = nullptr;
    WindowParts MultiplyPoints;
    WindowParts ConnectionAlert;
    WindowParts Exit;
    WindowParts Setting;
    WindowParts Tutorial;
    WindowParts Ads;
    Platform::GameObject* WatchButton = nullptr;
    Platform::Text* AdsDidNotLoadText = nullptr;
    Platform::Text* AdsClosedTooEarlyText = nullptr;
    Platform::GameObject* NoAdsButton = nullptr; // settings window: "NoAdsBtn"
    Platform::GameObject* NoAdsDoneMark = nullptr;
    Controller::SwitchSpriteComponent* SoundSwitcher = nullptr;
    Controller::SwitchSpriteComponent* AutoCompleteSwitcher = nullptr;
    Controller::SwitchSpriteComponent* OrientationSwitcher = nullptr;
    Controller::SwitchSpriteComponent* HighlightDraggableSwitcher = nullptr;
    Controller::SwitchSpriteComponent* WinnableMarkSwitcher = nullptr;
    Platform::Text* TimeWinLabel = nullptr;
    Platform::Text* ScoreWinLabel = nullptr;
    Platform::Text* StepsWinLabel = nullptr;
    ThemesWindowParts Themes;
    WindowParts Rule;
    WindowParts Statistic;
    Controller::StatisticsController* Statistics = nullptr;
    Controller::DailyWinsLabel* DailyWins = nullptr;
    Platform::Toggle* OneDrawRuleToggle = nullptr; // statistics window; hidden unless the inputs show them
    Platform::Toggle* ThreeDrawRuleToggle = nullptr;
    Platform::Button* RuleButton = nullptr;      // settings window: "SettingLayerRuleBtn"
    Platform::Button* StatisticButton = nullptr; // settings window: "StatisticBtn"
};

// The frame every game scene shares: background, top bar, table, bottom bar, auto-complete button, banner strip
// and the common windows. A variant scene adds its piles, cards, rules engine and rule window.
class GameSceneBuilder
{
public:
    static constexpr float TOP_BAR_HEIGHT = 150;
    static constexpr float BOTTOM_BAR_HEIGHT = 170;
    static constexpr float BANNER_HEIGHT = 150;
    // The table's height while a banner is shown; it is taller by the banner's height while none is.
    static constexpr float TABLE_HEIGHT = 1920 - TOP_BAR_HEIGHT - BOTTOM_BAR_HEIGHT - BANNER_HEIGHT;

    // Creates the frame; the sound player and theme selector come first so every later component finds them.
    static GameSceneParts BuildFrame(const std::string& rootName);

    // Binds the bottom bar, the home button and the auto-complete button.
    static void BindControls(const GameSceneParts& parts, Controller::GameManager* gameManager,
                             Controller::HintManager* hints, Controller::UndoPerformer* undo,
                             Controller::AutoCompleteManager* autoComplete);

    // Continue, win, multiply-points, exit, settings, offer and tutorial windows, bound to the controller, with the
    // game's own rules, tutorial steps and statistics selector.
    static CommonWindows BuildCommonWindows(const GameSceneParts& parts, Controller::GameManager* gameManager,
                                            Controller::TutorialManager* tutorial, const CommonWindowsInputs& inputs);

    // The congratulation texts of every game scene.
    static std::vector<std::string> CongratulationTexts();
};

} // namespace Kerrowan
