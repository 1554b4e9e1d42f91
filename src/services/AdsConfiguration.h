#pragma once

#include <optional>
#include <string>

// The advert tuning read from the remote value "ad_setup".
struct AdsConfiguration
{
    static constexpr double MAX_INTERSTITIAL_DELAY = 86400;

    bool isInterstitialLevelStartEnabled = false;
    float interstitialDelayDuration = 0; // seconds; 0 switches the automatic interstitials off

    // Reads a JSON object; a member that is missing or of the wrong kind keeps its default, a delay longer than
    // MAX_INTERSTITIAL_DELAY seconds reads as endless. nullopt when the text is empty or not a JSON object.
    static std::optional<AdsConfiguration> FromJson(const std::string& text);
};
