#include "undo/CardRecord.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "table/Card.h"
#include "table/Deck.h"

#include <typeinfo>

namespace Kerrowan::Controller
{

CardRecord::CardRecord(const Card& card)
    : CardType(card.CardType), CardNumber(card.CardNumber), Number(card.Number), CardStatus(card.CardStatus),
      CardColor(card.CardColor), IsDraggable(card.IsDraggable), IndexZ(card.IndexZ),
      SiblingIndex(card.Owner()->GetSiblingIndex()), DeckNum(card.Deck() != nullptr ? card.Deck()->DeckNum : -1),
      Pos(card.Owner()->Transform().LocalPosition())
{
}

std::unique_ptr<CardRecord> CardRecord::Clone() const
{
    return std::make_unique<CardRecord>(*this);
}

bool CardRecord::operator==(const CardRecord& other) const
{
    return typeid(*this) == typeid(other) && SameContents(other);
}

bool CardRecord::SameContents(const CardRecord& other) const
{
    return CardType == other.CardType && CardNumber == other.CardNumber && Number == other.Number &&
           CardStatus == other.CardStatus && CardColor == other.CardColor && IsDraggable == other.IsDraggable &&
           IndexZ == other.IndexZ && SiblingIndex == other.SiblingIndex && DeckNum == other.DeckNum && Pos == other.Pos;
}

} // namespace Kerrowan::Controller
