/*
 * Puts the process-wide network state, settings and services into a known condition before a test
 * and resets them afterwards. SetUp builds a settings document; ApplySettings writes it to disk,
 * loads it back and makes the HTTP client and advert SDK from what was loaded. A test that edits
 * `settings` must therefore call ApplySettings again before the change counts. OpenInner and
 * SealForClient play the server's half of the encrypted exchange, using the keys whose public
 * parts the settings name.
 */
#pragma once

#include "platform/EngineTestSupport.h"
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/services/Crypto.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/Services.h"
#include "platform/services/TestAdSdk.h"
#include "platform/storage/AppSettings.h"
#include "support/HttpsTestServer.h"
#include "support/PrefsScope.h"
#include "support/PumpFrames.h"
#include "support/ReportingSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>

// The app-wide services on an empty engine, with a settings file pointing the reports at a local HTTPS server that
// holds the private keys, the test-mode advert SDK, and a network that is up.
class ServicesTest : public EngineTest
{
protected:
    static constexpr const char* TOKEN = "0f8fad5b-d9cb-469f-a165-70867728950e";

    void SetUp() override
    {
        EngineTest::SetUp();
        // The override outlives the fixture unless it is taken back, which TearDown does by
        // passing nullopt.
        Platform::Application::SetInternetReachabilityOverride(
            Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        settings = DefaultSettings();
        ApplySettings();
    }
    void TearDown() override
    {
        // The engine goes down while the services are still installed; they are shut down only
        // after it.
        EngineTest::TearDown();
        Platform::Services::Shutdown();
        Platform::Application::SetInternetReachabilityOverride(std::nullopt);
        // The fixture never creates none.json, so the result of this load is not asserted as it is
        // in ApplySettings.
        Platform::AppSettings::Load(folder / "none.json");
    }

    nlohmann::json DefaultSettings() const
    {
        const auto& keys = TestSupport::TestKeys::Get();
        // Each temporary stream closes at the end of its statement, so both key files are complete
        // before the settings that name them are loaded.
        std::ofstream(folder / "client.pem") << keys.ClientPublicPem;
        std::ofstream(folder / "server.pem") << keys.ServerPublicPem;
        return {{"reporting",
                 {{"apiBaseUrl", server.Url("/api/")},
                  {"adsInfoUrl", server.Url("/adsinfo")},
                  {"apiToken", TOKEN},
                  {"clientPublicKey", "@client.pem"},
                  {"serverPublicKey", "@server.pem"},
                  {"caFile", keys.TrustedCert.string()}}},
                {"companion", {{"userId", "U-1"}, {"refCode", "REF"}}},
                {"ads",
                 {{"bannerUnitId", "banner-unit"},
                  {"interstitialUnitId", "inter-unit"},
                  {"rewardedUnitId", "rewarded-unit"},
                  {"test", {{"initSeconds", 0.5}, {"loadSeconds", 1}, {"country", "DE"}, {"revenue", 0.125}}}}}};
    }

    // Writes `settings` and makes the services anew from it.
    void ApplySettings()
    {
        std::ofstream(folder / "settings.json") << settings.dump();
        // A failed load returns here, before the services are touched, and leaves `sdk` as it was.
        ASSERT_TRUE(Platform::AppSettings::Load(folder / "settings.json"));
        Platform::Services::Shutdown();
        Platform::Services::SetHttp(
            std::make_unique<Platform::CurlHttpClient>(Platform::AppSettings::Current().reporting.caFile));
        auto ads = std::make_unique<Platform::TestAdSdk>(Platform::AppSettings::Current().ads.test);
        // Taken before the move, which empties `ads`. Each ApplySettings call makes a new SDK, so
        // a test must read `sdk` afresh afterwards.
        sdk = ads.get();
        Platform::Services::SetAds(std::move(ads));
    }

    // The inner body a report carried, opened as the server does; "" when it does not open.
    static std::string OpenInner(const TestSupport::HttpsTestServer::Received& request)
    {
        return TestSupport::OpenReport(request.Body);
    }

    static std::string SealForClient(const std::string& text)
    {
        return Platform::Crypto::Base64Encode(
            TestSupport::TestKeys::SealAnswer(text, TestSupport::TestKeys::Get().ServerPrivatePem));
    }

    TempFolder folder;
    TableTestSupport::PrefsScope prefs;
    TestSupport::HttpsTestServer server;
    nlohmann::json settings;
    // Not owned: the SDK itself is handed to Services.
    Platform::TestAdSdk* sdk = nullptr;
};
