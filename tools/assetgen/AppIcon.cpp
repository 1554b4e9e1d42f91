/*
 * Draws the icon with cairo as green felt, a blue card back and an ace of spades, in that order,
 * so each layer covers the one before. Measurements are mostly fractions of the side length, with
 * lower limits for line widths and shadows. Under DETAIL_SIZE the cards are drawn in a plainer
 * form. WriteAll paints each listed size and hands it to the writer under its theme path.
 */
#include "AppIcon.h"

#include "AssetWriter.h"
#include "CardBacks.h"

#include <algorithm>
#include <cmath>

namespace Kerrowan::AssetGen
{

namespace
{

#ifndef SOLITAIRE_APP_ID
#error "the build names the icon after the program's desktop id (SOLITAIRE_APP_ID)"
#endif

constexpr double CARD_ASPECT = 280.0 / 392.0;
// Below this the card back's pattern and the rank letter would only be noise.
constexpr int DETAIL_SIZE = 48;

void Felt(cairo_t* cr, double s)
{
    const double inset = s * 0.04;
    const double side = s - 2.0 * inset;
    RoundedRect(cr, inset, inset, side, side, s * 0.2);
    cairo_pattern_t* felt = cairo_pattern_create_radial(s * 0.45, s * 0.4, s * 0.05, s * 0.5, s * 0.5, s * 0.7);
    cairo_pattern_add_color_stop_rgb(felt, 0.0, 0.20, 0.62, 0.36);
    cairo_pattern_add_color_stop_rgb(felt, 1.0, 0.06, 0.31, 0.17);
    cairo_set_source(cr, felt);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(felt);
    cairo_set_line_width(cr, std::max(1.0, s / 64.0));
    SetColor(cr, Color::Hex(0x0B3B20));
    cairo_stroke(cr);
}

// Places the drawing space on a card's centre, turned, with the card's size returned.
void OnCard(cairo_t* cr, double s, double cx, double cy, double angle, double& w, double& h)
{
    // At 512 pixels the card is 327.68 high and about 234 wide. The move and turn stay on the
    // context, so callers save before and restore after.
    h = s * 0.64;
    w = h * CARD_ASPECT;
    cairo_translate(cr, s * cx, s * cy);
    cairo_rotate(cr, angle);
}

void Back(cairo_t* cr, double s, cairo_surface_t* back)
{
    double w = 0.0;
    double h = 0.0;
    cairo_save(cr);
    OnCard(cr, s, 0.40, 0.50, -0.26, w, h);
    if (s >= DETAIL_SIZE)
    {
        SoftShadow(cr, -w / 2.0, -h / 2.0 + s * 0.01, w, h, w * 0.08, 0.35, std::max(1, static_cast<int>(s / 64.0)));
        // PaintScaled gets the centre and angle itself, so the turned space must be left first or
        // the back would be moved and turned twice.
        cairo_restore(cr);
        PaintScaled(cr, back, s * 0.40, s * 0.50, w, h, -0.26);
        return;
    }
    RoundedRect(cr, -w / 2.0, -h / 2.0, w, h, w * 0.1);
    SetColor(cr, Color::Hex(0xFFFFFF));
    cairo_fill(cr);
    RoundedRect(cr, -w / 2.0 + s * 0.03, -h / 2.0 + s * 0.03, w - s * 0.06, h - s * 0.06, w * 0.06);
    SetColor(cr, Color::Hex(0x1E4FA8));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Front(cairo_t* cr, double s)
{
    double w = 0.0;
    double h = 0.0;
    cairo_save(cr);
    OnCard(cr, s, 0.60, 0.52, 0.14, w, h);
    if (s >= DETAIL_SIZE)
    {
        SoftShadow(cr, -w / 2.0, -h / 2.0 + s * 0.015, w, h, w * 0.08, 0.4, std::max(1, static_cast<int>(s / 48.0)));
    }
    RoundedRect(cr, -w / 2.0, -h / 2.0, w, h, w * 0.1);
    SetColor(cr, Color::Hex(0xFFFFFF));
    // Keeps the path, so the outline below follows the same edge.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(0.75, s / 128.0));
    SetColor(cr, Color::Hex(0x9FA3A8));
    cairo_stroke(cr);
    const Color ink = Color::Hex(0x1B1B1F);
    if (s >= DETAIL_SIZE)
    {
        SetColor(cr, ink);
        CenteredText(cr, "A", Font::SansCondensedBold, h * 0.2, -w / 2.0 + w * 0.2, -h / 2.0 + h * 0.14);
        FillSuit(cr, Suit::Spade, 0.0, h * 0.06, w * 0.62, ink);
    }
    else
    {
        // With no letter in the corner the spade can be larger and sit in the middle.
        FillSuit(cr, Suit::Spade, 0.0, 0.0, w * 0.72, ink);
    }
    cairo_restore(cr);
}

} // namespace

const std::vector<int>& AppIconPainter::Sizes()
{
    static const std::vector<int> SIZES = {16, 24, 32, 48, 64, 128, 256, 512};
    return SIZES;
}

std::string AppIconPainter::RelativePath(int size)
{
    const std::string side = std::to_string(size);
    return "Icons/hicolor/" + side + "x" + side + "/apps/" + SOLITAIRE_APP_ID + ".png";
}

Surface AppIconPainter::Paint(int size) const
{
    Surface surface = NewSurface(size, size);
    Context ctx = NewContext(surface);
    cairo_t* cr = ctx.get();
    const double s = size;
    Felt(cr, s);
    const Surface back = CardBackPainter().Paint(BackStyle::Blue);
    Back(cr, s, back.get());
    Front(cr, s);
    return surface;
}

void AppIconPainter::WriteAll(AssetWriter& writer) const
{
    for (const int size : Sizes())
    {
        // The painted surface is a temporary that lives until this call returns, so the pointer is
        // valid only during it.
        writer.WritePng(RelativePath(size), Paint(size).get());
    }
}

} // namespace Kerrowan::AssetGen
