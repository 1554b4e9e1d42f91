/*
 * Fetches one JSON object from an address or a file, holds it in _fetched, and lets GetValue see
 * it only after ActivateAsync has moved it to _active. Both sources end in Finish, which decides
 * between success, throttling and error and calls the caller's callback. Each fetch carries a
 * number, and _fetching tells whether one is open, so a late result can be recognised. Later posts
 * work to the main thread queue and drops it once the object is gone.
 */
#include "platform/services/JsonRemoteConfig.h"

#include "platform/core/Application.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/HttpClient.h"
#include "platform/storage/AssetFile.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include <optional>

namespace Platform
{

namespace
{

constexpr long TOO_MANY_REQUESTS = 429;

bool IsAddress(const std::string& source)
{
    return source.rfind("https://", 0) == 0 || source.rfind("http://", 0) == 0;
}

std::int64_t SecondsSinceEpoch(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

} // namespace

JsonRemoteConfig::JsonRemoteConfig(HttpClient& http, std::string source) : _http(http), _source(std::move(source))
{
    if (_source.rfind("file://", 0) == 0)
    {
        _source = _source.substr(7);
    }
    LoadStored();
}

JsonRemoteConfig::~JsonRemoteConfig()
{
    *_alive = false;
}

std::filesystem::path JsonRemoteConfig::DefaultSource()
{
    return Application::DataPath() / "remote_config.json";
}

// Runs once, from the constructor, so the preferences must be open by then for the stored values
// to count. Every early return leaves _active an empty object, and lookups fall back to the
// defaults.
void JsonRemoteConfig::LoadStored()
{
    if (!PlayerPrefs::IsOpen() || !PlayerPrefs::HasKey(VALUES_KEY))
    {
        return;
    }
    // What a fetch can activate is bounded by the source's size; stored text far past that is not those values.
    if (PlayerPrefs::ValueBytes(VALUES_KEY) > 4 * MAX_SOURCE_BYTES)
    {
        Debug::LogError("REMOTE CONFIG: the stored values are larger than a configuration; starting without them");
        return;
    }
    const nlohmann::json stored = nlohmann::json::parse(PlayerPrefs::GetString(VALUES_KEY), nullptr, false);
    if (stored.is_discarded() || !stored.is_object())
    {
        Debug::LogError("REMOTE CONFIG: the stored values are not a JSON object; starting without them");
        return;
    }
    _active = stored;
    const std::string fetchTime = PlayerPrefs::GetString(FETCH_TIME_KEY);
    char* end = nullptr;
    const long long seconds = std::strtoll(fetchTime.c_str(), &end, 10);
    // The whole text must be a number: "1700000000" is taken, while "" or "17x" leaves FetchTime
    // at zero, which FetchAsync reads as never fetched.
    if (end != fetchTime.c_str() && *end == '\0')
    {
        _info.FetchTime = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    }
}

void JsonRemoteConfig::Later(std::function<void()> action)
{
    // An action may capture this, and the queue can outlive the object; the weak pointer lets the
    // posted call notice that and do nothing.
    std::weak_ptr<bool> alive = _alive;
    MainThreadQueue::Post(
        [alive, action = std::move(action)]
        {
            if (auto token = alive.lock(); token && *token)
            {
                action();
            }
        });
}

void JsonRemoteConfig::SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults,
                                        std::function<void(TaskStatus)> onDone)
{
    _defaults = std::move(defaults);
    Later(
        [onDone = std::move(onDone)]
        {
            if (onDone)
            {
                onDone(TaskStatus::Completed);
            }
        });
}

void JsonRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> onDone)
{
    const unsigned long fetch = ++_fetch;
    _onFetched = std::move(onDone);
    // With an expiration of 3600 and a fetch 600 seconds ago the cache answers; at 4000 seconds,
    // or with an expiration of 0, the source is asked.
    const auto age = std::chrono::system_clock::now() - _info.FetchTime;
    const bool cached = cacheExpirationSeconds > 0 && _info.FetchTime.time_since_epoch().count() != 0 &&
                        age < std::chrono::duration<double>(cacheExpirationSeconds);
    _fetching = true;
    _info.Status = LastFetchStatus::Pending;
    if (cached)
    {
        // No body and no problem text: Finish reports success and leaves the fetched values and
        // FetchTime as they were.
        Later([this, fetch] { Finish(fetch, 0, nullptr, {}); });
        return;
    }
    if (IsAddress(_source))
    {
        FetchFromAddress(fetch);
        return;
    }
    FetchFromFile(_source.empty() ? DefaultSource() : std::filesystem::path(_source), fetch);
}

void JsonRemoteConfig::FetchFromFile(const std::filesystem::path& file, unsigned long fetch)
{
    std::string problem;
    std::optional<std::string> text = AssetFile::ReadAll(file, &problem, MAX_SOURCE_BYTES);
    std::string body = text ? std::move(*text) : std::string();
    if (!text)
    {
        problem = "cannot read the source file: " + problem;
    }
    Later([this, fetch, body = std::move(body), problem = std::move(problem)]
          { Finish(fetch, 200, problem.empty() ? &body : nullptr, problem); });
}

void JsonRemoteConfig::FetchFromAddress(unsigned long fetch)
{
    std::weak_ptr<bool> alive = _alive;
    _http.Get(_source,
              [this, alive, fetch](const HttpResponse& response)
              {
                  // The client already completes on the main thread and outside Get, so Finish is
                  // called directly instead of through Later. The client can outlive this object,
                  // so the flag is checked before this is touched.
                  if (auto token = alive.lock(); !token || !*token)
                  {
                      return;
                  }
                  if (!response.Success)
                  {
                      Finish(fetch, response.Status, nullptr, response.Error);
                      return;
                  }
                  Finish(fetch, response.Status, &response.Text, {});
              });
}

void JsonRemoteConfig::Finish(unsigned long fetch, long httpStatus, const std::string* body, const std::string& problem)
{
    // If fetch 1 is cancelled and fetch 2 started, _fetching is true again, and only the number
    // keeps the late answer of 1 from ending 2.
    if (fetch != _fetch || !_fetching)
    {
        return; // cancelled, or a newer fetch took over
    }
    _fetching = false;
    // Taken out before it is called, so that the callback may start another fetch and store its
    // own callback in _onFetched.
    auto done = std::move(_onFetched);
    _onFetched = nullptr;
    auto fail = [&](FetchFailureReason reason, const std::string& why)
    {
        Debug::LogWarning("REMOTE CONFIG: fetch failed: " + why);
        _info.Status = LastFetchStatus::Failure;
        _info.FailureReason = reason;
        if (reason == FetchFailureReason::Throttled)
        {
            _info.ThrottledEndTime = std::chrono::system_clock::now() + std::chrono::seconds(THROTTLE_SECONDS);
        }
        if (done)
        {
            done(TaskStatus::Faulted);
        }
    };
    // Tested before the problem text, because a 429 is no success and would otherwise be reported
    // as a plain error.
    if (httpStatus == TOO_MANY_REQUESTS)
    {
        fail(FetchFailureReason::Throttled, "the server asks to wait");
        return;
    }
    if (!problem.empty())
    {
        fail(FetchFailureReason::Error, problem);
        return;
    }
    if (body != nullptr)
    {
        nlohmann::json values = nlohmann::json::parse(*body, nullptr, false);
        if (values.is_discarded() || !values.is_object())
        {
            fail(FetchFailureReason::Error, "the source is not a JSON object");
            return;
        }
        _fetched = std::move(values);
        _info.FetchTime = std::chrono::system_clock::now();
    }
    _info.Status = LastFetchStatus::Success;
    _info.FailureReason = FetchFailureReason::Unknown;
    if (done)
    {
        done(TaskStatus::Completed);
    }
}

void JsonRemoteConfig::CancelFetch()
{
    if (!_fetching)
    {
        return;
    }
    // The transfer itself is not stopped; clearing this flag makes Finish ignore its result.
    _fetching = false;
    _info.Status = LastFetchStatus::Failure;
    _info.FailureReason = FetchFailureReason::Unknown;
    auto done = std::move(_onFetched);
    _onFetched = nullptr;
    Later(
        [done = std::move(done)]
        {
            if (done)
            {
                done(TaskStatus::Canceled);
            }
        });
}

void JsonRemoteConfig::ActivateAsync(std::function<void(TaskStatus, bool activated)> onDone)
{
    bool activated = false;
    if (_fetched.is_object())
    {
        activated = true;
        // The new object replaces the old one whole: a key it lacks falls back to its default, not
        // to the former active value.
        _active = std::move(_fetched);
        _fetched = nullptr;
        if (PlayerPrefs::IsOpen())
        {
            PlayerPrefs::SetString(VALUES_KEY, _active.dump());
            PlayerPrefs::SetString(FETCH_TIME_KEY, std::to_string(SecondsSinceEpoch(_info.FetchTime)));
        }
    }
    Later(
        [onDone = std::move(onDone), activated]
        {
            if (onDone)
            {
                onDone(TaskStatus::Completed, activated);
            }
        });
}

const nlohmann::json* JsonRemoteConfig::Find(const std::string& key) const
{
    // A JSON null counts as absent: with {"a": null} active and 5 as the default of "a", the
    // default is returned.
    if (auto it = _active.find(key); it != _active.end() && !it->is_null())
    {
        return &*it;
    }
    if (auto it = _defaults.find(key); it != _defaults.end() && !it->second.is_null())
    {
        return &it->second;
    }
    return nullptr;
}

std::string JsonRemoteConfig::GetValue(const std::string& key) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return {};
    }
    // dump would put quotes around a string; a number or a boolean reads as "3" or "true".
    return value->is_string() ? value->get<std::string>() : value->dump();
}

bool JsonRemoteConfig::HasValue(const std::string& key) const
{
    return Find(key) != nullptr;
}

} // namespace Platform
