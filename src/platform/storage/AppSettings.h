#pragma once

#include <filesystem>
#include <string>

namespace Platform
{

// The per-operator settings file: one JSON object. An absent key takes its default, an unknown key is logged once
// and ignored, a key of the wrong type is logged and keeps its default. Values are never logged (many are secrets).
// The two PEM keys may be given as "@path", read from that file (relative to the settings file).
class AppSettings
{
public:
    // True with the file's values, or with all defaults when the file is missing and not required. False, with one
    // error line in the log that names the file and the reason, when it is a folder, cannot be read, is not a JSON
    // object, or is required and missing; the settings are then all defaults.
    static bool Load(const std::filesystem::path& file, bool required = false);
    static const AppSettings& Current();
    // $XDG_CONFIG_HOME/solitaire/settings.json or ~/.config/solitaire/settings.json
    static std::filesystem::path DefaultPath();
    // A file named in the settings (the CA file, a remote-configuration file) is relative to the settings file;
    // absolute paths and web addresses stay as they are.
    static std::string ResolvePath(const std::string& path);

    struct AdsTest
    {
        double initSeconds = 0.5, loadSeconds = 1.0, fillRate = 1.0, displayFailureRate = 0.0, revenue = 0.002;
        std::string country = "US";
        double adSeconds = 5;
    };
    struct Ads
    {
        std::string sdkKey, bannerUnitId, interstitialUnitId, rewardedUnitId;
        AdsTest test;
    };
    struct Reporting
    {
        std::string apiBaseUrl, adsInfoUrl, apiToken, clientPublicKey, serverPublicKey, caFile;
    };
    struct Companion
    {
        std::string userId, refCode;
    };
    struct RemoteConfig
    {
        std::string source;
    };

    Ads ads;
    Reporting reporting;
    Companion companion;
    RemoteConfig remoteConfig;
};

} // namespace Platform
