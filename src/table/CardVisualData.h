#pragma once

#include <string>

namespace Kerrowan::Controller
{

// The current card-back and card-front names; cards build their sprite paths from them.
class CardVisualData
{
public:
    CardVisualData() = default;
    CardVisualData(std::string back, std::string front) : Back(std::move(back)), Front(std::move(front)) {}

    std::string Back = "Blue";
    std::string Front = "Classic";
};

} // namespace Kerrowan::Controller
