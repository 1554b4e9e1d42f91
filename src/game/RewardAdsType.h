#pragma once

#include <cstdint>

namespace Kerrowan::Controller
{

// Which rewarded-advert offer the offer window stands for.
enum class RewardAdsType : int32_t
{
    None = 0,
    NoAds = 1,
    GetUndo = 2,
};

} // namespace Kerrowan::Controller
