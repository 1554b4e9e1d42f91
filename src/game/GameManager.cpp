#include "game/GameManager.h"

#include "game/CongratulationManager.h"
#include "game/StatisticsController.h"
#include "game/SwitchSettings.h"
#include "game/SwitchSpriteComponent.h"
#include "game/TutorialManager.h"
#include "hints/AutoCompleteManager.h"
#include "platform/core/Application.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/AudioController.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "table/Public.h"
#include "undo/UndoData.h"
#include "undo/UndoPerformer.h"

namespace Kerrowan::Controller
{

using Model::Config::Public;
using Model::Enum::HandOrientation;

namespace
{

constexpr int TARGET_FRAME_RATE = 300;

void SetActive(const Platform::Ref<Platform::GameObject>& object, bool active)
{
    if (object)
    {
        object->SetActive(active);
    }
}

bool IsActive(const Platform::Ref<Platform::GameObject>& object)
{
    return object && object->ActiveSelf();
}

void SetLabel(const Platform::Ref<Platform::Text>& label, std::string text)
{
    if (label)
    {
        label->SetText(std::move(text));
    }
}

// The scene's statistics controller, or null when the scene has none.
StatisticsController* Statistics()
{
    return StatisticsController::Instance.Get();
}

std::string TwoDigits(int value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

} // namespace

Platform::Ref<GameManager> GameManager::instance;

GameManager::GameManager()
    : NoAdsInfoText("DO YOU WANNA TO DEACTIVATE ALL ADS FOR THIS GAME SESSION? JUST WATCH LAST REWARD VIDEO AND "
                    "INSTALL APP. THEN ADS WON'T DISTURB YOU AGAIN!"),
      GetUndoAdsInfoText("DO YOU WANNA TO GET FREE UNDO COUNTS? JUST WATCH REWARD VIDEO AND INSTALL APP. THEN UNDO "
                         "WILL ADDED TO YOUR GAME SESSION!")
{
    RegisterMethod("OnRuleAppearing", [this] { OnRuleAppearing(); });
    RegisterMethod("OnStatisticAppearing", [this] { OnStatisticAppearing(); });
}

GameManager::~GameManager() = default;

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
    if (_undoPerformComponent)
    {
        _undoPerformComponent->Initialize();
    }
    _isBarActive = true;
    if (_cardLogic)
    {
        _cardLogic->SubscribeEvents();
    }
    _audioController = AudioController::Instance;
    ApplySwitchSettings(SwitchSettings::Load());
    if (_settingsRef && _cardLogic)
    {
        _settingsRef->SetStartCorner(_cardLogic->Orientation() == HandOrientation::LEFT
                                         ? Platform::GridLayoutGroup::Corner::UpperRight
                                         : Platform::GridLayoutGroup::Corner::UpperLeft);
    }
}

void GameManager::ApplySwitchSettings(const SwitchSettings& switches)
{
    _soundEnable = switches.Sound;
    _autoCompleteEnable = switches.AutoComplete;
    if (_audioController)
    {
        _audioController->SetMute(!_soundEnable);
    }
    // Only a switch turned off changes the feature: turning it on here would show the button before any deal.
    if (_autoCompleteComponent && !_autoCompleteEnable)
    {
        _autoCompleteComponent->SetEnableAutoCompleteFeature(false);
    }
    if (_cardLogic)
    {
        // The table is laid out for the orientation when it is set up, before the deal or the restore.
        _cardLogic->SetOrientation(switches.LeftHand ? HandOrientation::LEFT : HandOrientation::RIGHT);
        _cardLogic->SetHighlightDraggable(switches.HighlightDraggable);
    }
    const auto show = [](const Platform::Ref<SwitchSpriteComponent>& switcher, bool isTrue)
    {
        if (switcher)
        {
            switcher->UpdateSwitchImg(isTrue);
        }
    };
    show(_soundSwitcher, _soundEnable);
    show(_autoCompleteSwitcher, _autoCompleteEnable);
    show(_orientationSwitcher, !switches.LeftHand);
    show(_highlightDraggableSwitcher, switches.HighlightDraggable);
}

void GameManager::StoreSwitch(bool SwitchSettings::*setting, bool value)
{
    SwitchSettings switches = SwitchSettings::Load();
    switches.*setting = value;
    switches.Save();
}

void GameManager::Start()
{
    // ads: AdsManager::instance->ShowBannerAd()
    if (!_cardLogic)
    {
        Platform::Debug::LogError("--> GameManager. No rules engine in the scene");
        return;
    }
    const bool offerContinue = UseLoadLastGameOption && _tutorialComponent && _tutorialComponent->IsHasKey() &&
                               _undoPerformComponent && _undoPerformComponent->IsHasGame();
    if (offerContinue)
    {
        SetActive(_cardLayer, false);
        SetActive(_continueLayer, true);
        AppearWindow(_continueLayer.Get());
        return;
    }
    _cardLogic->InitCardLogic();
    _cardLogic->Shuffle(false);
    InitMenuView(false);
    CountPlayedGame();
}

void GameManager::CountPlayedGame()
{
    if (auto* statistics = Statistics())
    {
        statistics->PlayedGames.Invoke();
    }
}

void GameManager::OnDestroy()
{
    if (_cardLogic)
    {
        _cardLogic->UnsubscribeEvents();
    }
}

void GameManager::OnApplicationPause(bool paused)
{
    if (!_cardLogic || !_cardLogic->IsGameStarted())
    {
        Platform::Debug::LogWarning("Game does not started.");
        return;
    }
    if (paused)
    {
        _cardLogic->SaveGameState(true);
    }
    else if (_undoPerformComponent)
    {
        _undoPerformComponent->Undo(true);
    }
}

void GameManager::OnSceneUnloading()
{
    if (!_cardLogic || !_cardLogic->IsGameStarted())
    {
        return;
    }
    SaveGameInProgress();
}

void GameManager::SaveGameInProgress()
{
    _cardLogic->SaveGameState(true);
    if (_undoPerformComponent)
    {
        _undoPerformComponent->Undo(true);
    }
}

void GameManager::OnApplicationFocus(bool hasFocus)
{
    if (!_cardLogic || !_cardLogic->IsGameStarted())
    {
        Platform::Debug::LogWarning("Game does not started.");
        return;
    }
    if (!hasFocus)
    {
        _cardLogic->SaveGameState(true);
    }
    else if (_undoPerformComponent)
    {
        _undoPerformComponent->Undo(true);
    }
}

// --- Counters

std::string GameManager::FormatTime(int seconds)
{
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

int GameManager::WinScore(int score, int seconds)
{
    return score + (seconds > 0 ? Public::SCORE_NUMBER / seconds : 0);
}

void GameManager::SetTimeLabel(int seconds)
{
    SetLabel(_timeLabel, FormatTime(seconds));
}

void GameManager::InitMenuView(bool isLoadGame)
{
    const UndoData* saved = isLoadGame && _undoPerformComponent ? &_undoPerformComponent->StatesData() : nullptr;
    _timeCount = saved != nullptr ? saved->Time : 0;
    SetTimeLabel(_timeCount);
    _stepCount = saved != nullptr ? saved->Steps : 0;
    SetLabel(_stepsLabel, std::to_string(_stepCount));
    _scoreCount = saved != nullptr ? saved->Score : 0;
    SetLabel(_scoreLabel, std::to_string(_scoreCount));
    StopClock();
}

void GameManager::RestoreInitialState()
{
    InitMenuView(false);
}

void GameManager::StopClock()
{
    if (_timeCoroutine)
    {
        StopCoroutine(_timeCoroutine);
        _timeCoroutine = {};
    }
}

Platform::Routine GameManager::GameTimer()
{
    while (true)
    {
        co_await Platform::WaitForSeconds{1.0f};
        ++_timeCount;
        if (_timeCount % 30 == 0)
        {
            AddScoreValue(Public::SCORE_OVER_THIRTY_SECONDS_DECREASE);
        }
        SetTimeLabel(_timeCount);
    }
}

void GameManager::CardMove()
{
    ++_stepCount;
    if (auto* statistics = Statistics())
    {
        statistics->Moves.Invoke();
    }
    SetLabel(_stepsLabel, std::to_string(_stepCount));
    if (_stepCount >= 1 && !_timeCoroutine)
    {
        _timeCoroutine = StartCoroutine(GameTimer());
    }
}

void GameManager::AddScoreValue(int value)
{
    _scoreCount += value;
    if (_scoreCount < 0)
    {
        _scoreCount = 0;
    }
    SetLabel(_scoreLabel, std::to_string(_scoreCount));
}

void GameManager::HasWinGame()
{
    SetActive(_cardLayer, false);
    SetActive(_multiplyPointsLayer, true);
    StopClock();
    if (_congratManagerComponent)
    {
        _congratManagerComponent->CongratulationTextFill();
    }
    const int winScore = WinScore(_scoreCount, _timeCount);
    SetLabel(_timeWinLabel, "YOUR TIME: " + (_timeLabel ? _timeLabel->GetText() : FormatTime(_timeCount)));
    SetLabel(_scoreWinLabel, "YOUR SCORE: " + std::to_string(winScore));
    SetLabel(_stepsWinLabel, "YOUR MOVES: " + std::to_string(_stepCount));
    if (_audioController)
    {
        _audioController->Play(AudioController::AudioType::Win);
    }
    SetBestValuesToPrefs(winScore);
    // A won game is over: offering it again would let it be won, and counted, a second time.
    if (_undoPerformComponent)
    {
        _undoPerformComponent->DeleteLastGame();
    }
    if (auto* statistics = Statistics())
    {
        statistics->PlayedGamesTime.Invoke(_timeCount);
        statistics->AverageTime.Invoke();
        statistics->IncreaseScore.Invoke(winScore);
        statistics->IncreaseWonGames.Invoke();
        statistics->BestTime.Invoke(_timeCount);
        statistics->BestMoves.Invoke(_stepCount);
    }
    AppearWindow(_multiplyPointsLayer.Get());
}

void GameManager::SetBestValuesToPrefs(int score)
{
    if (!Platform::PlayerPrefs::HasKey(_bestScoreKey) || Platform::PlayerPrefs::GetInt(_bestScoreKey) < score)
    {
        Platform::PlayerPrefs::SetInt(_bestScoreKey, score);
    }
}

// --- The window mechanism

void GameManager::AppearWindow(Platform::GameObject* window)
{
    Platform::Debug::Log("--> AppearWindow");
    if (window == nullptr)
    {
        Platform::Debug::Log("--> GameManager. window == null");
        return;
    }
    auto* anim = window->GetComponent<Platform::Animator>();
    if (anim == nullptr)
    {
        Platform::Debug::Log("--> GameManager. anim == null");
        return;
    }
    if (_audioController)
    {
        _audioController->Play(AudioController::AudioType::WindowOpen);
    }
    anim->SetTrigger(_appearTrigger);
}

void GameManager::DisappearWindow(Platform::GameObject* window, std::function<void()> onDisappear)
{
    Platform::Debug::Log("--> DisappearWindow");
    if (window == nullptr)
    {
        return;
    }
    auto* anim = window->GetComponent<Platform::Animator>();
    if (anim == nullptr)
    {
        return;
    }
    if (_audioController)
    {
        _audioController->Play(AudioController::AudioType::WindowClose);
    }
    anim->SetTrigger(_disappearTrigger);
    StartCoroutine(InvokeAction(std::move(onDisappear), _windowAnimationTime));
}

Platform::Routine GameManager::InvokeAction(std::function<void()> action, float time)
{
    co_await Platform::WaitForSeconds{time};
    if (action)
    {
        action();
    }
}

// --- New-game window

void GameManager::OnClickPlayBtn()
{
    SetActive(_cardLayer, false);
    SetActive(_gameLayer, true);
    InitCardLogic();
    AppearWindow(_gameLayer.Get());
}

void GameManager::StartNewGameFromModal(bool replay)
{
    DisappearWindow(_gameLayer.Get(),
                    [this, replay]
                    {
                        if (_cardLogic)
                        {
                            _cardLogic->OnNewGameStart();
                        }
                        // After the rule choice became current: the game counts under the rule it is played with.
                        CountPlayedGame();
                        SetActive(_gameLayer, false);
                        SetActive(_cardLayer, true);
                        if (_cardLogic)
                        {
                            _cardLogic->Shuffle(replay);
                        }
                        if (_undoPerformComponent)
                        {
                            _undoPerformComponent->ResetUndoStates();
                        }
                    });
}

void GameManager::OnClickModalRandom()
{
    StartNewGameFromModal(false);
}

void GameManager::OnClickModalReplay()
{
    StartNewGameFromModal(true);
}

void GameManager::OnClickModalClose()
{
    DisappearWindow(_gameLayer.Get(), [this] { OnModalLayerDisappeared(); });
}

void GameManager::OnModalLayerDisappeared()
{
    SetActive(_gameLayer, false);
    SetActive(_cardLayer, true);
}

// --- Continue window

void GameManager::OnClickContinueYesBtn()
{
    DisappearWindow(_continueLayer.Get(),
                    [this]
                    {
                        // ads: AdsManager::instance->ShowInterstitialAdsAfterDelay()
                        LoadGame();
                        SetActive(_continueLayer, false);
                        SetActive(_cardLayer, true);
                    });
}

void GameManager::LoadGame()
{
    if (!_cardLogic || !_undoPerformComponent)
    {
        return;
    }
    _cardLogic->InitCardLogic();
    _undoPerformComponent->LoadGame();
    _cardLogic->OnNewGameStart();
    InitMenuView(true);
}

void GameManager::OnClickContinueNoBtn()
{
    DisappearWindow(_continueLayer.Get(),
                    [this]
                    {
                        // ads: AdsManager::instance->ShowInterstitialAdsAfterDelay()
                        if (_undoPerformComponent)
                        {
                            _undoPerformComponent->DeleteLastGame(); // the key named by LastGameKey
                        }
                        if (_cardLogic)
                        {
                            _cardLogic->InitCardLogic();
                            _cardLogic->Shuffle(false);
                        }
                        CountPlayedGame();
                        SetActive(_continueLayer, false);
                        SetActive(_cardLayer, true);
                    });
}

// --- Win window

void GameManager::OnClickWinNewGame()
{
    DisappearWindow(_winLayer.Get(),
                    [this]
                    {
                        SetActive(_winLayer, false);
                        SetActive(_cardLayer, !(IsActive(_statisticLayer) || IsActive(_ruleLayer)));
                    });
    if (_cardLogic)
    {
        _cardLogic->Shuffle(false);
    }
    if (_undoPerformComponent)
    {
        _undoPerformComponent->ResetUndoStates();
    }
    CountPlayedGame();
}

// --- Settings, rules, statistics

void GameManager::OnClickSettingBtn()
{
    SetActive(_cardLayer, false);
    SetActive(_settingLayer, true);
    AppearWindow(_settingLayer.Get());
}

void GameManager::OnClickSettingLayerCloseBtn()
{
    DisappearWindow(_settingLayer.Get(),
                    [this]
                    {
                        SetActive(_settingLayer, false);
                        // Rules or statistics may be due in this same frame, after this follow-up: the table stays
                        // hidden for them as for a window already open. The themes window opens from here the same way.
                        const bool windowFollows = IsInvoking("OnRuleAppearing") || IsInvoking("OnStatisticAppearing");
                        SetActive(_cardLayer, !(windowFollows || IsActive(_statisticLayer) || IsActive(_ruleLayer) ||
                                                IsActive(_themesLayer)));
                    });
}

void GameManager::OnClickSettingLayerRuleBtn()
{
    StartCoroutine(InvokeAction(
        [this]
        {
            OnClickSettingLayerCloseBtn();
            Invoke("OnRuleAppearing", _windowAnimationTime);
        },
        0.0f));
}

void GameManager::OnRuleAppearing()
{
    SetActive(_ruleLayer, true);
    AppearWindow(_ruleLayer.Get());
}

void GameManager::OnClickRuleBackBtn()
{
    DisappearWindow(_ruleLayer.Get(),
                    [this]
                    {
                        SetActive(_ruleLayer, false);
                        OnClickSettingBtn();
                    });
}

void GameManager::OnClickStatisticBtn()
{
    StartCoroutine(InvokeAction(
        [this]
        {
            OnClickSettingLayerCloseBtn();
            Invoke("OnStatisticAppearing", _windowAnimationTime);
        },
        0.0f));
}

void GameManager::OnStatisticAppearing()
{
    SetActive(_statisticLayer, true);
    AppearWindow(_statisticLayer.Get());
}

void GameManager::OnClickStatisticLayerCloseBtn()
{
    DisappearWindow(_statisticLayer.Get(), [this] { OnStatisticsLayerClosed(); });
}

void GameManager::OnStatisticsLayerClosed()
{
    SetActive(_statisticLayer, false);
    OnClickSettingBtn();
}

// --- Exit window

void GameManager::OnClickExitBtn()
{
    SetActive(_cardLayer, false);
    SetActive(_exitLayer, true);
    AppearWindow(_exitLayer.Get());
}

void GameManager::OnClickExitNoBtn()
{
    DisappearWindow(_exitLayer.Get(),
                    [this]
                    {
                        SetActive(_exitLayer, false);
                        SetActive(_cardLayer, true);
                    });
}

void GameManager::OnClickExitYesBtn()
{
    DisappearWindow(_exitLayer.Get(), [] { Platform::Application::Quit(); });
}

// --- Switches

void GameManager::OnClickSoundSwitch()
{
    _soundEnable = !_soundEnable;
    if (_soundSwitcher)
    {
        _soundSwitcher->UpdateSwitchImg(_soundEnable);
    }
    if (_audioController)
    {
        _audioController->SetMute(!_soundEnable);
    }
    StoreSwitch(&SwitchSettings::Sound, _soundEnable);
}

void GameManager::OnClickAutoCompleteEnablingSwitch()
{
    _autoCompleteEnable = !_autoCompleteEnable;
    if (_autoCompleteComponent)
    {
        _autoCompleteComponent->SetEnableAutoCompleteFeature(_autoCompleteEnable);
    }
    if (_autoCompleteSwitcher)
    {
        _autoCompleteSwitcher->UpdateSwitchImg(_autoCompleteEnable);
    }
    StoreSwitch(&SwitchSettings::AutoComplete, _autoCompleteEnable);
}

void GameManager::OnClickOrientationSwitch()
{
    if (!_cardLogic)
    {
        return;
    }
    const bool wasRight = _cardLogic->Orientation() == HandOrientation::RIGHT;
    _cardLogic->SetOrientation(wasRight ? HandOrientation::LEFT : HandOrientation::RIGHT);
    _cardLogic->SetHandOrientation();
    const bool isLeft = _cardLogic->Orientation() == HandOrientation::LEFT;
    if (_orientationSwitcher)
    {
        _orientationSwitcher->UpdateSwitchImg(!isLeft);
    }
    if (_settingsRef)
    {
        _settingsRef->SetStartCorner(isLeft ? Platform::GridLayoutGroup::Corner::UpperRight
                                            : Platform::GridLayoutGroup::Corner::UpperLeft);
    }
    StoreSwitch(&SwitchSettings::LeftHand, isLeft);
}

void GameManager::OnClickHighlightDraggableSwitch()
{
    if (!_cardLogic)
    {
        return;
    }
    _cardLogic->SetHighlightDraggable(!_cardLogic->HighlightDraggable());
    for (const auto& deck : _cardLogic->AllDeckArray)
    {
        if (deck)
        {
            deck->UpdateBackgroundColor();
        }
    }
    if (_highlightDraggableSwitcher)
    {
        _highlightDraggableSwitcher->UpdateSwitchImg(_cardLogic->HighlightDraggable());
    }
    StoreSwitch(&SwitchSettings::HighlightDraggable, _cardLogic->HighlightDraggable());
}

// --- Bottom bar

void GameManager::TryShowBar()
{
    _isBarActive = !_isBarActive;
    if (_settingsPanelAnimator)
    {
        _settingsPanelAnimator->SetBool(_showBottomBarKey, _isBarActive);
    }
}

void GameManager::InitializeBottomPanel(float offset)
{
    if (_bottomPanel)
    {
        _bottomPanel->Transform().SetAnchoredPosition({0.0f, offset});
    }
}

// --- Tutorial

void GameManager::ShowTutorialLayer()
{
    SetActive(_cardLayer, true);
    SetActive(_tutorialLayer, true);
    AppearWindow(_tutorialLayer.Get());
}

void GameManager::HideTutorialLayer()
{
    DisappearWindow(_tutorialLayer.Get(),
                    [this]
                    {
                        // ads: AdsManager::instance->ShowInterstitialAdsAfterDelay()
                        SetActive(_tutorialLayer, false);
                    });
}

// --- Offers and alerts

void GameManager::OnClickNoAdsBtn()
{
    _currentAdsType = RewardAdsType::NoAds;
    ShowAdsLayer();
}

void GameManager::OnClickGetUndoAdsBtn()
{
    _currentAdsType = RewardAdsType::GetUndo;
    ShowAdsLayer();
}

void GameManager::ShowAdsLayer()
{
    UpdateAdsInfoText(_currentAdsType);
    if (!_adsLayer)
    {
        return;
    }
    SetActive(_cardLayer, false);
    SetActive(_adsLayer, true);
    if (_adsInfoText)
    {
        _adsInfoText->SetEnabled(true);
    }
    if (_adsDidNotLoadText)
    {
        _adsDidNotLoadText->SetEnabled(false);
    }
    if (_adsClosedTooEarlyText)
    {
        _adsClosedTooEarlyText->SetEnabled(false);
    }
    SetActive(_watchButton, true);
    AppearWindow(_adsLayer.Get());
}

void GameManager::UpdateAdsInfoText(RewardAdsType type)
{
    if (type == RewardAdsType::GetUndo)
    {
        SetLabel(_adsInfoText, GetUndoAdsInfoText);
    }
    else if (type == RewardAdsType::NoAds)
    {
        SetLabel(_adsInfoText, NoAdsInfoText);
    }
}

void GameManager::OnClickAdsCloseBtn()
{
    DisappearWindow(_adsLayer.Get(),
                    [this]
                    {
                        SetActive(_adsLayer, false);
                        SetActive(_cardLayer, true);
                    });
}

void GameManager::OnClickMultiplyPointsAlertOkBtn()
{
    // The finished-game report joins here once the reporting client exists.
    OnClickMultiplyPointsAlertNoBtn();
}

void GameManager::OnClickMultiplyPointsAlertNoBtn()
{
    DisappearWindow(_multiplyPointsLayer.Get(),
                    [this]
                    {
                        SetActive(_multiplyPointsLayer, false);
                        SetActive(_winLayer, true);
                        AppearWindow(_winLayer.Get());
                    });
}

void GameManager::UpdateCounterWithAdsInfo()
{
    Platform::Debug::Log("--> GameManager. UpdateCounterWithAdsInfo");
}

void GameManager::UpdateCounter()
{
    Platform::Debug::Log("--> GameManager. UpdateCounter");
}

void GameManager::OnClickConnectionAlertOkBtn()
{
    DisappearWindow(_connectionAlertLayer.Get(),
                    [this]
                    {
                        SetActive(_connectionAlertLayer, false);
                        SetActive(_cardLayer, true);
                        if (_isConnectionAlertAfterLevel)
                        {
                            UpdateCounterWithAdsInfo();
                        }
                        else
                        {
                            UpdateCounter();
                        }
                        _isConnectionAlertAfterLevel = false;
                    });
}

} // namespace Kerrowan::Controller
