#pragma once

#include "services/JsonText.h"

#include <optional>
#include <string>

// The inner body of a counter report tied to a rewarded advert.
struct APIRequestAdsInfoBodyObject
{
    std::optional<std::string> user_id;
    std::optional<std::string> adUnitIdentifier;
    std::optional<std::string> customData;
    std::optional<std::string> action;

    nlohmann::ordered_json ToJson() const
    {
        return {{"user_id", JsonText(user_id)},
                {"adUnitIdentifier", JsonText(adUnitIdentifier)},
                {"customData", JsonText(customData)},
                {"action", JsonText(action)}};
    }
};
