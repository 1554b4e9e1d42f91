#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform
{

// Lays its active children out in a grid of fixed cells, filling rows from the start corner.
class GridLayoutGroup : public Component
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight
    };

    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { _startCorner = corner; }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    Vector2 CellSize() const { return _cellSize; }
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    void SetColumns(int columns) { _columns = columns; } // 0 = as many as fit
    void SetPadding(float padding) { _padding = padding; }

    void Layout();
    void LateUpdate() override { Layout(); }

private:
    Corner _startCorner = Corner::UpperLeft;
    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    int _columns = 0;
    float _padding = 0;
};

} // namespace Platform
