/*
 * Turns the remote "ad_setup" text into the advert interval and the level-start flag, and runs the
 * start-up fetch of the remote values. Both getters go through one private parser that reads the
 * text again on each call, so a newly activated value takes effect without any refresh step. The
 * only state kept between reads is the last rejected text, which limits repeated error lines. The
 * fetch side runs as a chain of callbacks, from fetch to result handling to activation, and each
 * link first checks that the component still exists.
 */
#include "services/ConfigurationManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/storage/Debug.h"
#include "services/AppSingleton.h"

#include <ctime>

using Platform::Debug;

Platform::Ref<ConfigurationManager> ConfigurationManager::instance;

namespace
{

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // words is not replaced again: "a" to "aa" turns "aba" into "aabaa" and ends. `from` must not
    // be empty, since an empty match would be found at every step and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    {
        text.replace(at, from.size(), to);
    }
}

std::string LocalTime(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    const std::tm parts = Platform::Time::LocalCalendar(seconds);
    // The format yields 19 characters for a four-digit year, such as "2024-01-31 08:05:09", so 32
    // bytes leave room for the terminator.
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

} // namespace

// Does not look for an existing instance; Awake settles that. The returned component can therefore
// be a duplicate that is about to go, so code that needs the surviving one should read `instance`.
ConfigurationManager* ConfigurationManager::Create()
{
    Platform::GameObject* object = Platform::GameObject::Create(OBJECT_NAME);
    return object->AddComponent<ConfigurationManager>();
}

void ConfigurationManager::Awake()
{
    ClaimAppInstance(this, instance);
}

// --- Reading

std::string ConfigurationManager::adsConfiguration() const
{
    std::string text = Platform::Services::Config().GetValue(AD_SETUP_KEY);
    // The replacement works on the raw text before it is parsed, so it must produce exactly the
    // member names the parser looks for. It is not limited to member names: the same words inside
    // a string value would change too.
    ReplaceAll(text, "Is inter before level enabled", "isInterstitialLevelStartEnabled");
    ReplaceAll(text, "Inter interval", "interstitialDelayDuration");
    return text;
}

std::optional<AdsConfiguration> ConfigurationManager::Parsed() const
{
    // A missing value is a normal state, for instance before the first fetch, so it returns
    // without the error line that an unreadable one gets.
    if (!Platform::Services::Config().HasValue(AD_SETUP_KEY))
    {
        return std::nullopt;
    }
    const std::string text = adsConfiguration();
    std::optional<AdsConfiguration> parsed = AdsConfiguration::FromJson(text);
    if (!parsed)
    {
        RejectOnce(text, "--> ad_setup is empty or not a JSON object; automatic interstitials stay off");
        return std::nullopt;
    }
    // An interval out of range is set to zero but the object is still returned, so the other
    // member survives: -5 with the level-start flag on reads as 0 and true. The upper limit itself
    // is accepted.
    if (parsed->interstitialDelayDuration < 0)
    {
        RejectOnce(text, "--> ad_setup has a negative interval; automatic interstitials stay off");
        parsed->interstitialDelayDuration = 0;
    }
    else if (parsed->interstitialDelayDuration > AdsConfiguration::MAX_INTERSTITIAL_DELAY)
    {
        RejectOnce(text, "--> ad_setup has an interval longer than a day; automatic interstitials stay off");
        parsed->interstitialDelayDuration = 0;
    }
    return parsed;
}

void ConfigurationManager::RejectOnce(const std::string& text, const char* message) const
{
    // The value is read on every scheduling of an advert: say it once per text, not every time.
    if (_rejected && _rejectedText == text)
    {
        return;
    }
    _rejected = true;
    _rejectedText = text;
    Debug::LogError(message);
}

float ConfigurationManager::adsInterstitialDelayDuration() const
{
    const auto parsed = Parsed();
    return parsed ? parsed->interstitialDelayDuration : 0;
}

bool ConfigurationManager::adsIsInterstitialLevelStartEnabled() const
{
    const auto parsed = Parsed();
    return parsed && parsed->isInterstitialLevelStartEnabled;
}

// --- The splash's sequence

void ConfigurationManager::SetDefaultsParamteres(std::function<void()> onDone)
{
    std::map<std::string, nlohmann::json> defaults{
        {"config_test_string", "default local string"},
        {"config_test_int", 1},
        {"config_test_float", 1.0},
        {"config_test_bool", false},
    };
    Platform::Ref<ConfigurationManager> self(this);
    // The task status is ignored: `onDone` runs however the registration ended, so the splash
    // moves on even after a failure. If the component is gone by then, neither the log line nor
    // `onDone` happens.
    Platform::Services::Config().SetDefaultsAsync(std::move(defaults),
                                                  [self, onDone = std::move(onDone)](Platform::TaskStatus)
                                                  {
                                                      if (!self)
                                                      {
                                                          return;
                                                      }
                                                      Debug::Log("Set defaults");
                                                      if (onDone)
                                                      {
                                                          onDone();
                                                      }
                                                  });
}

void ConfigurationManager::FetchDataAsync(std::function<void(Platform::TaskStatus)> onFetched)
{
    Debug::Log("Fetching data...");
    Platform::Ref<ConfigurationManager> self(this);
    Platform::Services::Config().FetchAsync(0,
                                            [self, onFetched = std::move(onFetched)](Platform::TaskStatus status)
                                            {
                                                if (self)
                                                {
                                                    self->FetchComplete(status, onFetched);
                                                }
                                            });
}

void ConfigurationManager::FetchComplete(Platform::TaskStatus status,
                                         const std::function<void(Platform::TaskStatus)>& onFetched)
{
    switch (status)
    {
    case Platform::TaskStatus::Canceled:
        Debug::Log("Fetch canceled.");
        break;
    case Platform::TaskStatus::Faulted:
        Debug::Log("Fetch encountered an error.");
        break;
    case Platform::TaskStatus::Completed:
        Debug::Log("Fetch completed successfully!");
        break;
    }
    // Runs for cancelled and faulted fetches too, so the caller can always continue. Activation
    // has not been requested yet at this point, so a getter called from here does not depend on
    // the values just fetched.
    if (onFetched)
    {
        onFetched(status);
    }

    Platform::RemoteConfig& config = Platform::Services::Config();
    const Platform::ConfigInfo info = config.Info();
    // This second switch uses the service's own record of the last fetch, not the `status`
    // argument, because the record carries the failure reason and the end of the throttling.
    switch (info.Status)
    {
    case Platform::LastFetchStatus::Success:
    {
        Platform::Ref<ConfigurationManager> self(this);
        config.ActivateAsync(
            [self](Platform::TaskStatus, bool)
            {
                if (self)
                {
                    // The info is read again instead of being captured, so the logged time is the
                    // one in force once the activation has finished.
                    const auto fetchTime = Platform::Services::Config().Info().FetchTime;
                    Debug::Log("Remote data loaded and ready (last fetch time " + LocalTime(fetchTime) + ").");
                }
            });
        // Before the activation has run: the value in force until then.
        Debug::Log("ad_setup: " + config.GetValue(AD_SETUP_KEY));
        break;
    }
    case Platform::LastFetchStatus::Failure:
        if (info.FailureReason == Platform::FetchFailureReason::Throttled)
        {
            Debug::Log("Fetch throttled until " + LocalTime(info.ThrottledEndTime));
        }
        else if (info.FailureReason == Platform::FetchFailureReason::Error)
        {
            Debug::Log("Fetch failed for unknown reason");
        }
        break;
    case Platform::LastFetchStatus::Pending:
        Debug::Log("Latest Fetch call still pending.");
        break;
    }
}
