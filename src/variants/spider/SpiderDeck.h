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
    // The table area, set in the scene: no column's top card reaches below its lower edge. Null: no limit.
    Platform::RectTransform* TableArea = nullptr;

    void UpdateCardsPosition(bool firstTime) override;

protected:
    void UpdateCardsActiveStatus() override;

public:
    bool AcceptCard(Card* card) override;
    void UpdateDraggableStatus() override;
    void UpdateBackgroundColor() override;

    // The ace-to-king run of one suit on top of a column, ace first; empty when there is none.
    std::vector<Card*> GetCompletedDeck() const;

    // The lowest world y a column's top card may reach with its lower edge: the table's bottom, raised above the
    // stock's full fan when the stock lies below this column.
    float BottomLimitY() const;

    // The open and closed steps a column uses: the registered spacings, squeezed when `available` (the distance
    // from the bottom card's position to the lowest position of the top card) is less than the column needs.
    // Closed steps give way first, down to a floor, then open steps down to theirs; below both floors the
    // two shrink together, so the top card always fits.
    struct Spacing
    {
        float Opened = 0;
        float Closed = 0;
    };
    static Spacing FitSpacing(Spacing natural, int openedSteps, int closedSteps, float available, Spacing floor);

private:
    void LayOutColumn();
};

} // namespace Kerrowan::Controller
