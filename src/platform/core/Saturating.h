#pragma once

#include <concepts>
#include <limits>

namespace Platform
{

// a + b, held at the type's limit instead of overflowing: a counter that reaches the limit stays there, where an
// overflow would be undefined and, in practice, wrap to a negative count.
template <std::integral T> constexpr T SaturatingAdd(T a, T b)
{
    T sum{};
    if (__builtin_add_overflow(a, b, &sum))
    {
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return sum;
}

} // namespace Platform
