#pragma once

#include <chrono>
#include <cstdint>

namespace Kerrowan::Model
{

// How far a search may go before it answers unknown. The state limit also bounds the memory: about 32 bytes per
// state for the set of tables seen.
struct SolveBudget
{
    static constexpr std::uint64_t DEFAULT_STATES = 2'000'000;

    std::uint64_t MaxStates = DEFAULT_STATES;
    std::chrono::milliseconds MaxTime{0}; // 0: no time limit
};

} // namespace Kerrowan::Model
