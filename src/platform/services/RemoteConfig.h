#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace Platform
{

// How an asynchronous step ended.
enum class TaskStatus
{
    Completed,
    Faulted,
    Canceled
};

enum class LastFetchStatus
{
    Success,
    Failure,
    Pending
};

enum class FetchFailureReason
{
    Unknown,
    Throttled,
    Error
};

struct ConfigInfo
{
    LastFetchStatus Status = LastFetchStatus::Pending;
    FetchFailureReason FailureReason = FetchFailureReason::Unknown;
    std::chrono::system_clock::time_point ThrottledEndTime{};
    std::chrono::system_clock::time_point FetchTime{}; // of the last successful fetch
};

// Remote configuration: key → value pairs fetched from a source, kept aside until activated. Values read as text:
// the active value, else the default, else "". Every continuation runs on the main thread, never inside the call.
class RemoteConfig
{
public:
    virtual ~RemoteConfig() = default;

    virtual void SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults,
                                  std::function<void(TaskStatus)> onDone) = 0;
    // A cache younger than `cacheExpirationSeconds` answers without asking the source; 0 always asks.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> onDone) = 0;
    // Makes the fetched values the active ones; true when there were fetched values to activate.
    virtual void ActivateAsync(std::function<void(TaskStatus, bool activated)> onDone) = 0;
    virtual void CancelFetch() = 0; // a fetch in flight ends Canceled

    virtual std::string GetValue(const std::string& key) const = 0;
    virtual bool HasValue(const std::string& key) const = 0; // active or default, even when it reads as ""
    virtual ConfigInfo Info() const = 0;
};

} // namespace Platform
