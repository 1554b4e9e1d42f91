/*
 * Draws a picture, or a plain coloured rectangle when there is no sprite, by cutting cells out of
 * the object's four world corners. A sliced sprite with a border becomes up to nine cells, so its
 * corners keep their proportions while the middle stretches; otherwise the picture is one cell,
 * narrowed or flattened when its aspect is to be kept. Before the first frame, the same corners
 * tell the decoder at what scale the picture will be needed.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Platform
{

namespace
{

// A point of the rectangle spanned by the world corners, at fractions u (left → right) and v (bottom → top).
Vector2 At(const std::array<Vector3, 4>& corners, float u, float v)
{
    // Corner 0 is the lower left, 1 the upper left and 3 the lower right. Working along these two
    // edges keeps the cells right when the object is rotated.
    const Vector2 origin = corners[0].XY();
    const Vector2 across = corners[3].XY() - origin;
    const Vector2 up = corners[1].XY() - origin;
    return origin + across * u + up * v;
}

std::array<Vector2, 4> Cell(const std::array<Vector3, 4>& corners, float u0, float v0, float u1, float v1)
{
    return {At(corners, u0, v0), At(corners, u0, v1), At(corners, u1, v1), At(corners, u1, v0)};
}

} // namespace

void Image::QueuePictures() const
{
    const std::shared_ptr<Sprite>& sprite = ActiveSprite();
    if (!sprite)
    {
        return;
    }
    // A plain picture is drawn at the size of its rectangle on the screen, or smaller to keep its aspect; a sliced
    // one may show parts of it at their own size.
    float scale = 1.0f;
    const Vector2 pixels = sprite->Size();
    if (_type != ImageType::Sliced && pixels.x > 0 && pixels.y > 0)
    {
        const auto corners = Transform().GetWorldCorners();
        const Vector2 origin = Canvas::WorldToScreen(corners[0].XY());
        const float across = (Canvas::WorldToScreen(corners[3].XY()) - origin).Magnitude();
        const float up = (Canvas::WorldToScreen(corners[1].XY()) - origin).Magnitude();
        // The larger ratio wins, so neither side gets too few pixels: a 200 x 100 picture shown at
        // 100 x 80 pixels asks for max(0.5, 0.8) = 0.8.
        scale = std::max(across / pixels.x, up / pixels.y);
    }
    PictureDecoder::Queue(sprite, scale);
}

void Image::Draw(Renderer& renderer, float alpha)
{
    Color color = DrawColor();
    color.a *= alpha;
    if (color.a <= 0)
    {
        return;
    }
    const auto corners = Transform().GetWorldCorners();
    const Sprite* sprite = ActiveSprite().get();
    if (sprite == nullptr)
    {
        renderer.DrawRect(Cell(corners, 0, 0, 1, 1), color);
        return;
    }
    const Vector2 size = Transform().Size();
    // Measured along the diagonal in world space, so a change of scale counts as well as a change
    // of the rectangle.
    const bool sizeChanging = SizeChanging(corners[2].XY() - corners[0].XY());
    if (_type == ImageType::Sliced && sprite->HasBorder() && size.x > 0 && size.y > 0)
    {
        const Vector2 pixels = sprite->Size();
        float left = sprite->BorderLeft() * _pixelsPerUnit;
        float right = sprite->BorderRight() * _pixelsPerUnit;
        float bottom = sprite->BorderBottom() * _pixelsPerUnit;
        float top = sprite->BorderTop() * _pixelsPerUnit;
        // A rectangle smaller than its borders shrinks them in proportion.
        if (left + right > size.x)
        {
            // Borders of 60 and 60 in a width of 90 shrink by 0.75 to 45 each, which leaves the
            // middle column no width.
            const float shrink = size.x / (left + right);
            left *= shrink;
            right *= shrink;
        }
        if (bottom + top > size.y)
        {
            const float shrink = size.y / (bottom + top);
            bottom *= shrink;
            top *= shrink;
        }
        const float xs[4] = {0, left / size.x, 1 - right / size.x, 1};
        const float ys[4] = {0, bottom / size.y, 1 - top / size.y, 1};
        const float us[4] = {0, sprite->BorderLeft() / pixels.x, 1 - sprite->BorderRight() / pixels.x, 1};
        // Texture v runs from the top down while ys runs from the bottom up, hence the reversed
        // order. Positions use the scaled borders, texture coordinates the sprite's own: borders
        // of 30 on a 90-pixel sprite, drawn 300 wide at one unit per pixel, cut the rectangle at
        // 0.1 and 0.9 but the texture at 1/3 and 2/3.
        const float vs[4] = {1, 1 - sprite->BorderBottom() / pixels.y, sprite->BorderTop() / pixels.y, 0};
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                // Cells without width or height are skipped, such as those of a side that has no
                // border.
                if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row])
                {
                    continue;
                }
                renderer.DrawSprite(sprite, Cell(corners, xs[column], ys[row], xs[column + 1], ys[row + 1]), color,
                                    {us[column], vs[row + 1], us[column + 1], vs[row]}, sizeChanging);
            }
        }
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    const Vector2 pixels = sprite->Size();
    if (_preserveAspect && size.x > 0 && size.y > 0 && pixels.x > 0 && pixels.y > 0)
    {
        const float spriteAspect = pixels.x / pixels.y;
        const float rectAspect = size.x / size.y;
        if (rectAspect > spriteAspect)
        {
            // A square sprite in a 200 x 100 rectangle uses 1 / 2 of the width, centred from 0.25
            // to 0.75, at full height.
            const float used = spriteAspect / rectAspect;
            u0 = 0.5f - used / 2;
            u1 = 0.5f + used / 2;
        }
        else
        {
            const float used = rectAspect / spriteAspect;
            v0 = 0.5f - used / 2;
            v1 = 0.5f + used / 2;
        }
    }
    renderer.DrawSprite(sprite, Cell(corners, u0, v0, u1, v1), color, {0, 0, 1, 1}, sizeChanging);
}

} // namespace Platform
