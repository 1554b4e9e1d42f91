/*
 * Places the active children in cells, row by row from the start corner, by setting each child's
 * anchor, pivot, position and size.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

void GridLayoutGroup::Layout()
{
    const Rect area = Owner()->Transform().LocalRect();
    int columns = _columns;
    if (columns <= 0)
    {
        // The last cell has no gap after it, so one spacing is added to the width first: 1000 wide
        // with cells of 100 and gaps of 10 gives 1010 / 110, so 9 columns.
        columns = std::max(
            1, static_cast<int>(std::floor((area.width - 2 * _padding + _spacing.x) / (_cellSize.x + _spacing.x))));
    }
    const bool right = _startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight;
    const bool lower = _startCorner == Corner::LowerLeft || _startCorner == Corner::LowerRight;
    int index = 0;
    for (const auto& child : Owner()->Children())
    {
        if (!child->ActiveSelf())
        {
            // Inactive children take up no cell, so the ones after them close the gap.
            continue;
        }
        const int column = index % columns;
        const int row = index / columns;
        const float offsetX = _padding + column * (_cellSize.x + _spacing.x) + _cellSize.x / 2;
        const float offsetY = _padding + row * (_cellSize.y + _spacing.y) + _cellSize.y / 2;
        RectTransform& rect = child->Transform();
        const Vector2 anchor{right ? 1.0f : 0.0f, lower ? 0.0f : 1.0f};
        // Offsets run from the anchored corner to the cell's centre, and change sign to point
        // inwards from the right or the top.
        rect.Place(anchor, {0.5f, 0.5f}, {right ? -offsetX : offsetX, lower ? offsetY : -offsetY}, _cellSize);
        ++index;
    }
}

} // namespace Platform
