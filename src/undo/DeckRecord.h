#pragma once

#include "undo/CardRecord.h"

#include <memory>
#include <vector>

namespace Kerrowan::Controller
{

class Card;

// One pile of a snapshot.
class DeckRecord
{
public:
    std::vector<std::unique_ptr<CardRecord>> CardsRecord; // bottom to top
    int DeckNum = 0;

    DeckRecord() = default;
    DeckRecord(const std::vector<Card*>& cards, int deckNum);
    DeckRecord(const DeckRecord& other);
    DeckRecord& operator=(const DeckRecord& other);
    DeckRecord(DeckRecord&&) noexcept = default;
    DeckRecord& operator=(DeckRecord&&) noexcept = default;
    virtual ~DeckRecord() = default;

    virtual std::unique_ptr<DeckRecord> Clone() const;

    // Equal when of the same class with equal members, the card records compared deeply.
    bool operator==(const DeckRecord& other) const;

protected:
    // Called only with an object of this object's own class.
    virtual bool SameContents(const DeckRecord& other) const;
};

} // namespace Kerrowan::Controller
