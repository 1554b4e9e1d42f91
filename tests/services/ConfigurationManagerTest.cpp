/*
 * Checks how the ad settings are read from remote configuration, and how defaults, fetch and
 * activation follow one another. The fixture puts a FixedRemoteConfig in place before it creates
 * the manager, so each answer comes from values the test has set. Results are judged by the
 * getters, by the calls the fake recorded and by the log text. The fake answers through the main
 * thread queue, so frames must run before a callback can be expected.
 */
#include "services/ConfigurationManager.h"
#include "services/FixedRemoteConfig.h"
#include "services/ServicesFixture.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace
{

class ConfigurationManagerTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        auto fixed = std::make_unique<FixedRemoteConfig>();
        // Services owns the fake after the move; this pointer remains for changing its values and
        // reading its records.
        config = fixed.get();
        Platform::Services::SetConfig(std::move(fixed));
        manager = ConfigurationManager::Create();
        Frames(1);
    }

    FixedRemoteConfig* config = nullptr;
    ConfigurationManager* manager = nullptr;
};

TEST_F(ConfigurationManagerTest, AdSetupReadsAsIntervalAndFlag)
{
    struct Case
    {
        // Absent and empty are separate cases: both read as 0 and false, but the empty text is
        // logged as a problem and the absent one is not.
        std::optional<std::string> AdSetup;
        float Interval;
        bool Flag;
        bool Logged;
    };
    // The flag and the interval can each come under two member names. Negative and huge intervals
    // fall back to 0 with one logged problem, while 86400 is still accepted.
    const std::vector<Case> cases{
        {R"({"Inter interval": 45})", 45, false, false},
        {R"({"Is inter before level enabled": true, "Inter interval": 90})", 90, true, false},
        {R"({"isInterstitialLevelStartEnabled": true, "interstitialDelayDuration": 12.5})", 12.5f, true, false},
        {R"({"Inter interval": "45"})", 0, false, false}, // a member of the wrong kind keeps its default
        {std::nullopt, 0, false, false},
        {"", 0, false, true},
        {"   ", 0, false, true},
        {"[45]", 0, false, true},
        {"Inter interval: 45", 0, false, true},
        {R"({"Inter interval": -5})", 0, false, true},
        {R"({"Inter interval": 1e300})", 0, false, true},
        {R"({"Inter interval": -1e300})", 0, false, true},
        {R"({"Inter interval": 86400})", 86400, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.AdSetup.value_or("(absent)"));
        // Without this the absent case would still read the text of the case before it.
        config->Values.clear();
        if (c.AdSetup)
        {
            config->Values["ad_setup"] = *c.AdSetup;
        }
        // Takes out problems logged earlier, so that the count below belongs to this case alone.
        Platform::Debug::TakeRecentProblems();
        EXPECT_FLOAT_EQ(manager->adsInterstitialDelayDuration(), c.Interval);
        EXPECT_EQ(manager->adsIsInterstitialLevelStartEnabled(), c.Flag);
        // Read on every scheduling; an unreadable text is said once, not every time.
        EXPECT_EQ(Platform::Debug::TakeRecentProblems().size(), c.Logged ? 1u : 0u);
    }
}

TEST_F(ConfigurationManagerTest, TheStartUpSequenceSetsDefaultsFetchesActivatesAndSaysSo)
{
    TestSupport::LogCapture log;
    config->Values["ad_setup"] = R"({"Inter interval": 45})";
    std::optional<Platform::TaskStatus> fetched;
    // The fetch starts inside the callback of the defaults, so it cannot begin before they are
    // set.
    manager->SetDefaultsParamteres([&] { manager->FetchDataAsync([&](Platform::TaskStatus s) { fetched = s; }); });
    // Three answers are queued one after another, for defaults, fetch and activation, and the
    // frames leave room for all of them.
    Frames(4);
    EXPECT_EQ(fetched, Platform::TaskStatus::Completed);
    EXPECT_EQ(config->Activations, 1);
    EXPECT_EQ(config->Defaults.at("config_test_string"), "default local string");
    EXPECT_EQ(config->Defaults.at("config_test_int"), 1);
    EXPECT_EQ(config->Defaults.at("config_test_float"), 1.0);
    EXPECT_EQ(config->Defaults.at("config_test_bool"), false);
    const std::string text = log.Text();
    const std::vector<std::string> lines{"Set defaults", "Fetching data...", "Fetch completed successfully!",
                                         R"(ad_setup: {"Inter interval": 45})",
                                         "Remote data loaded and ready (last fetch time "};
    // Each search starts where the last line was found, which checks the order as well as the
    // presence. Once a line is missing, the position is npos and the lines after it fail too.
    std::size_t at = 0;
    for (const std::string& line : lines)
    {
        at = text.find(line, at);
        EXPECT_NE(at, std::string::npos) << line;
    }
}

TEST_F(ConfigurationManagerTest, FailedAndCancelledFetchesSayWhyAndActivateNothing)
{
    struct Case
    {
        Platform::TaskStatus Outcome;
        Platform::ConfigInfo Info;
        // First follows from how the task ended, Second from the fetch status and failure reason;
        // the two faulted cases share First and differ in Second.
        std::string First;
        std::string Second;
    };
    const std::vector<Case> cases{
        {Platform::TaskStatus::Faulted,
         {Platform::LastFetchStatus::Failure, Platform::FetchFailureReason::Error},
         "Fetch encountered an error.",
         "Fetch failed for unknown reason"},
        {Platform::TaskStatus::Faulted,
         {Platform::LastFetchStatus::Failure, Platform::FetchFailureReason::Throttled},
         "Fetch encountered an error.",
         "Fetch throttled until "},
        {Platform::TaskStatus::Canceled,
         {Platform::LastFetchStatus::Pending},
         "Fetch canceled.",
         "Latest Fetch call still pending."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Second);
        // A capture for each case keeps a message of an earlier case from satisfying this one.
        TestSupport::LogCapture log;
        config->FetchOutcome = c.Outcome;
        config->FetchInfo = c.Info;
        std::optional<Platform::TaskStatus> fetched;
        manager->FetchDataAsync([&](Platform::TaskStatus s) { fetched = s; });
        Frames(2);
        EXPECT_EQ(fetched, c.Outcome);
        const std::string text = log.Text();
        EXPECT_THAT(text, HasSubstr(c.First));
        EXPECT_THAT(text, HasSubstr(c.Second));
        EXPECT_THAT(text, Not(HasSubstr("Remote data loaded")));
    }
    // The count runs over all three cases, so an activation in any of them would show here.
    EXPECT_EQ(config->Activations, 0);
}

} // namespace
