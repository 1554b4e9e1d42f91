#pragma once

namespace Kerrowan::Controller
{

class Card;
class Deck;

// Rule checks several variants share; each variant's AcceptCard and draggable-run walk combine them.

// `card` may lie on `onto` in a pile that builds down.
bool IsOneRankLower(const Card& card, const Card& onto);
// `card` may lie on `onto` in a pile that builds up.
bool IsOneRankHigher(const Card& card, const Card& onto);
bool IsOtherColour(const Card& card, const Card& other);
bool IsSameSuit(const Card& card, const Card& other);
// A foundation builds up by suit from an ace and takes single cards only; `top` is its top card, null when empty.
bool FitsOnFoundation(const Card& card, const Card* top);
bool IsColumnOrFoundation(const Deck& deck);
// Ace to six: the cards an easy deal brings within reach.
bool IsLowCardNumber(int cardNumber);

} // namespace Kerrowan::Controller
