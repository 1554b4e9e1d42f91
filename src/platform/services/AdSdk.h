/*
 * Defines the interface through which the game loads and shows adverts and hears what became of
 * them. Calls go in through the virtual methods, which an implementation supplies, and results
 * come back through the public Event members that it inherits. The load, ready and show methods
 * take an ad unit id, so one object can serve several units. The event groups are separate per
 * format, so a handler subscribes to the format it cares about.
 */
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"

#include <string>

namespace Platform
{

// What the mediation network says about one advert.
struct AdInfo
{
    std::string AdUnitIdentifier;
    std::string Format; // "BANNER", "INTER", "REWARDED"
    std::string NetworkName;
    double Revenue = 0; // US dollars
};

// Carried by the load and display failure events; a load failure brings this alone, a display
// failure brings an AdInfo as well.
struct AdErrorInfo
{
    int Code = 0;
    std::string Message;
};

// Passed only by the rewarded group's OnAdReceivedRewardEvent, which is separate from
// OnAdHiddenEvent: the advert closing does not by itself tell that a reward was given.
struct AdReward
{
    std::string Label;
    int Amount = 0;
};

// Reaches subscribers with OnSdkInitializedEvent and can also be asked for through
// GetConfiguration.
struct AdSdkConfiguration
{
    std::string CountryCode; // two letters, as the network sees the player
};

enum class BannerPosition
{
    TopCenter,
    BottomCenter
};

// The ad mediation SDK: start-up, a banner, interstitial and rewarded adverts and their events. Every event is
// raised on the main thread, inside the frame loop.
class AdSdk
{
public:
    // Virtual so that an implementation can be deleted through an AdSdk pointer.
    virtual ~AdSdk() = default;

    // --- Start-up
    Event<const AdSdkConfiguration&> OnSdkInitializedEvent;
    // The key, the user id and the start are separate calls; InitializeSdk takes no arguments, so
    // what it needs has to be set beforehand.
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual AdSdkConfiguration GetConfiguration() const = 0;

    // --- Banner: loads by itself once created
    struct BannerEvents
    {
        Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
        Event<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
        Event<const std::string&, const AdInfo&> OnAdClickedEvent;
        Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
        Event<const std::string&, const AdInfo&> OnAdExpandedEvent;
        Event<const std::string&, const AdInfo&> OnAdCollapsedEvent;
    } Banner;
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual bool IsBannerShown(const std::string& adUnitId) const = 0;

    // --- Interstitial
    struct InterstitialEvents
    {
        Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
        Event<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
        Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
        Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
        Event<const std::string&, const AdInfo&> OnAdClickedEvent;
        Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
        Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    } Interstitial;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    // Default arguments of a virtual method come from the static type of the caller's pointer, so
    // an override that declares other defaults does not change calls made through AdSdk.
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                                  const std::string& customData = {}) = 0;

    // --- Rewarded
    struct RewardedEvents
    {
        Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
        Event<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
        Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
        Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
        Event<const std::string&, const AdInfo&> OnAdClickedEvent;
        Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
        Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
        Event<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
    } Rewarded;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                                const std::string& customData = {}) = 0;

    // --- State for the automation dump
    enum class FullScreenAd
    {
        None,
        Interstitial,
        Rewarded
    };
    // Holds one value, so at most one full-screen advert can be reported at a time; banners are
    // not covered.
    virtual FullScreenAd Showing() const = 0;
};

} // namespace Platform
