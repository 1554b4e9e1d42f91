#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/services/AdSdk.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The app's advert controller over the ad mediation SDK: the banner at the bottom centre, interstitials shown at
// the remote interval, rewarded adverts on request. Failed loads retry after 2, 4, 8, 16, 32, then 64 seconds;
// every revenue notice goes to the reporting client. App-wide: the first one created wins and lives across scene
// loads. The SDK key and the three unit ids come from the settings file ("ads").
class AdsManager : public Platform::Component
{
public:
    static constexpr const char* OBJECT_NAME = "AdsManager";
    static constexpr int MAX_BACKOFF_EXPONENT = 6;

    static Platform::Ref<AdsManager> instance;

    Platform::Event<> OnInterstitialAdLoadedEvent; // after every successful interstitial load
    std::function<void()> OnReceivedRewardEvent;   // run when a rewarded advert grants its reward
    // A rewarded advert was closed (with or without its reward), or could not be shown: the offers' outcome.
    Platform::Event<> OnRewardedAdHiddenEvent;
    Platform::Event<> OnRewardedAdFailedToDisplayEvent;
    Platform::Event<> OnBannerVisibilityChangedEvent; // the banner came on screen or left it

    const std::string adUnitInterstitialId;
    const std::string bannerAdUnitId;
    const std::string rewardedAdUnitId;

    int retryAttempt = 0;         // consecutive failed interstitial loads
    int rewardedRetryAttempt = 0; // consecutive failed rewarded loads
    std::optional<Platform::AdInfo> loadedRewardedAdInfo;
    bool isInterstitialLoaded = false; // from the first successful interstitial load on
    bool isShowBannerRequested = false;
    bool isBannerLoaded = false;

    AdsManager();
    static AdsManager* Create();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowBannerAd();                  // now, or as soon as the banner has loaded
    void ShowInterstitialAdsAfterDelay(); // (re)starts the wait for the next interstitial
    // Shows a rewarded advert after `time` seconds if one is ready; `action` runs on its reward (kept either way).
    void ShowRewardedAdAfterDelay(std::function<void()> action, std::string customData, float time);
    bool IsRewardedAdReady() const;
    bool IsBannerShown() const;

    void InitializeInterstitialAds();
    void InitializeBannerAds();
    void InitializeRewardedAds();

    // The reward of the "no adverts" offer: the banner goes and no interstitial shows for the rest of the run.
    void DisableBannerAndInterstitials();
    bool AreBannerAndInterstitialsDisabled() const { return _disabled; }

    // Game seconds until the scheduled interstitial; none when none is scheduled (automation dump).
    std::optional<float> InterstitialWait() const;

private:
    void ShowInterstitialAds();
    void LoadInterstitial();
    void ShowRewardedAd();
    void LoadRewardedAd();
    void OnSdkInitialized();
    void SendRevenue(const Platform::AdInfo& adInfo) const;
    static float Backoff(int attempt);

    template <class... Args, class F> void Subscribe(Platform::Event<Args...>& event, F&& handler)
    {
        const int id = event.AddListener(std::forward<F>(handler));
        _subscriptions.push_back([&event, id] { event.RemoveListener(id); });
    }

    std::string _customData;
    bool _disabled = false;
    Platform::AdSdk* _sdk = nullptr; // the SDK subscribed to; it outlives the controller
    std::vector<std::function<void()>> _subscriptions;
};
