#pragma once

#include <cstdint>

namespace Kerrowan::Model
{

// A table as the searches remember it: 128 bits of a hash that does not depend on the order of columns or free
// cells. Two different tables share a key with a chance of about n² / 2^129 in a search of n tables, which is what
// an answer "impossible" rests on besides the search itself.
struct StateKey
{
    std::uint64_t A = 0;
    std::uint64_t B = 0;

    bool operator==(const StateKey&) const = default;
};

} // namespace Kerrowan::Model
