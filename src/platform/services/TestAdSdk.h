#pragma once

#include "platform/core/Object.h"
#include "platform/services/AdSdk.h"
#include "platform/storage/AppSettings.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Platform
{

class GameObject;
class Text;
class TestAdClock;

// The built-in test-mode SDK: no network, no real adverts. It starts after `initSeconds`, loads each format after
// `loadSeconds` with the chance `fillRate`, fails a show with the chance `displayFailureRate`, pays `revenue` per
// advert shown and reports `country`. All delays run on game time, so tests step it frame by frame.
//
// On screen, above every scene and across scene loads: the banner strip "TestBanner" at the bottom, labelled
// "Test advert"; a full-screen interstitial or rewarded advert "TestAdScreen" labelled "Test advert", counting
// `adSeconds` down, with its close button "TestAdClose". A rewarded advert grants its reward when the countdown
// ends; closed before that it grants nothing. Tapping an advert itself counts as a click.
class TestAdSdk : public AdSdk
{
public:
    static constexpr float BANNER_HEIGHT = 150;

    // `seed` fixes the fill and display-failure draws, so a run repeats.
    explicit TestAdSdk(AppSettings::AdsTest settings, unsigned seed = 1);
    ~TestAdSdk() override;
    TestAdSdk(const TestAdSdk&) = delete;
    TestAdSdk& operator=(const TestAdSdk&) = delete;

    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& userId) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    AdSdkConfiguration GetConfiguration() const override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    bool IsBannerShown(const std::string& adUnitId) const override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                          const std::string& customData = {}) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {}) override;

    FullScreenAd Showing() const override { return _showing; }

    // What the close button does; for tests that do not go through a tap.
    void CloseAd();
    // Seconds left on the full-screen countdown; 0 when it ended or nothing is shown.
    float CountdownLeft() const;
    const std::string& LastCustomData() const { return _lastCustomData; }
    const AppSettings::AdsTest& Settings() const { return _settings; }
    void SetFillRate(double fillRate) { _settings.fillRate = fillRate; } // QA: a network that stops filling

private:
    friend class TestAdClock;

    enum class LoadState
    {
        None,
        Loading,
        Ready
    };
    struct Timer
    {
        float Due = 0;
        std::function<void()> Action;
    };

    void Tick(); // every frame, from the clock component
    void After(float seconds, std::function<void()> action);
    void ScheduleWake(); // the clock's next wake-up: the next timer or the countdown's next second
    GameObject* EnsureRoot();
    bool Draw(double chance);
    AdInfo Info(const std::string& adUnitId, const char* format) const;

    void LoadBanner();
    void UpdateBannerStrip();
    void Load(LoadState& state, const std::string& adUnitId, const char* format, bool rewarded);
    void OpenFullScreen(FullScreenAd kind, const std::string& adUnitId);
    void UpdateCountdown();

    AppSettings::AdsTest _settings;
    std::mt19937 _random;
    bool _initializing = false;
    bool _initialized = false;
    std::vector<Timer> _timers;

    std::string _bannerUnit;
    bool _bannerCreated = false;
    bool _bannerLoaded = false;
    bool _bannerRequested = false;
    bool _bannerPaid = false; // the revenue of the loaded banner was paid when it first showed
    Color _bannerBackground = Color::Hex(0x1E2630);

    LoadState _interstitial = LoadState::None;
    LoadState _rewarded = LoadState::None;
    FullScreenAd _showing = FullScreenAd::None;
    std::string _showingUnit;
    std::string _lastCustomData;
    float _countdownEnd = 0;
    bool _countdownDone = false;

    Ref<GameObject> _root;
    Ref<TestAdClock> _clock;
    Ref<GameObject> _banner;
    Ref<GameObject> _screen;
    Ref<Text> _countdown;
};

} // namespace Platform
