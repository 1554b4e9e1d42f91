/*
 * Stands in for the remote configuration service in tests, with values, fetch result and status
 * set through public members. Calls that take a callback queue it on the main thread, so it runs
 * after the call has returned, as with a real service. Defaults and activations are recorded for
 * the test to check.
 */
#pragma once

#include "platform/core/MainThreadQueue.h"
#include "platform/services/RemoteConfig.h"

#include <map>
#include <optional>
#include <string>

// Remote configuration whose values the test sets, and whose fetch ends as the test says, on the next frame.
class FixedRemoteConfig : public Platform::RemoteConfig
{
public:
    std::map<std::string, std::string> Values;
    Platform::TaskStatus FetchOutcome = Platform::TaskStatus::Completed;
    // Info() gives this back once a fetch has ended; until then it returns a default ConfigInfo.
    Platform::ConfigInfo FetchInfo{Platform::LastFetchStatus::Success};
    int Activations = 0;

    void SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults,
                          std::function<void(Platform::TaskStatus)> onDone) override
    {
        // The defaults are stored at once and just the answer waits. GetValue does not fall back
        // on them.
        Defaults = std::move(defaults);
        Platform::MainThreadQueue::Post([onDone] { onDone(Platform::TaskStatus::Completed); });
    }
    void FetchAsync(double, std::function<void(Platform::TaskStatus)> onDone) override
    {
        // The outcome is read when the queued call runs, not when the fetch is asked for. The call
        // holds this, so the object must still exist then.
        Platform::MainThreadQueue::Post(
            [this, onDone]
            {
                _info = FetchInfo;
                onDone(FetchOutcome);
            });
    }
    void ActivateAsync(std::function<void(Platform::TaskStatus, bool)> onDone) override
    {
        Platform::MainThreadQueue::Post(
            [this, onDone]
            {
                ++Activations;
                onDone(Platform::TaskStatus::Completed, true);
            });
    }
    void CancelFetch() override {}
    std::string GetValue(const std::string& key) const override
    {
        auto it = Values.find(key);
        // An absent key reads as an empty string; HasValue tells it from a key set to empty.
        return it == Values.end() ? std::string() : it->second;
    }
    bool HasValue(const std::string& key) const override { return Values.count(key) > 0; }
    Platform::ConfigInfo Info() const override { return _info; }

    std::map<std::string, nlohmann::json> Defaults;

private:
    Platform::ConfigInfo _info;
};
