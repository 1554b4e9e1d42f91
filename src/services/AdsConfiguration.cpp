#include "services/AdsConfiguration.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

std::optional<AdsConfiguration> AdsConfiguration::FromJson(const std::string& text)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        return std::nullopt;
    }
    AdsConfiguration configuration;
    if (auto flag = json.find("isInterstitialLevelStartEnabled"); flag != json.end() && flag->is_boolean())
    {
        configuration.isInterstitialLevelStartEnabled = flag->get<bool>();
    }
    if (auto delay = json.find("interstitialDelayDuration"); delay != json.end() && delay->is_number())
    {
        // Past a day it reads as endless (past a float's range the conversion would be undefined), which the reader
        // of the configuration refuses with a line, as it does a negative delay.
        const double seconds = delay->get<double>();
        configuration.interstitialDelayDuration =
            std::fabs(seconds) <= MAX_INTERSTITIAL_DELAY
                ? static_cast<float>(seconds)
                : std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(seconds < 0 ? -1 : 1));
    }
    return configuration;
}
