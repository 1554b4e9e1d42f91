/*
 * Runs a game scene by passing work between the clock, the window router, the settings, the offers
 * and the deal flow, which work on the same scene references. SetReferences has to come before
 * Awake, whose set-up already reads them; Start then begins the scene or opens the continue
 * window. During play, moves and the win arrive through CardMove and HasWinGame, and a win goes
 * from the stopped clock to the figures, the records and then the windows. Pausing, losing focus
 * or leaving the scene saves a game that has started.
 */
#include "game/GameManager.h"

#include "game/AdvertCalls.h"
#include "game/CongratulationManager.h"
#include "game/DealRequest.h"
#include "game/StatisticsController.h"
#include "game/SwitchSettings.h"
#include "game/TutorialManager.h"
#include "game/WinCelebration.h"
#include "game/WinSettlement.h"
#include "platform/core/Application.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/AudioController.h"
#include "table/CardLogic.h"
#include "undo/UndoPerformer.h"

namespace Kerrowan::Controller
{

namespace
{

constexpr int TARGET_FRAME_RATE = 300;
const std::string BEST_SCORE_KEY = "WinBestScore";

} // namespace

Platform::Ref<GameManager> GameManager::instance;

// Members are built in the order the header declares them, so _refs, _windows and _clock must stay
// ahead of the helpers that receive them. The references are still empty at this point;
// SetReferences fills them later.
GameManager::GameManager()
    : NoAdsInfoText("DO YOU WANNA TO DEACTIVATE ALL ADS FOR THIS GAME SESSION? JUST WATCH LAST REWARD VIDEO AND "
                    "INSTALL APP. THEN ADS WON'T DISTURB YOU AGAIN!"),
      GetUndoAdsInfoText("DO YOU WANNA TO GET FREE UNDO COUNTS? JUST WATCH REWARD VIDEO AND INSTALL APP. THEN UNDO "
                         "WILL ADDED TO YOUR GAME SESSION!"),
      _windows(*this), _clock(*this), _settings(*this, _windows, _refs), _offers(*this, _windows, _refs),
      _deals(*this, _windows, _clock, _refs)
{
    RegisterMethod("OnRuleAppearing", [this] { _settings.OnRuleAppearing(); });
    RegisterMethod("OnStatisticAppearing", [this] { _settings.OnStatisticAppearing(); });
    // The text is read when the handler runs, so a later change to NoAdsInfoText is the one shown.
    RegisterMethod("OnNoAdsAppearing", [this] { _offers.ShowAdsLayer(RewardAdsType::NoAds, NoAdsInfoText); });
}

GameManager::~GameManager() = default;

void GameManager::SetReferences(const GameManagerRefs& refs)
{
    _refs = refs;
    _windows.SetTable(_refs.CardLayer);
    _clock.SetLabels(_refs.TimeLabel, _refs.ScoreLabel, _refs.StepsLabel);
    _deals.Search().SetIndicator(_refs.SearchLayer.Get(), _refs.SearchProgress.Get());
}

// --- Lifecycle

void GameManager::Awake()
{
    if (!instance)
    {
        instance = this;
    }
    else if (instance.Get() != this)
    {
        Platform::GameObject::Destroy(Owner());
    }
    // Only a root object can outlive its scene; game scenes keep the controller inside the canvas.
    if (Owner() != nullptr && Owner()->Parent() == nullptr)
    {
        Platform::GameObject::DontDestroyOnLoad(Owner());
    }
    InitializeGame();
}

void GameManager::InitializeGame()
{
    Platform::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    if (_refs.UndoPerformer)
    {
        _refs.UndoPerformer->Initialize();
    }
    _settings.ResetBar();
    if (_refs.CardLogic)
    {
        // Paired with UnsubscribeEvents in OnDestroy.
        _refs.CardLogic->SubscribeEvents();
    }
    _windows.SetAudio(AudioController::Instance);
    _settings.ApplySwitchSettings(SwitchSettings::Load());
    _settings.PlaceBottomButtons();
}

void GameManager::Start()
{
    AdvertCalls::ShowBannerAd();
    _offers.RefreshNoAdsOffer();
    if (!_refs.CardLogic)
    {
        Platform::Debug::LogError("--> GameManager. No rules engine in the scene");
        return;
    }
    const bool hasSavedGame = _refs.UndoPerformer && _refs.UndoPerformer->IsHasGame();
    // Continuing is offered only if the option is on, the tutorial's key exists and a game is
    // saved. The option is off by default, so a scene has to turn it on.
    const bool mayOfferContinue = UseLoadLastGameOption && _refs.Tutorial && _refs.Tutorial->IsHasKey() && hasSavedGame;
    // On false the start waits for the player, whose answer arrives through OnClickContinueYesBtn
    // or OnClickContinueNoBtn.
    if (!_deals.BeginScene(hasSavedGame, mayOfferContinue))
    {
        _windows.Open(_refs.ContinueLayer);
    }
}

void GameManager::OnDestroy()
{
    _deals.Cancel();
    if (_refs.CardLogic)
    {
        _refs.CardLogic->UnsubscribeEvents();
    }
}

void GameManager::OnApplicationPause(bool paused)
{
    SaveOrResume(paused);
}

void GameManager::OnApplicationFocus(bool hasFocus)
{
    // Focus runs opposite to pause: hasFocus false means leaving, so it is negated to ask for a
    // save.
    SaveOrResume(!hasFocus);
}

void GameManager::SaveOrResume(bool save)
{
    // Without a started game there is neither a state to save nor a snapshot to drop, so both
    // directions stop here.
    if (!_refs.CardLogic || !_refs.CardLogic->IsGameStarted())
    {
        Platform::Debug::LogWarning("Game does not started.");
        return;
    }
    if (save)
    {
        _refs.CardLogic->SaveGameState(true);
    }
    else if (_refs.UndoPerformer)
    {
        _refs.UndoPerformer->Undo(true);
    }
}

void GameManager::OnSceneUnloading()
{
    if (_refs.CardLogic && _refs.CardLogic->IsGameStarted())
    {
        // Does both halves of SaveOrResume at once: the snapshot is dropped right after the save,
        // because the scene is going away and no resume will do it.
        _refs.CardLogic->SaveGameState(true);
        if (_refs.UndoPerformer)
        {
            _refs.UndoPerformer->Undo(true);
        }
    }
}

// --- Counters

void GameManager::CardMove()
{
    _clock.CountMove();
    if (auto* statistics = StatisticsController::Instance.Get())
    {
        statistics->Moves.Invoke();
    }
}

void GameManager::HasWinGame()
{
    // Stopped first, so the figures and the record use the same final time and no thirty-second
    // cost falls due during the celebration.
    _clock.Stop();
    if (_refs.CongratManager)
    {
        _refs.CongratManager->CongratulationTextFill();
    }
    const int winScore = WinSettlement::ShowFigures(_clock, _refs);
    if (AudioController* audio = _windows.Audio())
    {
        audio->Play(AudioController::AudioType::Win);
    }
    SetBestValuesToPrefs(winScore);
    WinSettlement::Record(_clock, winScore, _refs);
    // Kept as a callback so the windows can wait for the celebration; a scene without one runs it
    // at once. The points offer comes up here, not WinLayer.
    auto showWindows = [this]
    {
        WindowRouter::Show(_refs.CardLayer, false);
        WindowRouter::Show(_refs.MultiplyPointsLayer, true);
        _windows.Appear(_refs.MultiplyPointsLayer.Get());
    };
    if (WinCelebration* celebration = _refs.Celebration.Get())
    {
        celebration->Play(showWindows);
    }
    else
    {
        showWindows();
    }
}

void GameManager::SetBestValuesToPrefs(int score)
{
    // The first win is stored even with a score of 0, since the key is missing. After that only a
    // higher score replaces it: with 500 stored, 500 changes nothing and 501 is written.
    if (!Platform::PlayerPrefs::HasKey(BEST_SCORE_KEY) || Platform::PlayerPrefs::GetInt(BEST_SCORE_KEY) < score)
    {
        Platform::PlayerPrefs::SetInt(BEST_SCORE_KEY, score);
    }
}

// --- New-game, continue and win windows

void GameManager::OnClickPlayBtn()
{
    WindowRouter::Show(_refs.CardLayer, false);
    WindowRouter::Show(_refs.GameLayer, true);
    // Runs once the layer is shown but before its animation starts, so the window comes in with
    // its toggles already set.
    InitCardLogic();
    _windows.Appear(_refs.GameLayer.Get());
}

void GameManager::OnClickModalClose()
{
    // The table returns only in the callback, once the window has gone.
    _windows.Disappear(_refs.GameLayer.Get(), [this] { OnModalLayerDisappeared(); });
}

void GameManager::OnClickModalPlayNumber()
{
    _deals.PlayTypedNumber();
}

void GameManager::OnClickWinnableDealsSwitch()
{
    _deals.SwitchWinnableOnly();
}

void GameManager::OnModalLayerDisappeared()
{
    WindowRouter::Show(_refs.GameLayer, false);
    WindowRouter::Show(_refs.CardLayer, true);
}

// --- Statistics, exit, bottom bar, tutorial, offers

void GameManager::OnClickStatisticLayerCloseBtn()
{
    // The callback goes through the virtual OnStatisticsLayerClosed, so a game can change what
    // follows; by default the settings window opens again.
    _settings.OnClickStatisticLayerCloseBtn([this] { OnStatisticsLayerClosed(); });
}

void GameManager::OnStatisticsLayerClosed()
{
    WindowRouter::Show(_refs.StatisticLayer, false);
    OnClickSettingBtn();
}

void GameManager::OnClickExitYesBtn()
{
    _windows.Disappear(_refs.ExitLayer.Get(), [] { Platform::Application::Quit(); });
}

void GameManager::ShowTutorialLayer()
{
    // The table stays visible under the tutorial, while the new-game and points windows hide it.
    WindowRouter::Show(_refs.CardLayer, true);
    WindowRouter::Show(_refs.TutorialLayer, true);
    _windows.Appear(_refs.TutorialLayer.Get());
}

void GameManager::HideTutorialLayer()
{
    _windows.Disappear(_refs.TutorialLayer.Get(),
                       [this]
                       {
                           AdvertCalls::ShowInterstitialAdsAfterDelay();
                           WindowRouter::Show(_refs.TutorialLayer, false);
                       });
}

void GameManager::OnClickNoAdsBtn()
{
    if (WindowRouter::IsShown(_refs.SettingLayer))
    {
        _settings.OnClickNoAdsBtn();
        return;
    }
    _offers.ShowAdsLayer(RewardAdsType::NoAds, NoAdsInfoText);
}

void GameManager::UpdateAdsInfoText(RewardAdsType type)
{
    // Any other type leaves the text on show unchanged.
    if (type == RewardAdsType::GetUndo)
    {
        _offers.ShowInfoText(GetUndoAdsInfoText);
    }
    else if (type == RewardAdsType::NoAds)
    {
        _offers.ShowInfoText(NoAdsInfoText);
    }
}

} // namespace Kerrowan::Controller
