#include "services/AdsConfiguration.h"

#include <nlohmann/json.hpp>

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
        configuration.interstitialDelayDuration = delay->get<float>();
    }
    return configuration;
}
