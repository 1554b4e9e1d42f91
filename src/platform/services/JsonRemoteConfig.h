#pragma once

#include "platform/services/RemoteConfig.h"

#include <filesystem>
#include <memory>

namespace Platform
{

class HttpClient;

// Remote configuration from one JSON object of key → value, read from an https address (through HttpClient) or a
// file. Activated values are kept in the preferences store, so a start without network uses the last ones.
// A value that is an object or an array reads as its JSON text; a string reads as itself.
class JsonRemoteConfig : public RemoteConfig
{
public:
    static constexpr const char* VALUES_KEY = "RemoteConfigValues";        // the active values, a JSON object
    static constexpr const char* FETCH_TIME_KEY = "RemoteConfigFetchTime"; // seconds since 1970 of the last fetch
    static constexpr std::uintmax_t MAX_SOURCE_BYTES = std::uintmax_t{1024} * 1024;
    static constexpr int THROTTLE_SECONDS = 60; // what a server that answers 429 gets left alone for

    // `source`: "https://…", a file path, or empty for the default source shipped with the game.
    JsonRemoteConfig(HttpClient& http, std::string source);
    ~JsonRemoteConfig() override;

    void SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults,
                          std::function<void(TaskStatus)> onDone) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> onDone) override;
    void ActivateAsync(std::function<void(TaskStatus, bool activated)> onDone) override;
    void CancelFetch() override;

    std::string GetValue(const std::string& key) const override;
    bool HasValue(const std::string& key) const override;
    ConfigInfo Info() const override { return _info; }

    static std::filesystem::path DefaultSource(); // remote_config.json in the assets

private:
    void FetchFromFile(const std::filesystem::path& file, unsigned long fetch);
    void FetchFromAddress(unsigned long fetch);
    // Ends fetch number `fetch` on the main thread, unless it was cancelled or a newer one started.
    void Finish(unsigned long fetch, long httpStatus, const std::string* body, const std::string& problem);
    void Later(std::function<void()> action);
    void LoadStored();
    const nlohmann::json* Find(const std::string& key) const;

    HttpClient& _http;
    std::string _source;
    std::map<std::string, nlohmann::json> _defaults;
    nlohmann::json _fetched; // null until a fetch succeeded, then the fetched object
    nlohmann::json _active = nlohmann::json::object();
    ConfigInfo _info;
    unsigned long _fetch = 0;
    bool _fetching = false;
    std::function<void(TaskStatus)> _onFetched;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Platform
