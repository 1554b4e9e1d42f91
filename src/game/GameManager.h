#pragma once

#include "game/DealFlow.h"
#include "game/GameClock.h"
#include "game/GameManagerRefs.h"
#include "game/RewardAdsState.h"
#include "game/RewardAdsType.h"
#include "game/RewardOffers.h"
#include "game/SettingsPanel.h"
#include "game/WindowRouter.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "undo/IUndoGameController.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Kerrowan::Controller
{

// The game controller of a game scene: start and continue, new game, win and pause saves. The clock and score, the
// window mechanism, the settings window with its switches and the offers are classes of their own; the controller
// keeps the operations the rest of the game calls and the order of the steps.
class GameManager : public Platform::Component, public IUndoGameController
{
public:
    GameManager();
    ~GameManager() override;

    // The first controller created; later duplicates destroy themselves.
    static Platform::Ref<GameManager> instance;

    // The scene builder sets them once, before the scene wakes.
    void SetReferences(const GameManagerRefs& refs);

    // --- Called by the rules engine and the undo stack
    void CardMove() override;
    void AddScoreValue(int value) override { _clock.AddScore(value); }
    void HasWinGame() override;
    void RestoreInitialState() override { _deals.InitMenuView(false); }

    int32_t TimeCount() const override { return _clock.Time(); }
    int32_t StepCount() const override { return _clock.Steps(); }
    int32_t ScoreCount() const override { return _clock.Score(); }

    // --- The window mechanism
    void AppearWindow(Platform::GameObject* window) { _windows.Appear(window); }
    void DisappearWindow(Platform::GameObject* window, std::function<void()> onDisappear)
    {
        _windows.Disappear(window, std::move(onDisappear));
    }

    // --- New-game, continue and win windows
    void OnClickPlayBtn();
    void OnClickModalRandom() { _deals.StartNewGameFromModal(false); }
    void OnClickModalReplay() { _deals.StartNewGameFromModal(true); }
    void OnClickModalClose();
    // The number typed in the new-game window is dealt; a field without a deal number keeps the window open.
    void OnClickModalPlayNumber();
    // The game's "Winnable deals only", for the next new deals.
    void OnClickWinnableDealsSwitch();
    void OnClickContinueYesBtn() { _deals.OnClickContinueYesBtn(); }
    void OnClickContinueNoBtn() { _deals.OnClickContinueNoBtn(); }
    void OnClickWinNewGame() { _deals.OnClickWinNewGame(); }

    // --- Settings, rules, statistics and switches
    void OnClickSettingBtn() { _settings.OnClickSettingBtn(); }
    void OnClickSettingLayerCloseBtn() { _settings.OnClickSettingLayerCloseBtn(); }
    void OnClickSettingLayerRuleBtn() { _settings.OnClickSettingLayerRuleBtn(); }
    void OnClickRuleBackBtn() { _settings.OnClickRuleBackBtn(); }
    void OnClickStatisticBtn() { _settings.OnClickStatisticBtn(); }
    void OnClickStatisticLayerCloseBtn();
    void OnClickSoundSwitch() { _settings.OnClickSoundSwitch(); }
    void OnClickAutoCompleteEnablingSwitch() { _settings.OnClickAutoCompleteEnablingSwitch(); }
    void OnClickOrientationSwitch() { _settings.OnClickOrientationSwitch(); }
    void OnClickHighlightDraggableSwitch() { _settings.OnClickHighlightDraggableSwitch(); }
    void OnClickWinnableMarkSwitch() { _settings.OnClickWinnableMarkSwitch(); }

    // --- Exit, bottom bar, tutorial
    void OnClickExitBtn() { _windows.Open(_refs.ExitLayer); }
    void OnClickExitNoBtn() { _windows.CloseToTable(_refs.ExitLayer); }
    void OnClickExitYesBtn();
    void TryShowBar() { _settings.TryShowBar(); }
    void InitializeBottomPanel(float offset) { _settings.InitializeBottomPanel(offset); }
    void ShowTutorialLayer();
    void HideTutorialLayer();

    // --- Offers and alerts
    // From the settings window, that window goes first, as it does for the rules.
    void OnClickNoAdsBtn();
    void OnClickGetUndoAdsBtn() override { _offers.ShowAdsLayer(RewardAdsType::GetUndo, GetUndoAdsInfoText); }
    void UpdateAdsInfoText(RewardAdsType type);
    void OnClickAdsCloseBtn() { _offers.OnClickAdsCloseBtn(); }
    void OnClickWatchBtn() { _offers.OnClickWatchBtn(); }
    void OnRewardActionState(RewardAdsState state, RewardAdsType type) { _offers.OnRewardActionState(state, type); }
    void OnClickMultiplyPointsAlertOkBtn() { _offers.OnClickMultiplyPointsAlertOkBtn(); }
    void OnClickMultiplyPointsAlertNoBtn() { _offers.OnClickMultiplyPointsAlertNoBtn(); }
    void UpdateCounterWithAdsInfo() { _offers.UpdateCounterWithAdsInfo(); }
    void UpdateCounter() { _offers.UpdateCounter(); }
    void OnClickConnectionAlertOkBtn() { _offers.OnClickConnectionAlertOkBtn(); }

    // "mm:ss" of the clock; hours are dropped.
    static std::string FormatTime(int seconds) { return GameClock::FormatTime(seconds); }
    // The score a win is worth: the score plus the time bonus (none at 0 seconds).
    static int WinScore(int score, int seconds) { return GameClock::WinScore(score, seconds); }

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

    RewardAdsType CurrentAdsType() const { return _offers.CurrentAdsType(); }
    bool SoundEnable() const { return _settings.SoundEnable(); }
    bool AutoCompleteEnable() const { return _settings.AutoCompleteEnable(); }
    bool WinnableMarkShown() const { return _settings.WinnableMarkShown(); }
    // A search for a winnable deal runs; the deal comes when it has found one.
    bool IsSearchingDeal() const { return _deals.IsSearching(); }
    bool IsBarActive() const { return _settings.IsBarActive(); }
    bool IsClockRunning() const { return _clock.IsRunning(); }

protected:
    // Virtual operations, in slot order.
    virtual void InitializeGame();
    virtual void InitCardLogic() = 0;
    virtual void OnStatisticsLayerClosed();
    virtual void OnModalLayerDisappeared();

    const GameManagerRefs& Refs() const { return _refs; }
    WindowRouter& Windows() { return _windows; }
    void SetBestValuesToPrefs(int score);

private:
    // Pause and focus loss save the game; coming back drops the snapshot taken for the save.
    void SaveOrResume(bool save);

    GameManagerRefs _refs;
    WindowRouter _windows;
    GameClock _clock;
    SettingsPanel _settings;
    RewardOffers _offers;
    DealFlow _deals;
};

} // namespace Kerrowan::Controller
