/*
 * Feeds JsonRemoteConfig from files and from a local HTTPS server, and checks which values are in
 * force before and after activation. A fetch only brings values in; they replace the old ones when
 * ActivateAsync is called, and both steps report through callbacks that need frames to run.
 * Activated values are kept in PlayerPrefs, which is how a later config object starts with them.
 * The fixture therefore opens a store in a temporary folder for each test.
 */
#include "platform/services/JsonRemoteConfig.h"
#include "platform/EngineTestSupport.h"
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/HttpsTestServer.h"
#include "support/PumpFrames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

using Platform::JsonRemoteConfig;
using Platform::TaskStatus;
using TestSupport::HttpsTestServer;
using TestSupport::PumpUntil;

namespace
{

class JsonRemoteConfigTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The engine is set up before the store is opened, and TearDown goes the other way round.
        // A new folder for each test keeps the values activated in one from showing up in the
        // next.
        EngineTest::SetUp();
        Platform::PlayerPrefs::Open(folder / "prefs.db");
    }
    void TearDown() override
    {
        Platform::PlayerPrefs::Close();
        EngineTest::TearDown();
    }

    std::filesystem::path WriteSource(const std::string& text)
    {
        const auto file = folder / "remote.json";
        // Writing again replaces the former text, since the path is the same each time.
        std::ofstream(file) << text;
        return file;
    }

    // Fetches, activates when the fetch completed, and gives the fetch's status.
    std::optional<TaskStatus> FetchAndActivate(JsonRemoteConfig& config, double cacheSeconds = 0)
    {
        std::optional<TaskStatus> status;
        bool activated = false;
        config.FetchAsync(cacheSeconds,
                          [&](TaskStatus fetched)
                          {
                              status = fetched;
                              // A fetch that failed or was cancelled has nothing to activate. The
                              // flag is set all the same, because the pump below waits for it and
                              // not for the status.
                              if (fetched != TaskStatus::Completed)
                              {
                                  activated = true;
                                  return;
                              }
                              config.ActivateAsync([&](TaskStatus, bool) { activated = true; });
                          });
        EXPECT_FALSE(status.has_value()); // never inside the call
        EXPECT_TRUE(PumpUntil([&] { return activated; }));
        return status;
    }

    TempFolder folder;
    Platform::CurlHttpClient http{TestSupport::TestKeys::Get().TrustedCert.string()};
};

TEST_F(JsonRemoteConfigTest, FileValuesReadAsTextAfterActivationAndDefaultsBefore)
{
    JsonRemoteConfig config(http, WriteSource(R"({"ad_setup": {"Inter interval": 45}, "name": "remote", "n": 3})"));
    bool defaultsSet = false;
    // Defaults are also set asynchronously: the callback comes with the next frame. The boolean
    // default is later read as the text "false".
    config.SetDefaultsAsync({{"name", "default"}, {"flag", false}}, [&](TaskStatus) { defaultsSet = true; });
    EXPECT_FALSE(defaultsSet);
    Frames(1);
    EXPECT_TRUE(defaultsSet);
    EXPECT_EQ(config.GetValue("name"), "default");
    EXPECT_EQ(config.GetValue("flag"), "false");
    // The file already holds this key, but nothing has been fetched yet and no default names it.
    EXPECT_FALSE(config.HasValue("ad_setup"));

    EXPECT_EQ(FetchAndActivate(config), TaskStatus::Completed);
    EXPECT_EQ(config.Info().Status, Platform::LastFetchStatus::Success);
    EXPECT_EQ(config.GetValue("name"), "remote");
    EXPECT_EQ(config.GetValue("n"), "3");
    // A nested object comes back as compact JSON text, so the space after the colon in the file is
    // gone.
    EXPECT_EQ(config.GetValue("ad_setup"), R"({"Inter interval":45})");
    EXPECT_EQ(config.GetValue("flag"), "false");
    EXPECT_EQ(config.GetValue("missing"), "");
}

TEST_F(JsonRemoteConfigTest, SourcesThatFailLeaveTheLastValuesInForce)
{
    HttpsTestServer server;
    server.Answer(
        [](const HttpsTestServer::Received& request) {
            // Both paths send the same array and differ in status alone: 429 is what turns the
            // reason from Error into Throttled.
            return HttpsTestServer::Reply{request.Path == "/busy" ? 429 : 200, "[1, 2]"};
        });
    struct Case
    {
        std::string Source;
        Platform::FetchFailureReason Reason;
    };
    const std::vector<Case> cases{
        {(folder / "absent.json").string(), Platform::FetchFailureReason::Error},
        {WriteSource("not json").string(), Platform::FetchFailureReason::Error},
        {server.Url("/list"), Platform::FetchFailureReason::Error}, // JSON, but not an object
        {server.Url("/busy"), Platform::FetchFailureReason::Throttled},
    };
    // Stored before the configs are made, as if an earlier run had activated it. Each case builds
    // a new config, which must still give "last" after its fetch has failed.
    Platform::PlayerPrefs::SetString(JsonRemoteConfig::VALUES_KEY, R"({"name": "last"})");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Source);
        JsonRemoteConfig config(http, c.Source);
        EXPECT_EQ(FetchAndActivate(config), TaskStatus::Faulted);
        EXPECT_EQ(config.Info().Status, Platform::LastFetchStatus::Failure);
        EXPECT_EQ(config.Info().FailureReason, c.Reason);
        EXPECT_EQ(config.GetValue("name"), "last");
    }
}

TEST_F(JsonRemoteConfigTest, HttpsSourceIsFetchedAndKeptForAnOfflineStart)
{
    HttpsTestServer server;
    server.Answer(
        [](const HttpsTestServer::Received&) {
            // Here the value is a string that happens to hold JSON, not an object. It is passed on
            // as it stands, so the space after the colon survives, unlike in a nested object.
            return HttpsTestServer::Reply{200, R"({"ad_setup": "{\"Inter interval\": 30}"})"};
        });
    {
        JsonRemoteConfig config(http, server.Url("/config"));
        EXPECT_EQ(FetchAndActivate(config), TaskStatus::Completed);
        EXPECT_EQ(config.GetValue("ad_setup"), R"({"Inter interval": 30})");
        // A fresh cache answers without asking the server again.
        EXPECT_EQ(FetchAndActivate(config, 3600), TaskStatus::Completed);
        // Still one request after two fetches: the second allowed a cache age of 3600 seconds,
        // while the first, with 0, had to ask.
        EXPECT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0].Method, "GET");
    }
    // The next start has no network: the fetch fails and the values activated last time are in force.
    JsonRemoteConfig offline(http, "https://127.0.0.1:1/config");
    EXPECT_EQ(offline.GetValue("ad_setup"), R"({"Inter interval": 30})");
    EXPECT_EQ(FetchAndActivate(offline), TaskStatus::Faulted);
    EXPECT_EQ(offline.GetValue("ad_setup"), R"({"Inter interval": 30})");
}

TEST_F(JsonRemoteConfigTest, CancelledFetchEndsCanceledAndItsAnswerIsIgnored)
{
    HttpsTestServer server;
    server.Answer([](const HttpsTestServer::Received&) { return HttpsTestServer::Reply{200, R"({"name": "x"})"}; });
    JsonRemoteConfig config(http, server.Url());
    std::optional<TaskStatus> status;
    config.FetchAsync(0, [&](TaskStatus fetched) { status = fetched; });
    config.CancelFetch();
    // Waits for the transfer to end as well as for the status, so that a late answer has had its
    // chance to do harm before the values are checked.
    ASSERT_TRUE(PumpUntil([&] { return status.has_value() && http.InFlight() == 0; }));
    EXPECT_EQ(status, TaskStatus::Canceled);
    // Starts as true so that the check below passes only if the callback ran and reported that
    // there was nothing to activate.
    bool activated = true;
    config.ActivateAsync([&](TaskStatus, bool any) { activated = any; });
    Frames(1);
    EXPECT_FALSE(activated);
    EXPECT_EQ(config.GetValue("name"), "");
}

TEST_F(JsonRemoteConfigTest, TheShippedDefaultSourceHasAnAdSetupObject)
{
    // The data path is shared by the whole process, so the old one is kept and put back once the
    // fetch is over, before the checks.
    const std::filesystem::path assets = Platform::Application::DataPath();
    Platform::Application::SetDataPath(SOLITAIRE_SOURCE_DIR "/assets");
    JsonRemoteConfig config(http, "");
    EXPECT_EQ(FetchAndActivate(config), TaskStatus::Completed);
    Platform::Application::SetDataPath(assets);
    // With exceptions switched off, text that is not JSON gives a discarded value, which is not an
    // object, and so fails the check below.
    const auto setup = nlohmann::json::parse(config.GetValue("ad_setup"), nullptr, false);
    EXPECT_TRUE(setup.is_object());
    EXPECT_GT(setup.value("Inter interval", 0.0), 0.0);
}

} // namespace
