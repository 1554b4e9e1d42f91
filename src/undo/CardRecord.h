#pragma once

#include "table/CardPosition.h"

#include <memory>

namespace Kerrowan::Controller
{

class Card;

// One card of a snapshot.
class CardRecord
{
public:
    int CardType = 0;
    int CardNumber = 0;
    int Number = 0;
    int CardStatus = 0;
    int CardColor = 0;
    bool IsDraggable = false;
    int IndexZ = 0;
    int SiblingIndex = 0; // place in the drawing order
    int DeckNum = 0;
    Kerrowan::Model::CardPosition Pos; // relative to the card's parent

    CardRecord() = default;
    // From a card that lies in a pile.
    explicit CardRecord(const Card& card);
    CardRecord(const CardRecord&) = default;
    CardRecord& operator=(const CardRecord&) = default;
    CardRecord(CardRecord&&) noexcept = default;
    CardRecord& operator=(CardRecord&&) noexcept = default;
    virtual ~CardRecord() = default;

    virtual std::unique_ptr<CardRecord> Clone() const;

    // Equal when of the same class with equal members.
    bool operator==(const CardRecord& other) const;

protected:
    // Called only with an object of this object's own class.
    virtual bool SameContents(const CardRecord& other) const;
};

} // namespace Kerrowan::Controller
