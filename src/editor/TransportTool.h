#pragma once

#include "editor/TripeaksLayoutCard.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Kerrowan
{

// Moves an editor card with the pointer: while a card is set, every frame puts it under the pointer (keeping the
// grip offset), in whole world units and inside the borders, and writes the slot position as whole numbers.
class TransportTool : public Platform::Component
{
public:
    static constexpr const char* NO_CARD = "Has no card for transport. Select first.";

    // Set in the scene: a rectangle in the same parent frame as the editor cards, following the pointer.
    Platform::Ref<Platform::GameObject> Rect;

    TripeaksLayoutCard* Card() const { return _card.Get(); }
    Platform::Vector2 AnchoredPos() const;

    // Allowed world x and y of the moving card, (minimum, maximum) each.
    void SetBorders(Platform::Vector2 bordersX, Platform::Vector2 bordersY);
    Platform::Vector2 BordersX() const { return _bordersX; }
    Platform::Vector2 BordersY() const { return _bordersY; }
    // The borders keep a card of `cardSize` inside `area`; taken again at each drag start, so they follow the screen.
    void FitBordersTo(Platform::GameObject* area, Platform::Vector2 cardSize);

    void SetCard(TripeaksLayoutCard* card, int siblingIndex);
    void ResetCard();
    void SetPosition(TripeaksLayoutCard* card, Platform::Vector2Int anchoredPos);

    void Update() override;

private:
    void RefitBorders();

    Platform::Ref<TripeaksLayoutCard> _card;
    Platform::Vector2 _bordersX;
    Platform::Vector2 _bordersY;
    Platform::Vector3 _offsetBetweenCardCenterAndMouse;
    Platform::Ref<Platform::GameObject> _bordersArea;
    Platform::Vector2 _bordersCardSize;
};

} // namespace Kerrowan
