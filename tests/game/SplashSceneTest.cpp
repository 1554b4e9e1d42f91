/*
 * Plays the app's start from the splash scene to Home and checks when the fade begins and that
 * Home loads only once. Each case sets the network, the fetch result and the advert timing; Start
 * installs these as services before it loads the scene, and RunToTheFade then advances frame by
 * frame. The end of the fetch, the first interstitial and the fade are all stamped with the same
 * game clock, so the test compares their differences instead of fixed times.
 */
#include "GameSceneFixture.h"

#include "game/SplashScene.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/services/TestAdSdk.h"
#include "platform/storage/AppSettings.h"
#include "platform/ui/Input.h"
#include "presentation/Transition.h"
#include "services/AdsManager.h"
#include "services/FixedRemoteConfig.h"
#include "support/CaseName.h"

#include <optional>
#include <ostream>

using Kerrowan::Controller::SplashScene;
using Kerrowan::Controller::Transition;
using Platform::LastFetchStatus;
using Platform::TaskStatus;

namespace
{

// Remote configuration that notes when its fetch ended and how stale a cache it would have taken.
class TimedRemoteConfig : public FixedRemoteConfig
{
public:
    std::optional<float> FetchedAt;
    std::optional<double> CacheExpiration;

    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> onDone) override
    {
        CacheExpiration = cacheExpirationSeconds;
        FixedRemoteConfig::FetchAsync(cacheExpirationSeconds,
                                      [this, onDone](TaskStatus status)
                                      {
                                          // Stamped before the caller's callback runs, so whatever
                                          // that callback sets off cannot come earlier than the
                                          // recorded end of the fetch. A further fetch would
                                          // overwrite the time.
                                          FetchedAt = Platform::Time::GameTime();
                                          onDone(status);
                                      });
    }
};

struct SplashCase
{
    const char* Name;
    bool Online;
    TaskStatus Outcome;
    LastFetchStatus Status;
    double LoadSeconds; // the SDK starts in 0.5 s, then each load takes this long
    double FillRate;
    float HomeAfterFetch; // seconds from the fetch's end to the start of the fade; < 0: at the first interstitial
    // Lets the test framework print a failing case by its name instead of its raw bytes.
    friend void PrintTo(const SplashCase& c, std::ostream* os) { *os << c.Name; }
};

// The app as it starts: the splash scene and the three app-wide services, a test-mode advert SDK and remote values
// that arrive on the next frame; it runs until the fade to Home has started.
class SplashSceneTest : public GameSceneTest, public ::testing::WithParamInterface<SplashCase>
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        Platform::SceneManager::ClearSceneLoadedListeners();
        Platform::AppSettings::Load(_folder / "none.json");
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        // The listener added in Start captures this fixture, so it must be gone before the fixture
        // is destroyed. The services and the network override are global too and would otherwise
        // reach the next test.
        Platform::SceneManager::ClearSceneLoadedListeners();
        Platform::Services::Shutdown();
        Platform::Application::SetInternetReachabilityOverride(std::nullopt);
    }

    void Start(const SplashCase& c)
    {
        Platform::Application::SetInternetReachabilityOverride(
            c.Online ? Platform::NetworkReachability::ReachableViaLocalAreaNetwork
                     : Platform::NetworkReachability::NotReachable);
        Platform::AppSettings::AdsTest ads;
        ads.loadSeconds = c.LoadSeconds;
        ads.fillRate = c.FillRate;
        Platform::Services::SetAds(std::make_unique<Platform::TestAdSdk>(ads));
        auto fixed = std::make_unique<TimedRemoteConfig>();
        // Kept as a plain pointer because ownership moves to the services below; it is usable
        // until TearDown shuts them down.
        config = fixed.get();
        config->Values["ad_setup"] = R"({"Inter interval": 45})";
        config->FetchOutcome = c.Outcome;
        config->FetchInfo = {c.Status, Platform::FetchFailureReason::Error};
        Platform::Services::SetConfig(std::move(fixed));
        // Added before the first load, so it is also called for Splash; the name check keeps that
        // load out of the count.
        Platform::SceneManager::AddSceneLoadedListener(
            [this](Platform::Scene& scene, Platform::LoadSceneMode)
            {
                if (scene.Name() == "Home")
                {
                    ++homeLoads;
                }
            });
        Platform::SceneManager::LoadScene("Splash");
        // Can only be attached once AdsManager's instance exists, here right after the load. No
        // event is missed, since the earliest load among the cases ends 1.5 s after the SDK begins
        // to start. Later interstitials leave the first time unchanged.
        AdsManager::instance->OnInterstitialAdLoadedEvent.AddListener(
            [this]
            {
                if (!interstitialAt)
                {
                    interstitialAt = Platform::Time::GameTime();
                }
            });
    }

    // Frames until the fade to Home starts (or 15 s); returns when it started.
    std::optional<float> RunToTheFade()
    {
        // The transition's canvas is the sign that the fade has begun. The 15 s limit must stay
        // above the longest wait of any case, or that case fails as if the splash had never left.
        while (!Transition::canvasObject && Platform::Time::GameTime() < 15)
        {
            driver->Frames(1);
        }
        if (!Transition::canvasObject)
        {
            return std::nullopt;
        }
        return Platform::Time::GameTime();
    }

    TimedRemoteConfig* config = nullptr;
    std::optional<float> interstitialAt;
    int homeLoads = 0;
};

TEST_P(SplashSceneTest, TheSplashGoesHomeThreeSecondsAfterTheFetchWaitingOnlineForTheFirstInterstitial)
{
    const SplashCase& c = GetParam();
    Start(c);
    const std::optional<float> fadeAt = RunToTheFade();
    ASSERT_TRUE(fadeAt) << "the splash never left";
    ASSERT_TRUE(config->FetchedAt);
    // An empty optional is unequal to 0.0, so this also fails if no fetch was requested.
    EXPECT_EQ(config->CacheExpiration, 0.0) << "the fetch always asks the source";
    EXPECT_EQ(config->Defaults.size(), 4u);
    EXPECT_FALSE(Platform::Input::MultiTouchEnabled());

    const float frame = 1.0f / 60;
    const float sinceFetch = *fadeAt - *config->FetchedAt;
    // Half a frame, about 0.008 s, absorbs rounding of the clock. The upper limits below allow 1.5
    // frames, or 0.025 s, because the splash can react only on a frame: a 3 s delay passes between
    // about 2.992 and 3.025 s.
    EXPECT_GE(sinceFetch, SplashScene::HOME_DELAY - 0.5f * frame) << "never before 3 s after the fetch";
    if (c.HomeAfterFetch < 0)
    {
        // Without this check, a case that expects an interstitial but gets none would read an
        // empty optional.
        ASSERT_TRUE(interstitialAt);
        EXPECT_NEAR(*fadeAt, *interstitialAt, 1.5f * frame) << "right after the first interstitial";
    }
    else
    {
        EXPECT_NEAR(sinceFetch, c.HomeAfterFetch, 1.5f * frame);
    }

    // The first interstitial, or a later one, during the fade or once Home is on screen: no second change.
    AdsManager::instance->OnInterstitialAdLoadedEvent.Invoke();
    // Has to outlast the rest of the fade, since Home must be the active scene on the next line.
    // The second wait gives a wrongly started transition time to show up in the canvas or in the
    // load count.
    driver->Wait(1.2f);
    EXPECT_EQ(Platform::SceneManager::GetActiveScene()->Name(), "Home");
    AdsManager::instance->OnInterstitialAdLoadedEvent.Invoke();
    driver->Wait(1.2f);
    EXPECT_FALSE(Transition::canvasObject);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_TRUE(AdsManager::instance) << "the services outlive the splash";
}

// Online, the later of two moments decides. With 4 s loads the first interstitial comes at 0.5 + 4
// = 4.5 s, after the delay, so the fade follows it. With 1 s loads it comes at 1.5 s and the delay
// decides. With a fill rate of 0 it never comes, and the wait limit is added to the delay. Offline
// there is no such extra wait, whether the fetch faults or completes with a failure.
INSTANTIATE_TEST_SUITE_P(
    Splash, SplashSceneTest,
    ::testing::Values(SplashCase{"online, the first interstitial loads at 4.5 s", true, TaskStatus::Completed,
                                 LastFetchStatus::Success, 4.0, 1.0, -1},
                      SplashCase{"online, an interstitial loaded before the 3 s were over", true, TaskStatus::Completed,
                                 LastFetchStatus::Success, 1.0, 1.0, SplashScene::HOME_DELAY},
                      SplashCase{"offline, the fetch faults", false, TaskStatus::Faulted, LastFetchStatus::Failure, 1.0,
                                 0.0, SplashScene::HOME_DELAY},
                      SplashCase{"offline, the fetch completes with a failure", false, TaskStatus::Completed,
                                 LastFetchStatus::Failure, 1.0, 0.0, SplashScene::HOME_DELAY},
                      SplashCase{"a cancelled fetch goes on too", true, TaskStatus::Canceled, LastFetchStatus::Pending,
                                 1.0, 1.0, SplashScene::HOME_DELAY},
                      SplashCase{"online without a fill the wait ends", true, TaskStatus::Completed,
                                 LastFetchStatus::Success, 1.0, 0.0,
                                 SplashScene::HOME_DELAY + SplashScene::INTERSTITIAL_WAIT_LIMIT}),
    [](const ::testing::TestParamInfo<SplashCase>& info) { return TestSupport::CaseName(info.param.Name); });

} // namespace
