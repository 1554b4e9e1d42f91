#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/services/RemoteConfig.h"
#include "services/AdsConfiguration.h"

#include <functional>
#include <optional>
#include <string>

// Reads the remote configuration the app needs: the "ad_setup" value, anew on every call. Also runs the start-up
// sequence of the remote values for the splash: defaults, fetch, activation, with their log lines. App-wide: the
// first one created wins and lives across scene loads.
class ConfigurationManager : public Platform::Component
{
public:
    static constexpr const char* OBJECT_NAME = "ConfigurationManager";
    static constexpr const char* AD_SETUP_KEY = "ad_setup";

    static Platform::Ref<ConfigurationManager> instance;

    static ConfigurationManager* Create();
    void Awake() override;

    // --- Reading ("ad_setup" absent, empty or not a JSON object: 0 and false)
    float adsInterstitialDelayDuration() const;
    bool adsIsInterstitialLevelStartEnabled() const;

    // --- The splash's sequence; every continuation runs on the main thread
    // Registers the four test defaults, logs "Set defaults", then `onDone`.
    void SetDefaultsParamteres(std::function<void()> onDone);
    // Logs "Fetching data...", fetches with a cache expiration of zero, then FetchComplete; `onFetched` runs
    // between its two steps, where the splash schedules its way on.
    void FetchDataAsync(std::function<void(Platform::TaskStatus)> onFetched);
    void FetchComplete(Platform::TaskStatus status, const std::function<void(Platform::TaskStatus)>& onFetched);

private:
    std::string adsConfiguration() const; // the "ad_setup" text with the two member names replaced
    std::optional<AdsConfiguration> Parsed() const;
    void RejectOnce(const std::string& text, const char* message) const;

    mutable std::string _rejectedText; // the last unreadable "ad_setup", logged once
    mutable bool _rejected = false;
};
