#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// A string member of a request body: an absent value is written as null.
inline nlohmann::ordered_json JsonText(const std::optional<std::string>& value)
{
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
