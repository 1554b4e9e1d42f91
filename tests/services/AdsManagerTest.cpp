/*
 * Checks how the ad controller loads, shows and schedules ads, against an ad SDK whose fill rate
 * and ad closing the test steers. The fixture installs a remote configuration with an interstitial
 * interval of 45 s before it creates the configuration manager, the reporting client and, in
 * Start, the controller. Tests then move time on in frames, 60 to the second, and read the
 * controller's state and pending calls. A load answers about 1 s after it was asked, so waits of
 * 1.05 s step just past it. Revenue notices travel on through the reporting client to the test
 * server.
 */
#include "services/AdsManager.h"
#include "services/ConfigurationManager.h"
#include "services/FixedRemoteConfig.h"
#include "services/OstrelDataManager.h"
#include "services/ServicesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using Platform::AdSdk;
using TestSupport::PumpUntil;

namespace
{

class AdsManagerTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        auto fixed = std::make_unique<FixedRemoteConfig>();
        // The raw pointer is taken before the move hands ownership to Services, so that tests can
        // still change the values later on.
        config = fixed.get();
        config->Values["ad_setup"] = R"({"Inter interval": 45})";
        Platform::Services::SetConfig(std::move(fixed));
        ConfigurationManager::Create();
        reporting = OstrelDataManager::Create();
    }

    // The controller, started, with the SDK initialised (0.5 s) but nothing loaded yet (1 s).
    AdsManager* Start()
    {
        AdsManager* ads = AdsManager::Create();
        Wait(0.55f);
        EXPECT_TRUE(sdk->IsInitialized());
        return ads;
    }
    // Adding 0.5 before the cast rounds to the nearest frame, where plain truncation could lose
    // one to float error: 1.05 s is 63 frames.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    FixedRemoteConfig* config = nullptr;
    OstrelDataManager* reporting = nullptr;
};

TEST_F(AdsManagerTest, FailedLoadsBackOffDoublingUpTo64SecondsAndASuccessStartsAgain)
{
    struct Case
    {
        const char* Method;
        // A pointer to member lets one loop body read either counter, as the two ad kinds count
        // their failures separately.
        int AdsManager::*Attempts;
    };
    for (const Case c : {Case{"LoadInterstitial", &AdsManager::retryAttempt},
                         Case{"LoadRewardedAd", &AdsManager::rewardedRetryAttempt}})
    {
        SCOPED_TRACE(c.Method);
        // A later controller gives way to the first one, so each pass resets the engine before it
        // creates its own.
        Platform::Engine::Reset();
        ApplySettings();
        sdk->SetFillRate(0);
        AdsManager* ads = Start();
        std::vector<float> waits;
        for (int failure = 1; failure <= 8; ++failure)
        {
            // The load answers 1 s after it was asked; the retry is scheduled at that moment.
            ASSERT_TRUE(PumpUntil([&] { return ads->*c.Attempts == failure; }, std::chrono::seconds(5))) << failure;
            // The poll may notice the failure a little after the retry was scheduled, so the time
            // left is rounded. With nothing scheduled the entry becomes -1 and the comparison
            // below fails.
            waits.push_back(std::round(ads->InvokeDueIn(c.Method).value_or(-1)));
            Wait(waits.back());
        }
        // The wait is 2 to the power of the failure count, capped at 64: the third failure gives
        // 8, the sixth 64, and the seventh stays at 64 instead of 128.
        EXPECT_EQ(waits, (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64}));

        // The eighth wait has run out by now, so the next load finds an ad; success must clear the
        // counter and leave no retry pending.
        sdk->SetFillRate(1);
        ASSERT_TRUE(PumpUntil([&] { return ads->*c.Attempts == 0; }, std::chrono::seconds(5)));
        EXPECT_FALSE(ads->InvokeDueIn(c.Method).has_value());
    }
}

TEST_F(AdsManagerTest, BannerAskedForBeforeItLoadedShowsWhenItLoads)
{
    AdsManager* ads = Start();
    ads->ShowBannerAd();
    ads->ShowBannerAd(); // a second request meanwhile changes nothing
    EXPECT_TRUE(ads->isShowBannerRequested);
    EXPECT_FALSE(sdk->IsBannerShown(ads->bannerAdUnitId));
    Wait(1.05f);
    EXPECT_TRUE(ads->isBannerLoaded);
    EXPECT_FALSE(ads->isShowBannerRequested);
    EXPECT_TRUE(sdk->IsBannerShown(ads->bannerAdUnitId));
}

TEST_F(AdsManagerTest, LoadedInterstitialShowsAfterTheIntervalAndTheNextOneIsScheduledAfterItsLoad)
{
    AdsManager* ads = Start();
    int loadedEvents = 0;
    ads->OnInterstitialAdLoadedEvent.AddListener([&] { ++loadedEvents; });
    Wait(1.05f);
    EXPECT_TRUE(ads->isInterstitialLoaded);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_NEAR(ads->InterstitialWait().value_or(-1), 45, 0.1);
    // The load itself scheduled the ad, so it comes up after 45 s without a further call.
    Wait(45);
    EXPECT_EQ(sdk->Showing(), AdSdk::FullScreenAd::Interstitial);
    EXPECT_FALSE(ads->InterstitialWait().has_value());
    sdk->CloseAd();
    // Closing the ad leads to a new load, and the next 45 s are counted from the end of that load,
    // not from the close.
    Wait(1.05f);
    EXPECT_EQ(loadedEvents, 2);
    EXPECT_NEAR(ads->InterstitialWait().value_or(-1), 45, 0.1);

    // The interval is read anew at each scheduling, and 0 leaves no ad pending, not even the one
    // scheduled before.
    config->Values["ad_setup"] = R"({"Inter interval": 0})";
    ads->ShowInterstitialAdsAfterDelay();
    EXPECT_FALSE(ads->InterstitialWait().has_value());
}

TEST_F(AdsManagerTest, RewardedRequestCancelsThePendingInterstitialAndItsCloseRestartsTheWait)
{
    AdsManager* ads = Start();
    Wait(1.05f);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    ASSERT_TRUE(ads->loadedRewardedAdInfo.has_value());
    EXPECT_EQ(ads->loadedRewardedAdInfo->AdUnitIdentifier, "rewarded-unit");
    Wait(10);
    // 10 s of the 45 have passed, which leaves 35.
    ASSERT_NEAR(ads->InterstitialWait().value_or(-1), 35, 0.1);

    int rewards = 0;
    ads->ShowRewardedAdAfterDelay([&] { ++rewards; }, "CUSTOM", 0.5f);
    EXPECT_FALSE(ads->InterstitialWait().has_value());
    // Both sides of the 0.5 s delay are checked: nothing shows at 0.45 s, and the ad is up at 0.55
    // s.
    Wait(0.45f);
    EXPECT_EQ(sdk->Showing(), AdSdk::FullScreenAd::None);
    Wait(0.1f);
    EXPECT_EQ(sdk->Showing(), AdSdk::FullScreenAd::Rewarded);
    EXPECT_EQ(sdk->LastCustomData(), "CUSTOM");
    // The reward arrives while the ad is still open, and the interstitial stays unscheduled until
    // the close.
    Wait(5.05f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads->InterstitialWait().has_value());
    sdk->CloseAd();
    // No frame runs between the close and this check, hence the tighter tolerance.
    EXPECT_NEAR(ads->InterstitialWait().value_or(-1), 45, 0.01);

    // Nothing ready: nothing shows, and the action waits for the next reward.
    ads->ShowRewardedAdAfterDelay([&] { rewards += 10; }, "LATER", 0);
    // The next rewarded ad needs about 1 s to load, so two frames after the close none is ready.
    Frames(2);
    EXPECT_EQ(sdk->Showing(), AdSdk::FullScreenAd::None);
    EXPECT_NEAR(ads->InterstitialWait().value_or(-1), 45, 0.1);
}

TEST_F(AdsManagerTest, EveryRevenueNoticeOfEveryFormatIsReportedOnce)
{
    AdsManager* ads = Start();
    ads->ShowBannerAd();
    Wait(1.05f);
    ads->ShowRewardedAdAfterDelay([] {}, "C", 0);
    Frames(2);
    sdk->CloseAd();
    Wait(45.1f);
    ASSERT_EQ(sdk->Showing(), AdSdk::FullScreenAd::Interstitial);
    sdk->CloseAd();
    ASSERT_TRUE(
        PumpUntil([&] { return server.Requests().size() >= 3 && Platform::Services::RequestsInFlight() == 0; }));
    // Ten more frames give a surplus report time to turn up; the multiset would then hold its unit
    // twice, where a set would hide it.
    Frames(10);
    std::multiset<std::string> units;
    for (const auto& request : server.Requests())
    {
        EXPECT_EQ(request.Path, "/api/pre_ads");
        const auto inner = nlohmann::json::parse(OpenInner(request), nullptr, false);
        units.insert(inner.value("event_id", ""));
        EXPECT_EQ(inner.value("reward", 0.0), 0.125);
    }
    EXPECT_EQ(units, (std::multiset<std::string>{"banner-unit", "inter-unit", "rewarded-unit"}));
}

TEST_F(AdsManagerTest, OnlyTheFirstControllerStartsTheSdk)
{
    AdsManager* first = Start();
    Platform::Ref<AdsManager> second(AdsManager::Create());
    Frames(2);
    // A Ref turns empty once its object is destroyed, which is how the test sees that the second
    // controller removed itself.
    EXPECT_EQ(AdsManager::instance.Get(), first);
    EXPECT_FALSE(second);
    Wait(1.05f);
    // One controller subscribed: one load, one schedule.
    EXPECT_EQ(first->retryAttempt, 0);
    EXPECT_TRUE(first->isInterstitialLoaded);
}

} // namespace
