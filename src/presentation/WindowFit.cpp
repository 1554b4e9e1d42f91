/*
 * Compares the safe area with the last fitted one each frame and lays the window out again when it
 * changes. Fit sets the panel's size, tells OnShape, then moves and scales the layer rather than
 * the panel.
 */
#include "presentation/WindowFit.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Kerrowan::Controller
{

using namespace Platform;

void WindowFit::Start()
{
    Fit();
}

void WindowFit::Update()
{
    const Rect safe = Canvas::SafeArea();
    const Vector2 canvas = Vector2{safe.width, safe.height} / Canvas::ScaleFactor();
    if (canvas != _fittedCanvas)
    {
        Fit();
    }
}

void WindowFit::Fit()
{
    if (Panel == nullptr)
    {
        return;
    }
    // Taken on the first fit only, before SetSizeDelta overwrites the panel's size; a negative
    // width means no fit has run.
    if (_fittedCanvas.x < 0)
    {
        _portraitSize = Panel->SizeDelta();
        _panelOffset = Panel->AnchoredPosition();
    }
    const Rect safe = Canvas::SafeArea();
    const Vector2 canvas = Vector2{safe.width, safe.height} / Canvas::ScaleFactor();
    _fittedCanvas = canvas;

    const bool wide = Canvas::IsLandscape() && WideSize.x > 0 && WideSize.y > 0;
    const Vector2 size = wide ? WideSize : _portraitSize;
    Panel->SetSizeDelta(size);
    if (OnShape)
    {
        OnShape(wide);
    }

    // Heights from the safe area's middle.
    const float top = canvas.y / 2 - TopReserve - Margin;
    const float bottom = -(canvas.y / 2 - BottomReserve - Margin);
    const bool fits = _panelOffset.y + size.y / 2 <= top && _panelOffset.y - size.y / 2 >= bottom;
    if (fits)
    {
        Transform().SetLocalScale({1, 1, 1});
        Transform().SetAnchoredPosition({0, 0});
        return;
    }
    // The layer spans the safe area and scales about its middle: the panel shrinks into the room and is centred
    // in it.
    const float scale = std::clamp((top - bottom) / std::max(1.0f, size.y), 0.1f, 1.0f);
    Transform().SetLocalScale({scale, scale, 1});
    // The panel's offset shrinks with the layer: for an offset of 40 in that example, y is 50 - 20
    // = 30.
    Transform().SetAnchoredPosition({0, (top + bottom) / 2 - _panelOffset.y * scale});
}

} // namespace Kerrowan::Controller
