/*
 * Draws a label by packing its style, world scale and world corners into one request, unless the
 * text is empty or fully transparent.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace Platform
{

void Text::Draw(Renderer& renderer, float alpha)
{
    if (_text.empty())
    {
        return;
    }
    Color color = DrawColor();
    color.a *= alpha;
    if (color.a <= 0)
    {
        return;
    }
    Renderer::TextRequest request;
    request.String = &_text;
    const float scale = Transform().LossyScale().y;
    // A font size of 40 under a world scale of 1.5 is requested as 60.
    request.FontSize = _fontSize * scale;
    // SizeChanging comes first in the condition, so it is told the scale even when that is zero.
    if (SizeChanging({scale, scale}) && scale > 0)
    {
        request.Stretch = scale;
    }
    request.Bold = _bold;
    request.Wrap = _wrap;
    request.BestFit = _bestFit;
    request.LineSpacing = _lineSpacing;
    request.Alignment = _alignment;
    request.Box = BoundsOf(Transform().GetWorldCorners());
    request.TextColor = color;
    renderer.DrawText(request);
}

} // namespace Platform
