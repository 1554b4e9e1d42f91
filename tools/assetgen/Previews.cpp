/*
 * Composes square tiles from finished pictures: a cropped table, a single card back, or a fan of
 * three card faces. The card tiles share CardWithShadow, which lays down a blurred shadow before
 * the card. Faces are rendered on demand through the CardFacePainter held by reference, so that
 * painter must outlive this one.
 */
#include "Previews.h"

#include <cmath>

namespace Kerrowan::AssetGen
{

namespace
{

constexpr double TILE_RADIUS = 36.0;

void CardWithShadow(cairo_t* cr, cairo_surface_t* card, double cx, double cy, double h, double angle)
{
    const double w = h * 5.0 / 7.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Drawn inside the rotated system, so the shadow's offset of 2 right and 4 down turns with the
    // card.
    SoftShadow(cr, -w / 2.0 + 2.0, -h / 2.0 + 4.0, w, h, h * 0.06, 0.35, 3);
    cairo_restore(cr);
    PaintScaled(cr, card, cx, cy, w, h, angle);
}

} // namespace

Surface PreviewPainter::Background(cairo_surface_t* table) const
{
    Surface s = NewSurface(SIZE, SIZE);
    Context ctx = NewContext(s);
    cairo_t* cr = ctx.get();
    const double tw = cairo_image_surface_get_width(table);
    const double th = cairo_image_surface_get_height(table);
    RoundedRect(cr, 4.0, 4.0, SIZE - 8.0, SIZE - 8.0, TILE_RADIUS);
    cairo_save(cr);
    cairo_clip(cr);
    // The middle of the table, where the vignette is gentle.
    const double scale = SIZE / (tw * 0.8);
    cairo_translate(cr, SIZE / 2.0, SIZE / 2.0);
    cairo_scale(cr, scale, scale);
    // Puts the point 45 percent down the table at the tile's centre.
    cairo_set_source_surface(cr, table, -tw / 2.0, -th * 0.45);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // The clip used up the first path, so it is built again. The stroke comes after the restore
    // because the clip would cut off its outer half.
    RoundedRect(cr, 4.0, 4.0, SIZE - 8.0, SIZE - 8.0, TILE_RADIUS);
    cairo_set_line_width(cr, 3.0);
    SetColor(cr, Color::Hex(0xFFFFFF, 0.35));
    cairo_stroke(cr);
    return s;
}

Surface PreviewPainter::Back(cairo_surface_t* back) const
{
    Surface s = NewSurface(SIZE, SIZE);
    Context ctx = NewContext(s);
    // A height of 224 gives a width of 160. The shadow reaches 112 + 4 + 9 = 125 pixels below the
    // centre, just inside the 128 available.
    CardWithShadow(ctx.get(), back, SIZE / 2.0, SIZE / 2.0, 224.0, 0.0);
    return s;
}

Surface PreviewPainter::Fronts(Front front) const
{
    struct Pick
    {
        Suit CardSuit;
        int Rank;
    };
    Pick picks[3] = {{Suit::Spade, 1}, {Suit::Heart, 13}, {Suit::Club, 12}};
    if (front == Front::FourColor)
    {
        picks[0] = {Suit::Club, 1};
        picks[1] = {Suit::Diamond, 13};
        picks[2] = {Suit::Heart, 12};
    }
    else if (front == Front::Large)
    {
        picks[0] = {Suit::Spade, 1};
        picks[1] = {Suit::Diamond, 10};
        picks[2] = {Suit::Heart, 13};
    }
    Surface s = NewSurface(SIZE, SIZE);
    Context ctx = NewContext(s);
    constexpr double CARD_H = 168.0;
    const double pivotX = SIZE / 2.0;
    const double pivotY = SIZE + 60.0;
    // The centres lie on a circle of radius 192 around a pivot below the tile, about (86, 129),
    // (128, 124) and (170, 129). Later cards cover earlier ones.
    for (int i = 0; i < 3; ++i)
    {
        const double angle = (i - 1) * 0.22;
        const double dist = pivotY - 124.0;
        const double cx = pivotX + std::sin(angle) * dist;
        const double cy = pivotY - std::cos(angle) * dist;
        Surface card = _faces.Paint(front, picks[i].CardSuit, picks[i].Rank);
        CardWithShadow(ctx.get(), card.get(), cx, cy, CARD_H, angle);
    }
    return s;
}

} // namespace Kerrowan::AssetGen
