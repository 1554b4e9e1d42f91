#pragma once

#include <cstdint>

namespace Kerrowan::Controller
{

// Why a rewarded advert of the offer window paid nothing, shown in the window's result state.
enum class RewardAdsState : int32_t
{
    CLOSE = 0,
    TOO_EARLY_CLOSE = 1,
    DID_NOT_LOADED = 2,
};

} // namespace Kerrowan::Controller
