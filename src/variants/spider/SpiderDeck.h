#pragma once

#include "table/Deck.h"

#include <vector>

namespace Platform
{
class RectTransform;
}

namespace Kerrowan::Controller
{

// A Spider pile. Columns take any card one rank lower (an empty column any card), lift only same-suit runs and
// tint the face-up cards that cannot be lifted; the stock fans one back per remaining deal to the left; the
// foundations hold completed runs and accept nothing.
// A column that would run off the table squeezes its own spacing so its top card stays fully visible.
class SpiderDeck : public Deck
{
public:
    void UpdateCardsPosition(bool firstTime) override;

protected:
    void UpdateCardsActiveStatus() override;

public:
    bool AcceptCard(Card* card) override;
    void UpdateDraggableStatus() override;
    void UpdateBackgroundColor() override;

    // The ace-to-king run of one suit on top of a column, ace first; empty when there is none.
    std::vector<Card*> GetCompletedDeck() const;

    // The table area's lower edge, raised above the stock's full fan when the stock lies below this column.
    float BottomLimitY() const override;
};

} // namespace Kerrowan::Controller
