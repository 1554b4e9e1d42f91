/*
 * Wraps cairo for drawing suits, text, rounded boxes, shadows and scaled pictures. Path helpers
 * such as RoundedRect and SuitPath append to the context's current path and leave filling or
 * stroking to the caller, while FillSuit, CenteredText, PaintScaled and SoftShadow paint at once.
 * BlurSurface and HalfSize bypass the context and work on raw ARGB32 pixels, so they flush cairo
 * first and mark the changed surface dirty afterwards. Surfaces and contexts are owned by smart
 * pointers that release them at the end of their scope.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Kerrowan::AssetGen
{

// Unpacks 0xRRGGBB into channels from 0 to 1: 0xFF8000 gives R 1.0, G 128/255 = 0.502 and B 0.0.
Color Color::Hex(std::uint32_t rgb, double alpha)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Linear blend that includes alpha: t = 0 gives this color and t = 1 gives other. t is not
// clamped, so values outside 0 to 1 extrapolate.
Color Color::Mix(const Color& other, double t) const
{
    return {R + (other.R - R) * t, G + (other.G - G) * t, B + (other.B - B) * t, A + (other.A - A) * t};
}

Surface NewSurface(int width, int height)
{
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

// The cairo context takes its own reference to the surface, so the two owners may be destroyed in
// either order.
Context NewContext(const Surface& surface)
{
    Context cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
    return cr;
}

void SetColor(cairo_t* cr, const Color& color)
{
    cairo_set_source_rgba(cr, color.R, color.G, color.B, color.A);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Corners larger than half a side would overlap, so a 140x88 box gets a radius of at most 44.
    r = std::min({r, w / 2.0, h / 2.0});
    // Without a new sub-path, cairo_arc would draw a line from an existing current point to the
    // first corner. The straight sides rely on that same joining between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, M_PI / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2.0, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

namespace
{

// Unit shapes live in a box from -0.5 to 0.5 on both axes.
void HeartUnit(cairo_t* cr)
{
    // Cairo's y axis points down, so this start at y = 0.5 is the heart's bottom tip. The left
    // half is traced upwards first, then mirrored on the way back.
    cairo_move_to(cr, 0.0, 0.5);
    cairo_curve_to(cr, -0.12, 0.33, -0.5, 0.1, -0.5, -0.2);
    cairo_curve_to(cr, -0.5, -0.4, -0.36, -0.5, -0.25, -0.5);
    cairo_curve_to(cr, -0.12, -0.5, -0.03, -0.43, 0.0, -0.3);
    cairo_curve_to(cr, 0.03, -0.43, 0.12, -0.5, 0.25, -0.5);
    cairo_curve_to(cr, 0.36, -0.5, 0.5, -0.4, 0.5, -0.2);
    cairo_curve_to(cr, 0.5, 0.1, 0.12, 0.33, 0.0, 0.5);
    cairo_close_path(cr);
}

void DiamondUnit(cairo_t* cr)
{
    cairo_move_to(cr, 0.0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.26, -0.12, 0.4, 0.0);
    cairo_curve_to(cr, 0.26, 0.12, 0.12, 0.3, 0.0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.26, 0.12, -0.4, 0.0);
    cairo_curve_to(cr, -0.26, -0.12, -0.12, -0.3, 0.0, -0.5);
    cairo_close_path(cr);
}

void SpadeUnit(cairo_t* cr)
{
    cairo_move_to(cr, 0.0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.5, -0.1, 0.5, 0.12);
    cairo_curve_to(cr, 0.5, 0.3, 0.37, 0.38, 0.25, 0.38);
    cairo_curve_to(cr, 0.14, 0.38, 0.06, 0.32, 0.03, 0.24);
    cairo_curve_to(cr, 0.05, 0.38, 0.1, 0.46, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.1, 0.46, -0.05, 0.38, -0.03, 0.24);
    cairo_curve_to(cr, -0.06, 0.32, -0.14, 0.38, -0.25, 0.38);
    cairo_curve_to(cr, -0.37, 0.38, -0.5, 0.3, -0.5, 0.12);
    cairo_curve_to(cr, -0.5, -0.1, -0.12, -0.3, 0.0, -0.5);
    cairo_close_path(cr);
}

// Every sub-path runs clockwise so the non-zero rule fills the union in one pass.
void ClubUnit(cairo_t* cr)
{
    const double r = 0.215;
    // Each disc opens its own sub-path; otherwise cairo would connect the end of one circle to the
    // start of the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, -0.27, r, 0.0, 2.0 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.265, 0.07, r, 0.0, 2.0 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.265, 0.07, r, 0.0, 2.0 * M_PI);
    cairo_new_sub_path(cr);
    // This small disc plugs the gap between the three leaves where the stem begins.
    cairo_arc(cr, 0.0, 0.0, 0.14, 0.0, 2.0 * M_PI);
    cairo_move_to(cr, -0.035, 0.0);
    cairo_line_to(cr, 0.035, 0.0);
    cairo_curve_to(cr, 0.04, 0.25, 0.1, 0.42, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.1, 0.42, -0.04, 0.25, -0.035, 0.0);
    cairo_close_path(cr);
}

} // namespace

void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size)
{
    // Cairo stores path points already transformed, so the outline keeps its place and size after
    // the restore while the caller's coordinate system comes back unchanged.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (suit)
    {
    case Suit::Spade:
        SpadeUnit(cr);
        break;
    case Suit::Heart:
        HeartUnit(cr);
        break;
    case Suit::Club:
        ClubUnit(cr);
        break;
    case Suit::Diamond:
        DiamondUnit(cr);
        break;
    }
    cairo_restore(cr);
}

void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, const Color& color, bool upsideDown)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (upsideDown)
    {
        // Turning about the translated origin flips the suit in place, because its unit box is
        // centred there.
        cairo_rotate(cr, M_PI);
    }
    // SuitPath only appends, so a path left over from earlier drawing would be filled as well.
    cairo_new_path(cr);
    SuitPath(cr, suit, 0.0, 0.0, size);
    // The club's overlapping discs need the winding rule; even-odd would punch holes where they
    // cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void SelectFont(cairo_t* cr, Font font, double size)
{
    cairo_set_font_face(cr, FontBook::Face(font));
    cairo_set_font_size(cr, size);
}

void TextInk(cairo_t* cr, const std::string& text, Font font, double size, double& width, double& height)
{
    SelectFont(cr, font, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    width = ext.width;
    height = ext.height;
}

// Measures the ink box before squeezing, then moves the pen so that the middle of that box lands
// on the origin. The font is selected outside the save, so it stays selected on the context after
// the call.
void CenteredText(cairo_t* cr, const std::string& text, Font font, double size, double cx, double cy, double squeeze)
{
    SelectFont(cr, font, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1.0);
    // The bearings give the offset from the pen position to the ink's top left corner. With
    // x_bearing 2 and width 20 the pen starts at -12, so the ink runs from -10 to 10.
    cairo_move_to(cr, -ext.x_bearing - ext.width / 2.0, -ext.y_bearing - ext.height / 2.0);
    cairo_show_text(cr, text.c_str());
    // cairo_show_text leaves the current point after the last glyph, which would otherwise join
    // onto the next shape.
    cairo_new_path(cr);
    cairo_restore(cr);
}

namespace
{

// Blurs one row or column with a running sum, so the cost does not grow with the radius. stride is
// the byte distance between neighbouring pixels: 4 along a row, the surface stride down a column.
void BoxBlurLine(std::uint8_t* data, int count, int stride, int radius, std::vector<std::uint32_t>& tmp)
{
    tmp.resize(static_cast<std::size_t>(count));
    for (int channel = 0; channel < 4; ++channel)
    {
        for (int i = 0; i < count; ++i)
        {
            // The line is copied first because data is overwritten while the window still needs
            // the old values.
            tmp[static_cast<std::size_t>(i)] = data[i * stride + channel];
        }
        std::uint32_t sum = 0;
        const int window = 2 * radius + 1;
        for (int i = -radius; i <= radius; ++i)
        {
            // Positions beyond an end repeat the edge pixel, so the window holds 2 * radius + 1
            // values everywhere, 7 for radius 3.
            sum += tmp[static_cast<std::size_t>(std::clamp(i, 0, count - 1))];
        }
        for (int i = 0; i < count; ++i)
        {
            data[i * stride + channel] = static_cast<std::uint8_t>(sum / static_cast<std::uint32_t>(window));
            // Slides the window one pixel: for radius 3 at i = 10 it adds pixel 14 and drops pixel
            // 7.
            sum += tmp[static_cast<std::size_t>(std::clamp(i + radius + 1, 0, count - 1))];
            sum -= tmp[static_cast<std::size_t>(std::clamp(i - radius, 0, count - 1))];
        }
    }
}

} // namespace

void BlurSurface(cairo_surface_t* surface, int radius)
{
    if (radius <= 0)
    {
        return;
    }
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> tmp;
    // Each pass spreads a pixel by radius in every direction, so three passes reach 3 * radius.
    for (int pass = 0; pass < 3; ++pass)
    {
        for (int y = 0; y < h; ++y)
        {
            BoxBlurLine(data + y * stride, w, 4, radius, tmp);
        }
        for (int x = 0; x < w; ++x)
        {
            BoxBlurLine(data + x * 4, h, stride, radius, tmp);
        }
    }
    cairo_surface_mark_dirty(surface);
}

Surface HalfSize(cairo_surface_t* source)
{
    cairo_surface_flush(source);
    // Integer division drops the last column or row of an odd-sized source, which keeps the reads
    // at 2 * x + 1 and 2 * y + 1 inside it.
    const int width = cairo_image_surface_get_width(source) / 2;
    const int height = cairo_image_surface_get_height(source) / 2;
    const int stride = cairo_image_surface_get_stride(source);
    const std::uint8_t* from = cairo_image_surface_get_data(source);
    Surface half = NewSurface(width, height);
    cairo_surface_flush(half.get());
    std::uint8_t* to = cairo_image_surface_get_data(half.get());
    const int halfStride = cairo_image_surface_get_stride(half.get());
    for (int y = 0; y < height; ++y)
    {
        const auto* top = reinterpret_cast<const std::uint32_t*>(from + (2 * y) * stride);
        const auto* bottom = reinterpret_cast<const std::uint32_t*>(from + (2 * y + 1) * stride);
        auto* out = reinterpret_cast<std::uint32_t*>(to + y * halfStride);
        for (int x = 0; x < width; ++x)
        {
            std::uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8)
            {
                const auto channel = [shift](std::uint32_t p) { return (p >> shift) & 0xFFu; };
                const std::uint32_t sum =
                    channel(top[2 * x]) + channel(top[2 * x + 1]) + channel(bottom[2 * x]) + channel(bottom[2 * x + 1]);
                // Adding 2 rounds to nearest. Four channels of 255 give 1022 / 4 = 255, so a
                // channel cannot spill into its neighbour.
                pixel |= ((sum + 2) / 4) << shift;
            }
            out[x] = pixel;
        }
    }
    cairo_surface_mark_dirty(half.get());
    return half;
}

void PaintScaled(cairo_t* cr, cairo_surface_t* source, double cx, double cy, double w, double h, double angle)
{
    const double sw = cairo_image_surface_get_width(source);
    const double sh = cairo_image_surface_get_height(source);
    // The smaller ratio keeps the proportions and fits both sides; a 100x200 source in a 100x100
    // box is scaled by 0.5.
    const double scale = std::min(w / sw, h / sh);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // A source is fixed to the coordinate system in force when it is set, so this has to follow
    // the transforms, and the filter has to follow this.
    cairo_set_source_surface(cr, source, -sw / 2.0, -sh / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double alpha, int blur)
{
    // Matches the full reach of the three blur passes, so the shadow fades out before the surface
    // edge. A 160x224 card with blur 3 needs 178x242 pixels.
    const int pad = blur * 3;
    const int sw = static_cast<int>(std::ceil(w)) + 2 * pad;
    const int sh = static_cast<int>(std::ceil(h)) + 2 * pad;
    Surface shadow = NewSurface(sw, sh);
    {
        // The inner scope ends the drawing context before BlurSurface edits the pixels directly.
        Context sc = NewContext(shadow);
        RoundedRect(sc.get(), pad, pad, w, h, r);
        cairo_set_source_rgba(sc.get(), 0.0, 0.0, 0.0, alpha);
        cairo_fill(sc.get());
    }
    BlurSurface(shadow.get(), blur);
    cairo_save(cr);
    cairo_set_source_surface(cr, shadow.get(), x - pad, y - pad);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace Kerrowan::AssetGen
