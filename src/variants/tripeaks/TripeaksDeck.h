#pragma once

#include "table/Deck.h"

namespace Kerrowan::Controller
{

// A TriPeaks pile: the layout pile shows each card at its slot, face up only when nothing covers it any more; the
// waste shows its two top cards and takes a card one rank above or below its top (king and ace are neighbours);
// the stock fans to the left with its top card on the anchor. Cards move alone, never in runs.
class TripeaksDeck : public Deck
{
public:
    void UpdateCardsPosition(bool firstTime) override;

protected:
    void UpdateCardsActiveStatus() override;

public:
    void SetPositionFromCard(Card* card, float x, float y) override;
    void SetCardsToTop(Card* card) override;
    bool AcceptCard(Card* card) override;
    void RestoreInitialState() override;
    void UpdateDraggableStatus() override;
    // TriPeaks never tints its cards.
    void UpdateBackgroundColor() override;

    // Whether a card of rank `rank` may go on a waste whose top card has rank `top`.
    static bool IsNeighbourRank(int top, int rank);
};

} // namespace Kerrowan::Controller
