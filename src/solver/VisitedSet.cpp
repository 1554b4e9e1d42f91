/*
 * Remembers the keys a search has met in an open-addressed table that probes slot by slot and
 * doubles when over half full.
 */
#include "solver/VisitedSet.h"

namespace Kerrowan::Controller
{

namespace
{

// A power of two, so that size - 1 works as a mask in place of a remainder.
constexpr std::size_t INITIAL_SLOTS = 1 << 10;

// Keys are never zero, so a zeroed slot is free.
Model::StateKey Stored(Model::StateKey key)
{
    // The set bit marks a slot as taken; keys that differ only in this bit count as one.
    key.B |= 1;
    return key;
}

} // namespace

VisitedSet::VisitedSet() : _slots(INITIAL_SLOTS), _mask(INITIAL_SLOTS - 1)
{
}

bool VisitedSet::Insert(Model::StateKey key)
{
    key = Stored(key);
    std::size_t i = static_cast<std::size_t>(key.A) & _mask;
    while (true)
    {
        Model::StateKey& slot = _slots[i];
        if (slot.B == 0)
        {
            slot = key;
            // The 513th key doubles 1024 slots to 2048. Free slots thus remain, without which the
            // probing loop might not end.
            if (++_size * 2 > _slots.size())
            {
                Grow();
            }
            return true;
        }
        if (slot == key)
        {
            return false;
        }
        i = (i + 1) & _mask;
    }
}

void VisitedSet::Grow()
{
    std::vector<Model::StateKey> old(_slots.size() * 2);
    old.swap(_slots);
    _mask = _slots.size() - 1;
    // Keys must be placed anew because the mask has changed. They are all different, so no
    // comparison is needed.
    for (const Model::StateKey& key : old)
    {
        if (key.B == 0)
        {
            continue;
        }
        std::size_t i = static_cast<std::size_t>(key.A) & _mask;
        while (_slots[i].B != 0)
        {
            i = (i + 1) & _mask;
        }
        _slots[i] = key;
    }
}

} // namespace Kerrowan::Controller
