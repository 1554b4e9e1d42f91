/*
 * Runs banner, interstitial and rewarded adverts over one shared SDK object. Start hooks up to the
 * SDK and starts it; once it is ready, each format registers its handlers and asks for its first
 * advert. From there the handlers keep the cycle going: a failed interstitial or rewarded load is
 * tried again after a growing wait, a closed advert is followed by the next load, and a loaded
 * interstitial starts the timer that shows it. Disabling stops the banner and interstitials for
 * the run, while rewarded adverts go on.
 */
#include "services/AdsManager.h"

#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "platform/storage/AppSettings.h"
#include "platform/storage/Debug.h"
#include "services/AppSingleton.h"
#include "services/ConfigurationManager.h"
#include "services/OstrelDataManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using Platform::AdErrorInfo;
using Platform::AdInfo;
using Platform::Debug;

Platform::Ref<AdsManager> AdsManager::instance;

namespace
{

const Platform::AppSettings::Ads& Settings()
{
    return Platform::AppSettings::Current().ads;
}

// A stream prints 30 as "30", where std::to_string would give "30.000000".
std::string SecondsText(float seconds)
{
    std::ostringstream text;
    text << seconds;
    return text.str();
}

} // namespace

AdsManager::AdsManager()
    : adUnitInterstitialId(Settings().interstitialUnitId), bannerAdUnitId(Settings().bannerUnitId),
      rewardedAdUnitId(Settings().rewardedUnitId)
{
    // Invoke, CancelInvoke and InvokeDueIn find a method by these strings, so a renamed entry must
    // be changed in those calls too.
    RegisterMethod("ShowInterstitialAds", [this] { ShowInterstitialAds(); });
    RegisterMethod("LoadInterstitial", [this] { LoadInterstitial(); });
    RegisterMethod("ShowRewardedAd", [this] { ShowRewardedAd(); });
    RegisterMethod("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

AdsManager* AdsManager::Create()
{
    Platform::GameObject* object = Platform::GameObject::Create(OBJECT_NAME);
    return object->AddComponent<AdsManager>();
}

void AdsManager::Awake()
{
    ClaimAppInstance(this, instance);
}

void AdsManager::Start()
{
    _sdk = &Platform::Services::Ads();
    // Subscribed before InitializeSdk, so the ready event cannot slip by between the two calls.
    // The key and the user id are also set before the SDK is started.
    Subscribe(_sdk->OnSdkInitializedEvent, [this](const Platform::AdSdkConfiguration&) { OnSdkInitialized(); });
    _sdk->SetSdkKey(Settings().sdkKey);
    if (const auto userId = OstrelDataManager::GetUserID())
    {
        Debug::Log("--> AdsManager. Set user id");
        _sdk->SetUserId(*userId);
    }
    if (_sdk->IsInitialized())
    {
        OnSdkInitialized(); // started earlier in this run: it will not say so again
        return;
    }
    _sdk->InitializeSdk();
}

void AdsManager::OnDestroy()
{
    // The SDK outlives the controller; leave no handler of ours on it.
    if (_sdk != nullptr && _sdk == Platform::Services::AdsIfMade())
    {
        for (const auto& unsubscribe : _subscriptions)
        {
            unsubscribe();
        }
    }
    _subscriptions.clear();
    _sdk = nullptr;
}

void AdsManager::OnSdkInitialized()
{
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

// With no OstrelDataManager around, the payment goes unreported.
void AdsManager::SendRevenue(const AdInfo& adInfo) const
{
    if (OstrelDataManager* reporting = OstrelDataManager::instance.Get())
    {
        reporting->SendAdsRevenue(adInfo);
    }
}

// Doubles with each failure in a row: attempts 1, 2 and 3 wait 2, 4 and 8, until the exponent
// reaches MAX_BACKOFF_EXPONENT. The callers raise their counter before asking and set it back to 0
// on a successful load.
float AdsManager::Backoff(int attempt)
{
    return std::pow(2.0f, static_cast<float>(std::min(MAX_BACKOFF_EXPONENT, attempt)));
}

// --- Banner

void AdsManager::InitializeBannerAds()
{
    _sdk->CreateBanner(bannerAdUnitId, Platform::BannerPosition::BottomCenter);
    _sdk->SetBannerBackgroundColor(bannerAdUnitId, {0, 0, 0, 0});
    auto& banner = _sdk->Banner;
    Subscribe(banner.OnAdLoadedEvent,
              [this](const std::string&, const AdInfo&)
              {
                  // Set before ShowBannerAd is called, which would otherwise see no banner and
                  // only note the request again.
                  isBannerLoaded = true;
                  if (isShowBannerRequested)
                  {
                      isShowBannerRequested = false;
                      ShowBannerAd();
                  }
              });
    Subscribe(banner.OnAdLoadFailedEvent, [](const std::string&, const AdErrorInfo&) {});
    Subscribe(banner.OnAdClickedEvent, [](const std::string&, const AdInfo&) {});
    Subscribe(banner.OnAdRevenuePaidEvent,
              [this](const std::string&, const AdInfo& adInfo)
              {
                  Debug::Log("--> Rewarded banner ad revenue paid");
                  SendRevenue(adInfo);
              });
    Subscribe(banner.OnAdExpandedEvent, [](const std::string&, const AdInfo&) {});
    Subscribe(banner.OnAdCollapsedEvent, [](const std::string&, const AdInfo&) {});
}

// May be called before the banner has loaded: the wish is remembered, and the loaded handler calls
// this again. Once adverts are disabled it does nothing and remembers nothing.
void AdsManager::ShowBannerAd()
{
    if (_disabled)
    {
        return;
    }
    if (!isBannerLoaded)
    {
        isShowBannerRequested = true;
        return;
    }
    if (Platform::AdSdk* sdk = _sdk)
    {
        sdk->ShowBanner(bannerAdUnitId);
        OnBannerVisibilityChangedEvent.Invoke();
    }
}

bool AdsManager::IsBannerShown() const
{
    return _sdk != nullptr && _sdk->IsBannerShown(bannerAdUnitId);
}

// --- Interstitial

void AdsManager::InitializeInterstitialAds()
{
    auto& interstitial = _sdk->Interstitial;
    Subscribe(interstitial.OnAdLoadedEvent,
              [this](const std::string&, const AdInfo&)
              {
                  Debug::Log("--> OnInterstitialLoadedEvent()");
                  retryAttempt = 0;
                  isInterstitialLoaded = true;
                  // The delay counts from the moment of loading. As closing an interstitial loads
                  // the next one, this repeats the show, load and wait cycle for as long as loads
                  // succeed.
                  ShowInterstitialAdsAfterDelay();
                  OnInterstitialAdLoadedEvent.Invoke();
              });
    Subscribe(interstitial.OnAdLoadFailedEvent,
              [this](const std::string&, const AdErrorInfo&)
              {
                  Debug::Log("--> OnInterstitialLoadFailedEvent()");
                  ++retryAttempt;
                  Invoke("LoadInterstitial", Backoff(retryAttempt));
              });
    Subscribe(interstitial.OnAdDisplayedEvent, [](const std::string&, const AdInfo&) {});
    Subscribe(interstitial.OnAdDisplayFailedEvent,
              [this](const std::string&, const AdErrorInfo&, const AdInfo&)
              {
                  Debug::Log("--> OnInterstitialAdFailedToDisplayEvent()");
                  // Loads again at once, as the load itself did not fail; if this new load fails,
                  // the handler above brings in the wait.
                  LoadInterstitial();
              });
    Subscribe(interstitial.OnAdClickedEvent, [](const std::string&, const AdInfo&) {});
    Subscribe(interstitial.OnAdHiddenEvent, [this](const std::string&, const AdInfo&) { LoadInterstitial(); });
    Subscribe(interstitial.OnAdRevenuePaidEvent,
              [this](const std::string&, const AdInfo& adInfo)
              {
                  Debug::Log("Rewarded interstitial ad revenue paid");
                  SendRevenue(adInfo);
              });
    LoadInterstitial();
}

void AdsManager::LoadInterstitial()
{
    Debug::Log("--> LoadInterstitial()");
    if (Platform::AdSdk* sdk = _sdk)
    {
        sdk->LoadInterstitial(adUnitInterstitialId);
    }
}

void AdsManager::ShowInterstitialAdsAfterDelay()
{
    Debug::Log("--> ShowInterstitialAdsAfterDelay()");
    // Cancelling first restarts the wait, so no more than one show is pending, whether a load or a
    // closed rewarded advert led here.
    CancelInvoke("ShowInterstitialAds");
    const ConfigurationManager* configuration = ConfigurationManager::instance.Get();
    const float delay = configuration != nullptr ? configuration->adsInterstitialDelayDuration() : 0;
    Debug::Log("--> Delay: " + SecondsText(delay));
    // A delay of 0, also used when there is no configuration, means no automatic show rather than
    // an immediate one.
    if (delay != 0 && !_disabled)
    {
        Invoke("ShowInterstitialAds", delay);
    }
}

// Reached from the timer or by a direct call; cancelling drops a pending timer, so a direct call
// is not followed by a second show. If no advert is ready nothing is scheduled here, and the next
// load starts the timer again.
void AdsManager::ShowInterstitialAds()
{
    Debug::Log("--> ShowInterstitialAds()");
    CancelInvoke("ShowInterstitialAds");
    Platform::AdSdk* sdk = _sdk;
    if (_disabled || sdk == nullptr || !sdk->IsInterstitialReady(adUnitInterstitialId))
    {
        return;
    }
    sdk->ShowInterstitial(adUnitInterstitialId);
}

std::optional<float> AdsManager::InterstitialWait() const
{
    return InvokeDueIn("ShowInterstitialAds");
}

// Drops the pending show and a remembered banner request and hides the banner. The flag also stops
// later calls: interstitials may still load, but neither the timer nor a direct call shows them.
void AdsManager::DisableBannerAndInterstitials()
{
    Debug::Log("--> AdsManager. Banner and interstitials off for this run");
    _disabled = true;
    isShowBannerRequested = false;
    CancelInvoke("ShowInterstitialAds");
    if (Platform::AdSdk* sdk = _sdk)
    {
        sdk->HideBanner(bannerAdUnitId);
        OnBannerVisibilityChangedEvent.Invoke();
    }
}

// --- Rewarded

void AdsManager::InitializeRewardedAds()
{
    auto& rewarded = _sdk->Rewarded;
    Subscribe(rewarded.OnAdLoadedEvent,
              [this](const std::string&, const AdInfo& adInfo)
              {
                  Debug::Log("--> OnRewardedAdLoadedEvent()");
                  rewardedRetryAttempt = 0;
                  loadedRewardedAdInfo = adInfo;
              });
    Subscribe(rewarded.OnAdLoadFailedEvent,
              [this](const std::string&, const AdErrorInfo&)
              {
                  Debug::Log("--> OnRewardedAdLoadFailedEvent()");
                  ++rewardedRetryAttempt;
                  // The details kept from the last load no longer describe an advert that can be
                  // shown.
                  loadedRewardedAdInfo.reset();
                  Invoke("LoadRewardedAd", Backoff(rewardedRetryAttempt));
              });
    Subscribe(rewarded.OnAdDisplayedEvent,
              [](const std::string&, const AdInfo&) { Debug::Log("--> OnRewardedAdDisplayedEvent()"); });
    Subscribe(rewarded.OnAdDisplayFailedEvent,
              [this](const std::string&, const AdErrorInfo&, const AdInfo&)
              {
                  Debug::Log("--> OnRewardedAdFailedToDisplayEvent()");
                  LoadRewardedAd();
                  OnRewardedAdFailedToDisplayEvent.Invoke();
              });
    Subscribe(rewarded.OnAdClickedEvent,
              [](const std::string&, const AdInfo&) { Debug::Log("--> OnRewardedAdClickedEvent()"); });
    Subscribe(rewarded.OnAdRevenuePaidEvent,
              [this](const std::string&, const AdInfo& adInfo)
              {
                  Debug::Log("--> OnRewardedAdRevenuePaidEvent()");
                  SendRevenue(adInfo);
              });
    Subscribe(rewarded.OnAdHiddenEvent,
              [this](const std::string&, const AdInfo&)
              {
                  Debug::Log("--> OnRewardedAdHiddenEvent()");
                  // Starts the interstitial wait afresh, since ShowRewardedAdAfterDelay cancelled
                  // it.
                  ShowInterstitialAdsAfterDelay();
                  LoadRewardedAd();
                  OnRewardedAdHiddenEvent.Invoke();
              });
    Subscribe(rewarded.OnAdReceivedRewardEvent,
              [this](const std::string&, const Platform::AdReward&, const AdInfo&)
              {
                  Debug::Log("--> OnRewardedAdReceivedRewardEvent()");
                  // The reward comes through its own event, apart from closing, so the callback
                  // does not run for an advert closed without a reward.
                  if (OnReceivedRewardEvent)
                  {
                      OnReceivedRewardEvent();
                  }
              });
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd()
{
    Debug::Log("--> LoadRewardedAd()");
    if (Platform::AdSdk* sdk = _sdk)
    {
        sdk->LoadRewardedAd(rewardedAdUnitId);
    }
}

bool AdsManager::IsRewardedAdReady() const
{
    return _sdk != nullptr && _sdk->IsRewardedAdReady(rewardedAdUnitId);
}

// The callback and the custom data are stored in members because Invoke runs ShowRewardedAd by
// name, without arguments. With no advert ready, nothing is scheduled and the interstitial timer
// keeps running.
void AdsManager::ShowRewardedAdAfterDelay(std::function<void()> action, std::string customData, float time)
{
    OnReceivedRewardEvent = std::move(action);
    _customData = std::move(customData);
    if (!IsRewardedAdReady())
    {
        return;
    }
    // Keeps an interstitial from coming up during the wait or over the rewarded advert.
    CancelInvoke("ShowInterstitialAds");
    Invoke("ShowRewardedAd", time);
}

void AdsManager::ShowRewardedAd()
{
    if (Platform::AdSdk* sdk = _sdk)
    {
        sdk->ShowRewardedAd(rewardedAdUnitId, {}, _customData);
    }
}
