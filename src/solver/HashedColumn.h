#pragma once

#include "solver/Zobrist.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Kerrowan::Controller
{

// A column of a table under search: its cards bottom to top, how many of them lie face down, and a hash that
// follows every card and the face-down count. `code` is what the hash tells cards apart by (the card number, or
// suit and rank where equal cards are alike).
template <int HEIGHT> struct HashedColumn
{
    static constexpr int FACE_DOWN_CODE = 60;

    std::array<std::uint8_t, HEIGHT> Cards{};
    int Height = 0;
    int Down = 0;
    std::uint64_t HashA = 0;
    std::uint64_t HashB = 0;

    std::uint8_t Top() const { return Cards[static_cast<std::size_t>(Height - 1)]; }

    void Push(std::uint8_t card, int code)
    {
        const int place = Height++;
        Cards[static_cast<std::size_t>(place)] = card;
        HashA ^= Zobrist::A(place, code);
        HashB ^= Zobrist::B(place, code);
    }

    // Takes the top card off; `code` is its code.
    std::uint8_t Pop(int code)
    {
        const int place = --Height;
        HashA ^= Zobrist::A(place, code);
        HashB ^= Zobrist::B(place, code);
        return Cards[static_cast<std::size_t>(place)];
    }

    void SetDown(int down)
    {
        HashA ^= Zobrist::A(Down, FACE_DOWN_CODE) ^ Zobrist::A(down, FACE_DOWN_CODE);
        HashB ^= Zobrist::B(Down, FACE_DOWN_CODE) ^ Zobrist::B(down, FACE_DOWN_CODE);
        Down = down;
    }

    // The top `count` cards onto `to`, in their order.
    template <class TCode> void MoveRun(HashedColumn& to, int count, TCode code)
    {
        const int first = Height - count;
        for (int i = 0; i < count; ++i)
        {
            const std::uint8_t card = Cards[static_cast<std::size_t>(first + i)];
            to.Push(card, code(card));
        }
        for (int i = 0; i < count; ++i)
        {
            Pop(code(Top()));
        }
    }
};

} // namespace Kerrowan::Controller
