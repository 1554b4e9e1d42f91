// The remote-configuration document, fetched from a file as the splash fetches it, activated, kept in the store and
// read back at the next start; then its "ad_setup" read as the adverts read it. Any text gives values or a refusal.

#include "FuzzSupport.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/HttpClient.h"
#include "platform/services/JsonRemoteConfig.h"
#include "services/AdsConfiguration.h"

#include <cmath>
#include <fstream>
#include <string>

namespace
{

// No request ever leaves: the document comes from a file.
class NoHttp : public Platform::HttpClient
{
public:
    void Send(Platform::HttpRequest, Completion onDone) override
    {
        Platform::HttpResponse refused;
        refused.Error = "no network in the fuzz run";
        Platform::MainThreadQueue::Post([onDone, refused] { onDone(refused); });
    }
    int InFlight() const override { return 0; }
    int Transferring() const override { return 0; }
    std::vector<Platform::HttpRequestRecord> TakeRecentRequests() override { return {}; }
    void Shutdown() override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NoHttp http;
    const std::filesystem::path source = FuzzSupport::Folder() / "remote_config.json";
    {
        std::ofstream out(source, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Platform::PlayerPrefs::DeleteKey(Platform::JsonRemoteConfig::VALUES_KEY);
    {
        Platform::JsonRemoteConfig config(http, source.string());
        config.FetchAsync(0, nullptr);
        Platform::MainThreadQueue::Drain();
        config.ActivateAsync(nullptr);
        Platform::MainThreadQueue::Drain();
        config.GetValue("ad_setup");
    }
    // The next start reads what was activated from the store.
    Platform::JsonRemoteConfig again(http, source.string());
    if (const auto setup = AdsConfiguration::FromJson(again.GetValue("ad_setup")))
    {
        FUZZ_REQUIRE(!std::isnan(setup->interstitialDelayDuration));
    }
    again.HasValue("Inter interval");
    FuzzSupport::ForgetProblems();
    return 0;
}
