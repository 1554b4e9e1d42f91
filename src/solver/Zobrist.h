#pragma once

#include "solver/StateKey.h"

#include <array>
#include <cstdint>
#include <span>

namespace Kerrowan::Controller
{

// Random 64-bit words for hashing tables: one pair per (place in a pile, card code), XORed together as cards come
// and go, so a pile's hash follows each move at the cost of one XOR per card.
class Zobrist
{
public:
    static constexpr int PLACES = 128;
    static constexpr int CODES = 64; // card codes 0..51, the rest for marks such as a face-down boundary

    static std::uint64_t A(int place, int code);
    static std::uint64_t B(int place, int code);
    // A pile's hash spread over all 64 bits, so that the sum over piles (which ignores their order) stays strong.
    static constexpr std::uint64_t Mix(std::uint64_t x)
    {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBull;
        x ^= x >> 31;
        return x;
    }
    static constexpr int Index(int place, int code) { return (place & (PLACES - 1)) * CODES + (code & (CODES - 1)); }
    // Adds each pile's hash pair (its HashA and HashB), mixed, to the key: the sum is the same in any pile order.
    template <class TPile> static void AddPiles(Model::StateKey& key, std::span<const TPile> piles)
    {
        for (const TPile& pile : piles)
        {
            key.A += Mix(pile.HashA);
            key.B += Mix(pile.HashB);
        }
    }
};

namespace ZobristWords
{

struct Tables
{
    std::array<std::uint64_t, Zobrist::PLACES * Zobrist::CODES> A{};
    std::array<std::uint64_t, Zobrist::PLACES * Zobrist::CODES> B{};
};

constexpr Tables Make()
{
    Tables tables;
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < tables.A.size(); ++i)
    {
        seed += 0x9E3779B97F4A7C15ull;
        tables.A[i] = Zobrist::Mix(seed);
        seed += 0x9E3779B97F4A7C15ull;
        tables.B[i] = Zobrist::Mix(seed);
    }
    return tables;
}

inline constexpr Tables TABLES = Make();

} // namespace ZobristWords

inline std::uint64_t Zobrist::A(int place, int code)
{
    return ZobristWords::TABLES.A[static_cast<std::size_t>(Index(place, code))];
}

inline std::uint64_t Zobrist::B(int place, int code)
{
    return ZobristWords::TABLES.B[static_cast<std::size_t>(Index(place, code))];
}

} // namespace Kerrowan::Controller
