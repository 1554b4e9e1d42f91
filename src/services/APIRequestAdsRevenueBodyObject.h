/*
 * Holds one advert payment and turns it into JSON with the keys in the order written below, the
 * optional texts going through JsonText.
 */
#pragma once

#include "services/JsonText.h"

#include <optional>
#include <string>

// The inner body of an advert revenue report.
struct APIRequestAdsRevenueBodyObject
{
    std::optional<std::string> user_id;
    std::optional<std::string> ref_code;
    std::optional<std::string> country;
    std::optional<std::string> currency;
    // Not optional: an amount left unset is sent as 0.
    double reward = 0;
    std::optional<std::string> event_id;

    nlohmann::ordered_json ToJson() const
    {
        return {{"user_id", JsonText(user_id)},
                {"ref_code", JsonText(ref_code)},
                {"country", JsonText(country)},
                {"currency", JsonText(currency)},
                {"reward", reward},
                {"event_id", JsonText(event_id)}};
    }
};
