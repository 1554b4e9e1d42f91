#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace Platform
{

class GameObject;

// Makes a root object a screen-overlay canvas: it spans the screen, is drawn over every scene and is hit first;
// among overlays a higher sorting order is on top (equal orders: the one created later).
class OverlayCanvas : public Component
{
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order)
    {
        if (order != _sortingOrder)
        {
            _sortingOrder = order;
            GameObject::DrawingStructureChanged();
        }
    }

    // Every root of every loaded scene in drawing order: the scenes' roots, those kept across loads last, then the
    // overlay roots from the lowest sorting order up. The hit test walks the same order.
    static std::vector<GameObject*> RootsInDrawingOrder();

private:
    int _sortingOrder = 0;
};

} // namespace Platform
