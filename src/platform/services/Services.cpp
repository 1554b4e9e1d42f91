/*
 * Keeps one instance of each service in a static state and makes it on first use from the settings
 * of that moment, unless a Set call has put another in its place. The request counters and
 * AdsIfMade look without making anything. Shutdown destroys them all, and a later accessor call
 * would make a fresh one.
 */
#include "platform/services/Services.h"

#include "platform/services/AdSdk.h"
#include "platform/services/CompanionBridge.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/DesktopCompanionBridge.h"
#include "platform/services/HttpClient.h"
#include "platform/services/JsonRemoteConfig.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/TestAdSdk.h"
#include "platform/storage/AppSettings.h"

namespace Platform
{

namespace
{

struct ServicesState
{
    // Declared first and so destroyed last: the default Config holds a reference to this client.
    std::unique_ptr<HttpClient> Http;
    std::unique_ptr<CompanionBridge> Companion;
    std::unique_ptr<AdSdk> Ads;
    std::unique_ptr<RemoteConfig> Config;
};

ServicesState& State()
{
    static ServicesState state;
    return state;
}

} // namespace

HttpClient& Services::Http()
{
    auto& http = State().Http;
    if (!http)
    {
        http = std::make_unique<CurlHttpClient>(AppSettings::ResolvePath(AppSettings::Current().reporting.caFile));
    }
    return *http;
}

CompanionBridge& Services::Companion()
{
    auto& companion = State().Companion;
    if (!companion)
    {
        companion = std::make_unique<DesktopCompanionBridge>();
    }
    return *companion;
}

AdSdk& Services::Ads()
{
    auto& ads = State().Ads;
    if (!ads)
    {
        ads = std::make_unique<TestAdSdk>(AppSettings::Current().ads.test);
    }
    return *ads;
}

RemoteConfig& Services::Config()
{
    auto& config = State().Config;
    if (!config)
    {
        // Http() makes the client too when there is none yet; the configuration keeps a reference
        // to it.
        config = std::make_unique<JsonRemoteConfig>(
            Http(), AppSettings::ResolvePath(AppSettings::Current().remoteConfig.source));
    }
    return *config;
}

void Services::SetHttp(std::unique_ptr<HttpClient> http)
{
    // The old client is stopped while the configuration still exists, and only then are both
    // released. References handed out earlier by Http() and Config() dangle afterwards.
    if (State().Http)
    {
        State().Http->Shutdown();
    }
    State().Config.reset(); // it reads through the client being replaced
    State().Http = std::move(http);
}

void Services::SetCompanion(std::unique_ptr<CompanionBridge> companion)
{
    State().Companion = std::move(companion);
}

void Services::SetAds(std::unique_ptr<AdSdk> ads)
{
    State().Ads = std::move(ads);
}

void Services::SetConfig(std::unique_ptr<RemoteConfig> config)
{
    State().Config = std::move(config);
}

AdSdk* Services::AdsIfMade()
{
    return State().Ads.get();
}

int Services::RequestsInFlight()
{
    return State().Http ? State().Http->InFlight() : 0;
}

int Services::RequestsTransferring()
{
    return State().Http ? State().Http->Transferring() : 0;
}

std::vector<HttpRequestRecord> Services::TakeRecentRequests()
{
    return State().Http ? State().Http->TakeRecentRequests() : std::vector<HttpRequestRecord>{};
}

void Services::Shutdown()
{
    ServicesState& s = State();
    if (s.Http)
    {
        // Stopping first abandons the pending completions, so none of them runs while the objects
        // they refer to go away.
        s.Http->Shutdown();
    }
    // The configuration reads through the HTTP client: it goes first.
    s.Config.reset();
    s.Ads.reset();
    s.Companion.reset();
    s.Http.reset();
}

} // namespace Platform
