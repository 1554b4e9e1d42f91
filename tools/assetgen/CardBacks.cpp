/*
 * Draws one card back in layers. Paint lays down the white card, clips to an inner panel and fills
 * it with a radial glow, one of four line patterns and a sheen; once the clip is lifted it strokes
 * the frames and puts the medallion on top. SchemeOf supplies the colours, and the pattern methods
 * derive their strengths from the alpha of its Line. The patterns run past the panel and rely on
 * Paint's clip to trim them.
 */
#include "CardBacks.h"

#include "CardFaces.h"

#include <cmath>

namespace Kerrowan::AssetGen
{

namespace
{

constexpr double W = CardFacePainter::WIDTH;
constexpr double H = CardFacePainter::HEIGHT;
constexpr double MARGIN = 14.0;
// IX and IY are both 15, and IW and IH take that off both sides, so the panel stays centred on the
// card.
constexpr double IX = MARGIN + 1.0;
constexpr double IY = MARGIN + 1.0;
constexpr double IW = W - 2.0 * IX;
constexpr double IH = H - 2.0 * IY;

// Base and Deep are the inner and outer colours of the glow; Deep also outlines the panel and
// fills the medallion.
struct Scheme
{
    Color Base;
    Color Deep;
    Color Line;
};

Scheme SchemeOf(BackStyle style)
{
    switch (style)
    {
    case BackStyle::Blue:
        return {Color::Hex(0x2F6FD0), Color::Hex(0x173E8A), Color::Hex(0xFFFFFF, 0.30)};
    case BackStyle::Red:
        return {Color::Hex(0xD23A3A), Color::Hex(0x8E1620), Color::Hex(0xFFFFFF, 0.28)};
    case BackStyle::Green:
        return {Color::Hex(0x2E9B57), Color::Hex(0x145A32), Color::Hex(0xFFFFFF, 0.26)};
    case BackStyle::Pattern:
        return {Color::Hex(0x2A3C6B), Color::Hex(0x141D38), Color::Hex(0xE9B949, 0.75)};
    }
    return {};
}

} // namespace

std::string CardBackPainter::Name(BackStyle style)
{
    switch (style)
    {
    case BackStyle::Blue:
        return "Blue";
    case BackStyle::Red:
        return "Red";
    case BackStyle::Green:
        return "Green";
    case BackStyle::Pattern:
        return "Pattern";
    }
    return "Blue";
}

Surface CardBackPainter::Paint(BackStyle style) const
{
    Surface surface = NewSurface(static_cast<int>(W), static_cast<int>(H));
    Context ctx = NewContext(surface);
    cairo_t* cr = ctx.get();
    const Scheme scheme = SchemeOf(style);

    // The path is inset by 1 and the stroke is 2 wide, so the border's outer edge just meets the
    // edge of the surface.
    RoundedRect(cr, 1.0, 1.0, W - 2.0, H - 2.0, CardFacePainter::CORNER);
    SetColor(cr, Color::Hex(0xFDFDFB));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, Color::Hex(0x9FA3A8));
    cairo_stroke(cr);

    cairo_save(cr);
    RoundedRect(cr, IX, IY, IW, IH, 12.0);
    cairo_clip(cr);
    // The inner circle sits at 0.42 of the height and the outer one at the middle, which puts the
    // brightest spot slightly above the centre.
    cairo_pattern_t* glow = cairo_pattern_create_radial(W / 2.0, H * 0.42, 10.0, W / 2.0, H / 2.0, H * 0.62);
    cairo_pattern_add_color_stop_rgb(glow, 0.0, scheme.Base.R, scheme.Base.G, scheme.Base.B);
    cairo_pattern_add_color_stop_rgb(glow, 1.0, scheme.Deep.R, scheme.Deep.G, scheme.Deep.B);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context holds its own reference to the source, so this one can be dropped right after
    // painting.
    cairo_pattern_destroy(glow);

    switch (style)
    {
    case BackStyle::Blue:
        PaintLattice(cr, scheme.Line);
        break;
    case BackStyle::Red:
        PaintCircles(cr, scheme.Line);
        break;
    case BackStyle::Green:
        PaintChevrons(cr, scheme.Line);
        break;
    case BackStyle::Pattern:
        PaintRosettes(cr, scheme.Line);
        break;
    }

    // A soft sheen across the top keeps the flat pattern from looking printed-on.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0.0, IY, 0.0, IY + IH);
    cairo_pattern_add_color_stop_rgba(sheen, 0.0, 1.0, 1.0, 1.0, 0.16);
    cairo_pattern_add_color_stop_rgba(sheen, 0.45, 1.0, 1.0, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(sheen, 1.0, 0.0, 0.0, 0.0, 0.12);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    // Lifts the clip. With it still in place the panel outline below, centred on the panel's edge,
    // would lose its outer half.
    cairo_restore(cr);

    const Color frame = style == BackStyle::Pattern ? scheme.Line.WithAlpha(0.95) : Color::Hex(0xFFFFFF, 0.85);
    RoundedRect(cr, IX + 8.0, IY + 8.0, IW - 16.0, IH - 16.0, 7.0);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, frame);
    cairo_stroke(cr);
    RoundedRect(cr, IX + 13.0, IY + 13.0, IW - 26.0, IH - 26.0, 5.0);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, frame.WithAlpha(frame.A * 0.6));
    cairo_stroke(cr);
    RoundedRect(cr, IX, IY, IW, IH, 12.0);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, scheme.Deep);
    cairo_stroke(cr);

    PaintMedallion(cr, scheme.Deep, frame);
    return surface;
}

void CardBackPainter::PaintLattice(cairo_t* cr, const Color& line) const
{
    constexpr double STEP = 24.0;
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, line);
    for (double d = -H; d < W + H; d += STEP)
    {
        cairo_move_to(cr, d, 0.0);
        cairo_line_to(cr, d + H * 0.7, H);
        cairo_move_to(cr, d, 0.0);
        cairo_line_to(cr, d - H * 0.7, H);
    }
    // All lines form one path and are stroked once, so the translucent colour does not build up
    // where they cross.
    cairo_stroke(cr);
    // Small diamonds in every other cell give the lattice its woven look.
    const double dy = STEP / 0.7;
    for (int row = -2; row * dy / 2.0 < H + dy; ++row)
    {
        for (int col = -2; col * STEP / 2.0 < W + STEP; ++col)
        {
            // Comparing with 0 rather than 1 matters for negative sums, where -1 % 2 is -1.
            // Diamonds in a row lie 24 apart, and the next row is shifted by 12 and lowered by
            // about 17.1.
            if ((row + col) % 2 != 0)
            {
                continue;
            }
            const double x = col * STEP / 2.0;
            const double y = row * dy / 2.0;
            cairo_move_to(cr, x, y - 5.0);
            cairo_line_to(cr, x + 3.5, y);
            cairo_line_to(cr, x, y + 5.0);
            cairo_line_to(cr, x - 3.5, y);
            cairo_close_path(cr);
        }
    }
    SetColor(cr, line.WithAlpha(line.A * 1.4));
    cairo_fill(cr);
}

void CardBackPainter::PaintCircles(cairo_t* cr, const Color& line) const
{
    // Centres on a triangular lattice one radius apart: every circle passes through its neighbours' centres.
    constexpr double R = 22.0;
    // With R = 22 the rows are about 19.05 apart and odd rows shift by 11; 11 squared plus 19.05
    // squared is about 22 squared, so neighbours in the next row are one radius away too.
    const double rowStep = R * std::sqrt(3.0) / 2.0;
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, line);
    for (int row = -12; row <= 12; ++row)
    {
        const double offset = (row % 2 == 0) ? 0.0 : R / 2.0;
        for (double x = W / 2.0 - R * 7.0 + offset; x < W + R; x += R)
        {
            // Without a new sub-path Cairo would draw a line from the end of one circle to the
            // start of the next.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, H / 2.0 + row * rowStep, R, 0.0, 2.0 * M_PI);
        }
    }
    cairo_stroke(cr);
}

void CardBackPainter::PaintChevrons(cairo_t* cr, const Color& line) const
{
    constexpr double STEP = 20.0;
    constexpr double TOOTH = 18.0;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    int band = 0;
    for (double y = -STEP; y < H + STEP; y += STEP, ++band)
    {
        cairo_move_to(cr, -TOOTH, y);
        bool up = true;
        for (double x = 0.0; x <= W + TOOTH * 2.0; x += TOOTH)
        {
            cairo_line_to(cr, x, y + (up ? -8.0 : 8.0));
            up = !up;
        }
        // Width and colour apply to a whole stroke, so each band is stroked on its own: even bands
        // 5 wide at full strength, odd ones 2 wide at 0.8 of it.
        cairo_set_line_width(cr, band % 2 == 0 ? 5.0 : 2.0);
        SetColor(cr, line.WithAlpha(band % 2 == 0 ? line.A : line.A * 0.8));
        cairo_stroke(cr);
    }
}

void CardBackPainter::PaintRosettes(cairo_t* cr, const Color& line) const
{
    constexpr double CELL = 46.0;
    cairo_set_line_width(cr, 1.4);
    for (int row = -1; row * CELL < H + CELL; ++row)
    {
        for (int col = -1; col * CELL < W + CELL; ++col)
        {
            // Counting from column 3 and row 4 puts one star exactly on the card's centre, and the
            // others spread evenly from there.
            const double cx = W / 2.0 + (col - 3) * CELL;
            const double cy = H / 2.0 + (row - 4) * CELL;
            // An eight-pointed star from two overlapping squares, ringed by a circle.
            for (int k = 0; k < 2; ++k)
            {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, k * M_PI / 4.0);
                cairo_rectangle(cr, -12.0, -12.0, 24.0, 24.0);
                // The restore undoes the rotation but keeps the path, so both squares are gathered
                // for the single stroke below.
                cairo_restore(cr);
            }
            SetColor(cr, line);
            cairo_stroke(cr);
            cairo_arc(cr, cx, cy, 5.0, 0.0, 2.0 * M_PI);
            cairo_fill(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + CELL / 2.0, cy + CELL / 2.0, 3.0, 0.0, 2.0 * M_PI);
            SetColor(cr, line.WithAlpha(line.A * 0.7));
            cairo_fill(cr);
            // A star's tip lies 12 times the root of 2, about 16.97, from its centre, so the link
            // starts at 17 and runs 46 - 34 = 12 units to the next star. Only the right and lower
            // links are drawn; the cells to the left and above supply the others.
            cairo_move_to(cr, cx + 17.0, cy);
            cairo_line_to(cr, cx + CELL - 17.0, cy);
            cairo_move_to(cr, cx, cy + 17.0);
            cairo_line_to(cr, cx, cy + CELL - 17.0);
            SetColor(cr, line.WithAlpha(line.A * 0.5));
            cairo_stroke(cr);
        }
    }
}

void CardBackPainter::PaintMedallion(cairo_t* cr, const Color& base, const Color& line) const
{
    const double cx = W / 2.0;
    const double cy = H / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 1.22);
    cairo_arc(cr, 0.0, 0.0, 46.0, 0.0, 2.0 * M_PI);
    // The scale is undone before stroking, so the oval has radii of 46 and about 56 while its line
    // stays evenly thick.
    cairo_restore(cr);
    SetColor(cr, base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3.0);
    SetColor(cr, line.WithAlpha(1.0).Mix(Color::Hex(0xFFFFFF), 0.0));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 1.22);
    cairo_arc(cr, 0.0, 0.0, 39.0, 0.0, 2.0 * M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, line);
    cairo_stroke(cr);
    const Color pip = line.WithAlpha(1.0);
    // The four suits sit at the points of a cross, 24 above and below the centre and 22 to each
    // side, in an opaque form of the line colour.
    FillSuit(cr, Suit::Spade, cx, cy - 24.0, 22.0, pip);
    FillSuit(cr, Suit::Heart, cx + 22.0, cy, 22.0, pip);
    FillSuit(cr, Suit::Club, cx, cy + 24.0, 22.0, pip);
    FillSuit(cr, Suit::Diamond, cx - 22.0, cy, 22.0, pip);
}

} // namespace Kerrowan::AssetGen
