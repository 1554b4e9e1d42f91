#pragma once

// Cards written down by number, for laying out a table and for comparing what it holds.

#include <utility>
#include <vector>

namespace TableTestSupport
{

// Suits 0 spades, 1 hearts, 2 clubs, 3 diamonds; ranks 1 (ace) .. 13 (king).
constexpr int CardNum(int suit, int rank)
{
    return suit * 13 + rank - 1;
}
constexpr int SPADES = 0;
constexpr int HEARTS = 1;
constexpr int CLUBS = 2;
constexpr int DIAMONDS = 3;

// What a pile should hold when laid, bottom to top; the lowest `FaceDown` cards lie face down.
struct Pile
{
    std::vector<int> Cards;
    int FaceDown = 0;
};

// What one pile holds, bottom to top: (card key, face up?).
using PileSignature = std::vector<std::pair<int, int>>;
using TableSignature = std::vector<PileSignature>;

} // namespace TableTestSupport
