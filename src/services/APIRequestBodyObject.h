#pragma once

#include "services/JsonText.h"

#include <optional>
#include <string>

// The outer body of every report, and the shape of every answer: who sends, and the sealed inner body.
struct APIRequestBodyObject
{
    std::optional<std::string> user;
    std::optional<std::string> data;

    nlohmann::ordered_json ToJson() const { return {{"user", JsonText(user)}, {"data", JsonText(data)}}; }
};
