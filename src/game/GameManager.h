#pragma once

#include "game/RewardAdsType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "undo/IUndoGameController.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Kerrowan
{
class GameSceneBuilder;
}

namespace Kerrowan::Controller
{

class AudioController;
class AutoCompleteManager;
class CardLogic;
class CongratulationManager;
class SwitchSpriteComponent;
struct SwitchSettings;
class TutorialManager;
class UndoPerformer;

// The game controller of a game scene: clock, moves, score, start/continue, new game, win, pause saves, and the
// one mechanism by which every window layer of the scene is shown and hidden.
class GameManager : public Platform::Component, public IUndoGameController
{
public:
    GameManager();
    ~GameManager() override;

    // The first controller created; later duplicates destroy themselves.
    static Platform::Ref<GameManager> instance;

    // --- Called by the rules engine and the undo stack
    void CardMove() override;
    void AddScoreValue(int value) override;
    void HasWinGame() override;
    void RestoreInitialState() override;

    int32_t TimeCount() const override { return _timeCount; }
    int32_t StepCount() const override { return _stepCount; }
    int32_t ScoreCount() const override { return _scoreCount; }

    // --- The window mechanism
    void AppearWindow(Platform::GameObject* window);
    void DisappearWindow(Platform::GameObject* window, std::function<void()> onDisappear);

    // --- New-game, continue and win windows
    void OnClickPlayBtn();
    void OnClickModalRandom();
    void OnClickModalReplay();
    void OnClickModalClose();
    void OnClickContinueYesBtn();
    void OnClickContinueNoBtn();
    void OnClickWinNewGame();

    // --- Settings, rules, statistics, exit, switches, bottom bar, tutorial
    void OnClickSettingBtn();
    void OnClickSettingLayerCloseBtn();
    void OnClickSettingLayerRuleBtn();
    void OnClickRuleBackBtn();
    void OnClickStatisticBtn();
    void OnClickStatisticLayerCloseBtn();
    void OnClickExitBtn();
    void OnClickExitNoBtn();
    void OnClickExitYesBtn();
    void OnClickSoundSwitch();
    void OnClickAutoCompleteEnablingSwitch();
    void OnClickOrientationSwitch();
    void OnClickHighlightDraggableSwitch();
    void TryShowBar();
    void InitializeBottomPanel(float offset);
    void ShowTutorialLayer();
    void HideTutorialLayer();

    // --- Offers and alerts
    void OnClickNoAdsBtn();
    void OnClickGetUndoAdsBtn() override;
    void UpdateAdsInfoText(RewardAdsType type);
    void OnClickAdsCloseBtn();
    void OnClickMultiplyPointsAlertOkBtn();
    void OnClickMultiplyPointsAlertNoBtn();
    void UpdateCounterWithAdsInfo();
    void UpdateCounter();
    void OnClickConnectionAlertOkBtn();

    // "mm:ss" of the clock; hours are dropped.
    static std::string FormatTime(int seconds);
    // The score a win is worth: the score plus the time bonus (none at 0 seconds).
    static int WinScore(int score, int seconds);

    // --- Engine callbacks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    // Leaving for another scene (the home button) saves a game under way as a pause does.
    void OnSceneUnloading() override;

    bool UseLoadLastGameOption = false;
    std::string NoAdsInfoText;
    std::string GetUndoAdsInfoText;

    RewardAdsType CurrentAdsType() const { return _currentAdsType; }
    bool SoundEnable() const { return _soundEnable; }
    bool AutoCompleteEnable() const { return _autoCompleteEnable; }
    bool IsBarActive() const { return _isBarActive; }
    bool IsClockRunning() const { return static_cast<bool>(_timeCoroutine); }

protected:
    // Virtual operations, in slot order.
    virtual void InitializeGame();
    virtual void InitCardLogic() = 0;
    virtual void OnStatisticsLayerClosed();
    virtual void OnModalLayerDisappeared();

    Platform::Routine InvokeAction(std::function<void()> action, float time);
    void SetBestValuesToPrefs(int score);

    // Scene references, in declaration order.
    Platform::Ref<Platform::GameObject> _bottomPanel;
    Platform::Ref<Platform::Animator> _settingsPanelAnimator;
    Platform::Ref<Platform::GameObject> _adsLayer;
    Platform::Ref<Platform::GameObject> _watchButton;
    Platform::Ref<Platform::Text> _adsInfoText;
    Platform::Ref<Platform::Text> _adsDidNotLoadText;
    Platform::Ref<Platform::Text> _adsClosedTooEarlyText;
    Platform::Ref<CardLogic> _cardLogic;
    Platform::Ref<CongratulationManager> _congratManagerComponent;
    Platform::Ref<UndoPerformer> _undoPerformComponent;
    Platform::Ref<TutorialManager> _tutorialComponent;
    Platform::Ref<AutoCompleteManager> _autoCompleteComponent;
    Platform::Ref<Platform::GameObject> _gameLayer;
    Platform::Ref<Platform::GameObject> _cardLayer;
    Platform::Ref<Platform::GameObject> _winLayer;
    Platform::Ref<Platform::GameObject> _settingLayer;
    Platform::Ref<Platform::GameObject> _ruleLayer;
    Platform::Ref<Platform::GameObject> _statisticLayer;
    Platform::Ref<Platform::GameObject> _exitLayer;
    Platform::Ref<Platform::GameObject> _continueLayer;
    Platform::Ref<Platform::GameObject> _connectionAlertLayer;
    Platform::Ref<Platform::GameObject> _multiplyPointsLayer;
    Platform::Ref<Platform::GameObject> _tutorialLayer;
    Platform::Ref<Platform::Text> _timeLabel;
    Platform::Ref<Platform::Text> _scoreLabel;
    Platform::Ref<Platform::Text> _stepsLabel;
    Platform::Ref<Platform::Text> _timeWinLabel;
    Platform::Ref<Platform::Text> _scoreWinLabel;
    Platform::Ref<Platform::Text> _stepsWinLabel;
    Platform::Ref<SwitchSpriteComponent> _soundSwitcher;
    Platform::Ref<SwitchSpriteComponent> _autoCompleteSwitcher;
    Platform::Ref<SwitchSpriteComponent> _orientationSwitcher;
    Platform::Ref<SwitchSpriteComponent> _highlightDraggableSwitcher;
    Platform::Ref<Platform::GridLayoutGroup> _settingsRef;
    // Optional: the themes window, which opens from the settings window like rules and statistics.
    Platform::Ref<Platform::GameObject> _themesLayer;

    const std::string _appearTrigger = "Appear";
    const std::string _disappearTrigger = "Disappear";
    const std::string _bestScoreKey = "WinBestScore";
    const std::string _showBottomBarKey = "ShowBar";

    int32_t _timeCount = 0;
    int32_t _stepCount = 0;
    int32_t _scoreCount = 0;
    Platform::RoutineHandle _timeCoroutine;
    Platform::Ref<AudioController> _audioController;
    RewardAdsType _currentAdsType = RewardAdsType::None;
    bool _soundEnable = true;
    bool _autoCompleteEnable = true;
    bool _isBarActive = true;
    bool _isConnectionAlertAfterLevel = false;
    const float _windowAnimationTime = 0.42f;

private:
    // The scene builder sets the scene references.
    friend class Kerrowan::GameSceneBuilder;

    void InitMenuView(bool isLoadGame);
    void SetTimeLabel(int seconds);
    void LoadGame();
    void StopClock();
    void ShowAdsLayer();
    void OnRuleAppearing();
    void OnStatisticAppearing();
    void StartNewGameFromModal(bool replay);
    // The player's stored switch choices: states, their effects and the switch pictures.
    void ApplySwitchSettings(const SwitchSettings& switches);
    static void StoreSwitch(bool SwitchSettings::*setting, bool value);
    // Every deal counts one played game, once; a continued game was counted when it was dealt.
    void CountPlayedGame();
    // A snapshot of the table as it is, the saved game written, the snapshot dropped again.
    void SaveGameInProgress();
    Platform::Routine GameTimer();
};

} // namespace Kerrowan::Controller
