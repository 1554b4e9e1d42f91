#pragma once

#include "solver/StateKey.h"

#include <cstddef>
#include <vector>

namespace Kerrowan::Controller
{

// The tables a search has seen: open addressing over 128-bit keys, doubled when half full.
class VisitedSet
{
public:
    VisitedSet();

    // True when the key was not in the set yet.
    bool Insert(Model::StateKey key);
    std::size_t Size() const { return _size; }

private:
    void Grow();

    std::vector<Model::StateKey> _slots; // a zero key marks a free slot
    std::size_t _mask = 0;
    std::size_t _size = 0;
};

} // namespace Kerrowan::Controller
