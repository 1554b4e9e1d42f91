/*
 * Drives the simulated advert SDK on a headless engine and checks which events it raises, in which
 * order and after how long. The fixture's Build makes an SDK from short test settings and hooks
 * listeners that write lines into a shared log; a test then loads, waits, shows and perhaps closes
 * an advert, and compares the log with the lines it expects. Tests move time on through the
 * driver, so an advert counts as loaded only after a wait longer than the load time. Only the
 * start-up test calls InitializeSdk; loading and showing work here without it.
 */
#include "platform/services/TestAdSdk.h"
#include "platform/EngineTestSupport.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Platform::AdErrorInfo;
using Platform::AdInfo;
using Platform::AdSdk;
using Platform::GameObject;
using Platform::TestAdSdk;
using ::testing::ElementsAre;

namespace
{

constexpr const char* UNIT = "unit";

// The waits in the tests sit close around these delays: 0.4 s and 0.6 s around the start-up, 1.1 s
// past a load, 2 s and 5.2 s around the countdown. Changing a value here means changing those
// waits, or the expected "DE" and "0.25".
Platform::AppSettings::AdsTest QuickAds()
{
    Platform::AppSettings::AdsTest settings;
    settings.initSeconds = 0.5;
    settings.loadSeconds = 1;
    settings.adSeconds = 5;
    settings.revenue = 0.25;
    settings.country = "DE";
    return settings;
}

class TestAdSdkTest : public EngineTest
{
protected:
    // Can be called again within a test: the old SDK is replaced but the log keeps its lines, so
    // the looping tests clear it after Build.
    void Build(Platform::AppSettings::AdsTest settings = QuickAds())
    {
        sdk = std::make_unique<TestAdSdk>(settings);
        // Makes a listener that takes arguments of any number and type, so one helper fits events
        // of different signatures. The text is captured by value because it has to outlive the
        // call to note.
        auto note = [this](const std::string& what) { return [this, what](auto&&...) { events.push_back(what); }; };
        sdk->Interstitial.OnAdLoadedEvent.AddListener(note("inter loaded"));
        sdk->Interstitial.OnAdLoadFailedEvent.AddListener(note("inter load failed"));
        sdk->Interstitial.OnAdDisplayedEvent.AddListener(note("inter displayed"));
        sdk->Interstitial.OnAdDisplayFailedEvent.AddListener(note("inter display failed"));
        sdk->Interstitial.OnAdHiddenEvent.AddListener(note("inter hidden"));
        sdk->Interstitial.OnAdRevenuePaidEvent.AddListener(
            [this](const std::string&, const AdInfo& info)
            { events.push_back("inter paid " + info.AdUnitIdentifier); });
        sdk->Rewarded.OnAdLoadedEvent.AddListener(note("rewarded loaded"));
        sdk->Rewarded.OnAdDisplayedEvent.AddListener(note("rewarded displayed"));
        sdk->Rewarded.OnAdRevenuePaidEvent.AddListener(note("rewarded paid"));
        sdk->Rewarded.OnAdReceivedRewardEvent.AddListener(note("reward"));
        sdk->Rewarded.OnAdHiddenEvent.AddListener(note("rewarded hidden"));
        sdk->Banner.OnAdLoadedEvent.AddListener(note("banner loaded"));
        // to_string writes six decimals, 0.250000, and the first four characters leave 0.25 for
        // the log.
        sdk->Banner.OnAdRevenuePaidEvent.AddListener(
            [this](const std::string&, const AdInfo& info)
            { events.push_back("banner paid " + std::to_string(info.Revenue).substr(0, 4)); });
    }
    void TearDown() override
    {
        // The SDK goes first, while the engine is still up and the log its listeners write to
        // still exists.
        sdk.reset();
        EngineTest::TearDown();
    }

    Platform::HeadlessDriver driver{1080, 1920};
    std::unique_ptr<TestAdSdk> sdk;
    std::vector<std::string> events;
};

TEST_F(TestAdSdkTest, StartsAfterItsDelayWithTheCountryOfTheSettings)
{
    Build();
    std::string country;
    sdk->OnSdkInitializedEvent.AddListener([&](const Platform::AdSdkConfiguration& c) { country = c.CountryCode; });
    sdk->InitializeSdk();
    driver.Wait(0.4f);
    EXPECT_FALSE(sdk->IsInitialized());
    driver.Wait(0.2f);
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(country, "DE");
}

TEST_F(TestAdSdkTest, BannerStripShowsOnceLoadedAndPaysOncePerLoad)
{
    Build();
    sdk->CreateBanner(UNIT, Platform::BannerPosition::BottomCenter);
    // Asked for before the load is done, so the request has to be kept and the strip must appear
    // by itself once the advert arrives.
    sdk->ShowBanner(UNIT);
    EXPECT_FALSE(sdk->IsBannerShown(UNIT));
    driver.Wait(1.1f);
    ASSERT_TRUE(sdk->IsBannerShown(UNIT));
    GameObject* banner = GameObject::Find("TestBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->FindChild("Content")->FindChild("Label")->GetComponent<Platform::Text>()->GetText(),
              "Test advert");
    // Corner 0 is a lower one, so a y of 0 puts the strip on the bottom edge of the screen.
    EXPECT_FLOAT_EQ(banner->Transform().GetWorldCorners()[0].y, 0);

    sdk->HideBanner(UNIT);
    EXPECT_FALSE(sdk->IsBannerShown(UNIT));
    // Showing a hidden strip again is no new load, so the log must still hold one load and one
    // payment.
    sdk->ShowBanner(UNIT);
    EXPECT_THAT(events, ElementsAre("banner loaded", "banner paid 0.25"));
}

TEST_F(TestAdSdkTest, FillAndDisplayFailuresRaiseTheirEvents)
{
    struct Case
    {
        double FillRate;
        double DisplayFailureRate;
        std::vector<std::string> Events;
    };
    // Rates of 0 and 1 make the outcome certain. Without a fill the later show fails too; with a
    // fill and a display failure the load succeeds and the show fails; an advert pays only when it
    // is displayed.
    const std::vector<Case> cases{
        {0, 0, {"inter load failed", "inter display failed"}},
        {1, 1, {"inter loaded", "inter display failed"}},
        {1, 0, {"inter loaded", "inter displayed", "inter paid unit"}},
    };
    for (const Case& c : cases)
    {
        auto settings = QuickAds();
        settings.fillRate = c.FillRate;
        settings.displayFailureRate = c.DisplayFailureRate;
        Build(settings);
        events.clear();
        sdk->LoadInterstitial(UNIT);
        driver.Wait(1.1f);
        sdk->ShowInterstitial(UNIT);
        EXPECT_EQ(events, c.Events) << c.FillRate << " " << c.DisplayFailureRate;
        // A show uses the loaded advert up, whether it was displayed or failed.
        EXPECT_FALSE(sdk->IsInterstitialReady(UNIT));
        sdk->CloseAd();
    }
}

TEST_F(TestAdSdkTest, RewardComesOnlyWhenTheCountdownEndsBeforeTheClose)
{
    // The countdown lasts 5 s: a close after 2 s comes too early for the reward, a close after 5.2
    // s does not.
    for (const float closeAfter : {2.0f, 5.2f})
    {
        Build();
        events.clear();
        sdk->LoadRewardedAd(UNIT);
        driver.Wait(1.1f);
        ASSERT_TRUE(sdk->IsRewardedAdReady(UNIT));
        sdk->ShowRewardedAd(UNIT, {}, "custom");
        EXPECT_EQ(sdk->Showing(), AdSdk::FullScreenAd::Rewarded);
        EXPECT_EQ(sdk->LastCustomData(), "custom");
        driver.Wait(closeAfter);
        ASSERT_TRUE(driver.Tap("TestAdScreen/TestAdClose"));
        EXPECT_EQ(sdk->Showing(), AdSdk::FullScreenAd::None);
        // Showing() changes at once with the tap, but the screen object is expected to be gone
        // only a frame later.
        driver.Frames(1);
        EXPECT_EQ(GameObject::Find("TestAdScreen"), nullptr);
        std::vector<std::string> expected{"rewarded loaded", "rewarded displayed", "rewarded paid"};
        // An earned reward comes before the hidden event. The payment belongs to the display, so
        // the early close has it as well.
        if (closeAfter > 5)
        {
            expected.push_back("reward");
        }
        expected.push_back("rewarded hidden");
        EXPECT_EQ(events, expected) << closeAfter;
    }
}

TEST_F(TestAdSdkTest, FullScreenAdvertStaysAboveTheGameAcrossASceneLoad)
{
    Platform::SceneManager::RegisterScene("Plain",
                                          [](Platform::Scene&) { GameObject::Create("Table")->Transform().Stretch(); });
    Platform::SceneManager::LoadScene("Plain");
    Build();
    sdk->LoadInterstitial(UNIT);
    driver.Wait(1.1f);
    sdk->ShowInterstitial(UNIT);
    // Loaded while the advert is up: its screen must outlive the change of scene and stay in front
    // of the new table.
    Platform::SceneManager::LoadScene("Plain");
    driver.Frames(2);
    GameObject* screen = GameObject::Find("TestAdScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->FindChild("Label")->GetComponent<Platform::Text>()->GetText(), "Test advert");
    // A tap on the table lands on the advert, not on the game.
    EXPECT_EQ(Platform::EventSystem::Raycast({540, 960}), screen);
    ASSERT_TRUE(driver.Tap("TestAdClose"));
    EXPECT_THAT(events, ElementsAre("inter loaded", "inter displayed", "inter paid unit", "inter hidden"));
}

} // namespace
