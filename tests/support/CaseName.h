#pragma once

#include <cctype>
#include <string>

namespace TestSupport
{

// A parameterised case's own words as its test name: every character a test name cannot hold becomes "_".
inline std::string CaseName(std::string words)
{
    for (char& ch : words)
    {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
        {
            ch = '_';
        }
    }
    return words;
}

} // namespace TestSupport
