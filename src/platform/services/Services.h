#pragma once

#include "platform/services/HttpClient.h"

#include <memory>
#include <vector>

namespace Platform
{

class AdSdk;
class CompanionBridge;
class RemoteConfig;

// Where the game finds the outside services. Each is made on first use from the settings file (the libcurl client,
// the desktop companion, the test-mode advert SDK, the JSON remote configuration); tests put their own in first.
class Services
{
public:
    static HttpClient& Http();
    static CompanionBridge& Companion();
    static AdSdk& Ads();
    static RemoteConfig& Config();

    static void SetHttp(std::unique_ptr<HttpClient> http); // also drops the configuration made over the old one
    static void SetCompanion(std::unique_ptr<CompanionBridge> companion);
    static void SetAds(std::unique_ptr<AdSdk> ads);
    static void SetConfig(std::unique_ptr<RemoteConfig> config);

    static AdSdk* AdsIfMade(); // the advert SDK when one exists, without making one

    // Requests in flight (sent, completion not run) and still transferring; 0 before the HTTP client was used.
    static int RequestsInFlight();
    static int RequestsTransferring();
    // Requests finished since the last call, then those in flight (automation dump); none before any was sent.
    static std::vector<HttpRequestRecord> TakeRecentRequests();

    // The app's end (or a restart): abandons requests in flight, then drops every service.
    static void Shutdown();
};

} // namespace Platform
