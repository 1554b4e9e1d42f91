/*
 * Fills a card record from a live card: face and state come from the card, drawing order and
 * position from its owner object.
 */
#include "undo/CardRecord.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "table/Card.h"
#include "table/Deck.h"

namespace Kerrowan::Controller
{

// A card in no pile gets -1, which a default record's 0 cannot express.
CardRecord::CardRecord(const Card& card)
    : CardType(card.CardType), CardNumber(card.CardNumber), Number(card.Number), CardStatus(card.CardStatus),
      CardColor(card.CardColor), IsDraggable(card.IsDraggable), IndexZ(card.IndexZ),
      SiblingIndex(card.Owner()->GetSiblingIndex()), DeckNum(card.Deck() != nullptr ? card.Deck()->DeckNum : -1),
      Pos(card.Owner()->Transform().LocalPosition())
{
}

} // namespace Kerrowan::Controller
