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
    const auto corners = Transform().GetWorldCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vector3& corner : corners)
    {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    Renderer::TextRequest request;
    request.String = &_text;
    const float scale = Transform().LossyScale().y;
    request.FontSize = _fontSize * scale;
    if (_scaleWatch.Changing({scale, scale}) && scale > 0)
    {
        request.Stretch = scale;
    }
    request.Bold = _bold;
    request.Wrap = _wrap;
    request.BestFit = _bestFit;
    request.LineSpacing = _lineSpacing;
    request.Alignment = _alignment;
    request.Box = {left, bottom, right - left, top - bottom};
    request.TextColor = color;
    renderer.DrawText(request);
}

} // namespace Platform
