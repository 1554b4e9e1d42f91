#pragma once

#include "platform/core/Object.h"
#include "platform/services/RemoteConfig.h"
#include "presentation/BaseScene.h"
#include "presentation/SceneTransition.h"

class AdsManager;

namespace Kerrowan::Controller
{

// The first scene: registers the remote configuration's defaults, fetches and activates the remote values, waits
// HOME_DELAY seconds and moves on to the home scene, waiting first, when the device is online, until the ads
// controller has loaded its first interstitial advert. Every outcome of the fetch, a cancelled one too, goes on.
class SplashScene : public BaseScene
{
public:
    static constexpr float HOME_DELAY = 3;
    // The longest wait for the first interstitial after HOME_DELAY: a network without adverts does not keep the
    // player on the splash.
    static constexpr float INTERSTITIAL_WAIT_LIMIT = 5;

    Platform::Ref<SceneTransition> transition; // to the home scene; set in the scene

    SplashScene();

    // The app-wide services begin with the splash and outlive it (a start in another scene makes them itself).
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetDefaultsParamteres(); // then FetchDataAsync
    void FetchDataAsync();        // then FetchComplete
    void FetchComplete(Platform::TaskStatus status);

    bool IsWaitingForInterstitial() const { return _interstitialListener != 0; }
    bool HasLeft() const { return _transitionStarted; }

private:
    void PerformATTRequest();
    void LoadHomeScene();
    void PerformTransitionToHomeSceen();
    void OnFirstInterstitialLoaded();
    void StopWaitingForInterstitial();
    void RemoveInterstitialListener();

    Platform::Ref<AdsManager> _ads; // the controller the listener is on
    int _interstitialListener = 0;  // 0: none
    bool _transitionStarted = false;
};

} // namespace Kerrowan::Controller
