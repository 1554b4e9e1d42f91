#pragma once

#include "services/JsonText.h"

#include <optional>
#include <string>

// The inner body of a counter report.
struct APIRequestUpdateCounterBodyObject
{
    std::optional<std::string> ref_code;
    std::optional<std::string> action;

    nlohmann::ordered_json ToJson() const { return {{"ref_code", JsonText(ref_code)}, {"action", JsonText(action)}}; }
};
