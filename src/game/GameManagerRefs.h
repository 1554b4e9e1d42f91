#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Animator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"

namespace Kerrowan::Controller
{

class AutoCompleteManager;
class CardLogic;
class CongratulationManager;
class DealNumberPanel;
class SwitchSpriteComponent;
class TutorialManager;
class UndoPerformer;
class WinCelebration;
class WinnableWatcher;

// The scene references of a game controller, set by the scene builder in one place; null where a scene has none.
struct GameManagerRefs
{
    // --- Bars and counters
    Platform::Ref<Platform::GameObject> BottomPanel;
    Platform::Ref<Platform::Animator> SettingsPanelAnimator; // the bottom bar's "ShowBar"
    Platform::Ref<Platform::GridLayoutGroup> SettingsRef;    // the bottom bar's buttons, mirrored for the left hand
    Platform::Ref<Platform::Text> TimeLabel;
    Platform::Ref<Platform::Text> ScoreLabel;
    Platform::Ref<Platform::Text> StepsLabel;

    // --- Components of the scene
    Platform::Ref<Controller::CardLogic> CardLogic;
    Platform::Ref<CongratulationManager> CongratManager;
    Platform::Ref<Controller::UndoPerformer> UndoPerformer;
    Platform::Ref<TutorialManager> Tutorial;
    Platform::Ref<AutoCompleteManager> AutoComplete;
    Platform::Ref<WinnableWatcher> Watcher;    // "can this still be won?" and the winning line the hints follow
    Platform::Ref<WinCelebration> Celebration; // before the win's windows

    // --- Window layers
    Platform::Ref<Platform::GameObject> CardLayer; // the table, hidden under an open window
    Platform::Ref<Platform::GameObject> GameLayer; // the new-game window
    Platform::Ref<Platform::GameObject> WinLayer;
    Platform::Ref<Platform::GameObject> SettingLayer;
    Platform::Ref<Platform::GameObject> RuleLayer;
    Platform::Ref<Platform::GameObject> StatisticLayer;
    Platform::Ref<Platform::GameObject> ExitLayer;
    Platform::Ref<Platform::GameObject> ContinueLayer;
    Platform::Ref<Platform::GameObject> ConnectionAlertLayer;
    Platform::Ref<Platform::GameObject> MultiplyPointsLayer;
    Platform::Ref<Platform::GameObject> TutorialLayer;
    Platform::Ref<Platform::GameObject> ThemesLayer; // opens from the settings window like rules and statistics

    // --- The win window's lines
    Platform::Ref<Platform::Text> TimeWinLabel;
    Platform::Ref<Platform::Text> ScoreWinLabel;
    Platform::Ref<Platform::Text> StepsWinLabel;

    // --- The settings window's switches
    Platform::Ref<SwitchSpriteComponent> SoundSwitcher;
    Platform::Ref<SwitchSpriteComponent> AutoCompleteSwitcher;
    Platform::Ref<SwitchSpriteComponent> OrientationSwitcher;
    Platform::Ref<SwitchSpriteComponent> HighlightDraggableSwitcher;
    Platform::Ref<SwitchSpriteComponent> WinnableMarkSwitcher;

    // --- The new-game window's deals, and the search for a winnable deal
    Platform::Ref<DealNumberPanel> DealPanel;
    Platform::Ref<Platform::GameObject> SearchLayer; // over the table while the search runs
    Platform::Ref<Platform::Text> SearchProgress;

    // --- The offer window
    Platform::Ref<Platform::GameObject> AdsLayer;
    Platform::Ref<Platform::GameObject> WatchButton;
    Platform::Ref<Platform::Text> AdsTitleText; // names the offer on show
    Platform::Ref<Platform::Text> AdsInfoText;
    Platform::Ref<Platform::Text> AdsDidNotLoadText;
    Platform::Ref<Platform::Text> AdsClosedTooEarlyText;
    // The settings window's way to the no-adverts offer, and what stands there once adverts are off.
    Platform::Ref<Platform::GameObject> NoAdsButton;
    Platform::Ref<Platform::GameObject> NoAdsDoneMark;
};

} // namespace Kerrowan::Controller
