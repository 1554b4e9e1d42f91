/*
 * Chains the start-up steps so that each one triggers the next: defaults, remote fetch, the
 * HOME_DELAY pause, an optional wait for an advert, then the transition. A missing configuration
 * manager leads straight to the pause instead of stopping the chain. During the advert wait the
 * loaded event and a timer compete, and whichever comes first removes the listener before leaving.
 * _transitionStarted lets the transition start once, however many paths reach it.
 */
#include "game/SplashScene.h"

#include "platform/core/Application.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Input.h"
#include "presentation/Transition.h"
#include "services/AdsManager.h"
#include "services/AppServices.h"
#include "services/ConfigurationManager.h"

#include <string>

namespace Kerrowan::Controller
{

using namespace Platform;

SplashScene::SplashScene()
{
    // Invoke and CancelInvoke name these methods by string, so the names here must match the ones
    // used below.
    RegisterMethod("PerformATTRequest", [this] { PerformATTRequest(); });
    RegisterMethod("StopWaitingForInterstitial", [this] { StopWaitingForInterstitial(); });
}

void SplashScene::Awake()
{
    AppServices::Create();
}

void SplashScene::Start()
{
    SetDefaultsParamteres();
    Input::SetMultiTouchEnabled(false);
}

void SplashScene::OnDestroy()
{
    RemoveInterstitialListener();
}

void SplashScene::SetDefaultsParamteres()
{
    ConfigurationManager* configuration = ConfigurationManager::instance.Get();
    if (configuration == nullptr)
    {
        Debug::LogError("--> SplashScene: no ConfigurationManager; the app goes on with the values it has");
        Invoke("PerformATTRequest", HOME_DELAY);
        return;
    }
    // The callback may arrive after the scene is gone; the Ref then reads null and the chain ends
    // there.
    Ref<SplashScene> self(this);
    configuration->SetDefaultsParamteres(
        [self]
        {
            if (self)
            {
                self->FetchDataAsync();
            }
        });
}

void SplashScene::FetchDataAsync()
{
    ConfigurationManager* configuration = ConfigurationManager::instance.Get();
    if (configuration == nullptr)
    {
        Invoke("PerformATTRequest", HOME_DELAY);
        return;
    }
    Ref<SplashScene> self(this);
    configuration->FetchDataAsync(
        [self](TaskStatus status)
        {
            if (self)
            {
                self->FetchComplete(status);
            }
        });
}

void SplashScene::FetchComplete(TaskStatus /*status*/)
{
    // Completed, faulted or cancelled (the configuration manager logged which): the app runs with the values the
    // service holds, the defaults or those activated on an earlier run.
    Invoke("PerformATTRequest", HOME_DELAY);
}

void SplashScene::PerformATTRequest()
{
    LoadHomeScene();
}

void SplashScene::LoadHomeScene()
{
    AdsManager* ads = AdsManager::instance.Get();
    const bool online = Application::InternetReachability() != NetworkReachability::NotReachable;
    // Offline, without an ads controller, or with an advert already loaded, there is nothing to
    // wait for and the scene leaves at once.
    if (online && ads != nullptr && !ads->isInterstitialLoaded)
    {
        Debug::Log("--> SplashScene: waiting for the first interstitial");
        _ads = ads;
        Ref<SplashScene> self(this);
        _interstitialListener = ads->OnInterstitialAdLoadedEvent.AddListener(
            [self]
            {
                if (self)
                {
                    self->OnFirstInterstitialLoaded();
                }
            });
        // With both limits used up, the scene leaves 3 + 5 = 8 seconds after the fetch completed.
        Invoke("StopWaitingForInterstitial", INTERSTITIAL_WAIT_LIMIT);
        return;
    }
    PerformTransitionToHomeSceen();
}

void SplashScene::OnFirstInterstitialLoaded()
{
    RemoveInterstitialListener();
    // The timer has lost the race; if it fired all the same, the zeroed listener id would make it
    // return.
    CancelInvoke("StopWaitingForInterstitial");
    PerformTransitionToHomeSceen();
}

void SplashScene::StopWaitingForInterstitial()
{
    if (_interstitialListener == 0)
    {
        return;
    }
    RemoveInterstitialListener();
    Debug::LogWarning("--> SplashScene: no interstitial loaded within " +
                      std::to_string(static_cast<int>(INTERSTITIAL_WAIT_LIMIT)) + " s; on to the home scene");
    PerformTransitionToHomeSceen();
}

// May be called with no wait running, as OnDestroy does: the zero id makes a second call do
// nothing. If the ads controller was destroyed first, _ads reads null and only the state is
// cleared.
void SplashScene::RemoveInterstitialListener()
{
    if (_interstitialListener != 0 && _ads)
    {
        _ads->OnInterstitialAdLoadedEvent.RemoveListener(_interstitialListener);
    }
    _interstitialListener = 0;
    _ads = nullptr;
}

void SplashScene::PerformTransitionToHomeSceen()
{
    if (_transitionStarted)
    {
        return;
    }
    _transitionStarted = true;
    if (transition)
    {
        transition->PerformTransition();
        return;
    }
    Debug::LogError("--> SplashScene: no scene transition is set; going to Home directly");
    Transition::LoadLevel("Home", 1, Color::Black());
}

} // namespace Kerrowan::Controller
