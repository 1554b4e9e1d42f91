/*
 * Paints UI sprites with cairo and writes them as PNG files under Sprites/UI. Each painter method
 * makes its own surface, opens a context on it, lays down shapes from back to front and returns
 * the surface, so the methods can run in any order. The helpers share one habit that the drawing
 * relies on: a fill or stroke uses up the current path, and the preserving variants keep it where
 * a rim must follow. The logo is the one sprite that also needs the card face painter given at
 * construction.
 */
#include "UiSprites.h"

#include "AssetWriter.h"
#include "CardFaces.h"

#include <cmath>
#include <initializer_list>

namespace Kerrowan::AssetGen
{

namespace
{

const Color WHITE = Color::Hex(0xFFFFFF);
const Color GREEN = Color::Hex(0x34C759);
const Color GREY = Color::Hex(0xB8BCC4);

// cairo_fill clears the path, so a caller can begin its next shape at once without a line joining
// it to this one.
void Fill(cairo_t* cr, const Color& color)
{
    SetColor(cr, color);
    cairo_fill(cr);
}

// One colour stop of a gradient: where along it (0 to 1) and the colour there.
struct Stop
{
    double At, R, G, B;
};

// Fills the current path with a gradient from `top` down to `bottom`, then draws its rim over the edge.
void FillWithRim(cairo_t* cr, double top, double bottom, std::initializer_list<Stop> stops, double rimWidth,
                 const Color& rim)
{
    // The gradient runs straight down, so only y matters and one pair of heights serves a shape of
    // any width.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0.0, top, 0.0, bottom);
    for (const Stop& stop : stops)
    {
        cairo_pattern_add_color_stop_rgb(fill, stop.At, stop.R, stop.G, stop.B);
    }
    cairo_set_source(cr, fill);
    // The path is kept here because the rim strokes the same outline. A stroke is centred on its
    // path, so half of rimWidth lies outside the shape: a 10 pixel rim reaches 5 pixels past it,
    // and the surface needs that much room.
    cairo_fill_preserve(cr);
    // This drops only the local reference. The context holds its own until SetColor replaces the
    // source.
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, rimWidth);
    SetColor(cr, rim);
    cairo_stroke(cr);
}

// A five-pointed star around (cx, cy), one point straight up; `inner` is the radius of its inner corners.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner)
{
    for (int i = 0; i < 10; ++i)
    {
        // The ten corners are 36 degrees apart. Subtracting a quarter turn puts corner 0 at the
        // top, since y grows downwards; even corners are tips and odd ones lie between them.
        const double a = i * M_PI / 5.0 - M_PI / 2.0;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + std::cos(a) * r;
        const double y = cy + std::sin(a) * r;
        if (i == 0)
        {
            // Moving to the first corner, not drawing to it, keeps the star separate from any
            // point already in the context.
            cairo_move_to(cr, x, y);
        }
        else
        {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

// Draws a white tick whose three points scale with `size`. With the badge's centre (48, 49) and
// size 44 it runs from about (29.5, 49.9) down to (42.7, 62.2) and up to (67.4, 35.8). The line
// width, round caps and round joins stay set on the context afterwards.
void CheckStroke(cairo_t* cr, double cx, double cy, double size, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - size * 0.42, cy + size * 0.02);
    cairo_line_to(cr, cx - size * 0.12, cy + size * 0.3);
    cairo_line_to(cr, cx + size * 0.44, cy - size * 0.3);
    SetColor(cr, WHITE);
    cairo_stroke(cr);
}

} // namespace

// Each surface is a temporary that lives until its WritePng call has finished, so the raw pointer
// stays valid for the call and only one sprite is held at a time.
void UiSpritePainter::WriteAll(AssetWriter& writer) const
{
    writer.WritePng("Sprites/UI/panel.png", Panel().get());
    writer.WritePng("Sprites/UI/button.png", Button().get());
    writer.WritePng("Sprites/UI/circle.png", Circle().get());
    writer.WritePng("Sprites/UI/card_shadow.png", CardShadow().get());
    writer.WritePng("Sprites/UI/star.png", Star().get());
    writer.WritePng("Sprites/UI/reward_star.png", RewardStar().get());
    writer.WritePng("Sprites/UI/glow.png", Glow().get());
    writer.WritePng("Sprites/UI/switch_on.png", Switch(true).get());
    writer.WritePng("Sprites/UI/switch_off.png", Switch(false).get());
    writer.WritePng("Sprites/UI/toggle_on.png", Toggle(true).get());
    writer.WritePng("Sprites/UI/toggle_off.png", Toggle(false).get());
    writer.WritePng("Sprites/UI/checkmark_badge.png", CheckmarkBadge().get());
    writer.WritePng("Sprites/UI/logo.png", Logo().get());
}

// The shape fills the whole surface, with 48 pixel corners that leave 160 pixels of straight edge
// on each side.
Surface UiSpritePainter::Panel() const
{
    Surface s = NewSurface(256, 256);
    Context cr = NewContext(s);
    RoundedRect(cr.get(), 0.0, 0.0, 256.0, 256.0, 48.0);
    Fill(cr.get(), WHITE);
    return s;
}

// The 36 pixel corners leave 120 straight pixels along the top and bottom but only 24 at the
// sides, so raising the radius past 48 would no longer fit the height.
Surface UiSpritePainter::Button() const
{
    Surface s = NewSurface(192, 96);
    Context cr = NewContext(s);
    RoundedRect(cr.get(), 0.0, 0.0, 192.0, 96.0, 36.0);
    Fill(cr.get(), WHITE);
    return s;
}

Surface UiSpritePainter::Circle() const
{
    Surface s = NewSurface(128, 128);
    Context cr = NewContext(s);
    // A radius of 63.5 instead of 64 leaves half a pixel for the smoothed edge, so the circle is
    // not cut flat where it meets the border.
    cairo_arc(cr.get(), 64.0, 64.0, 63.5, 0.0, 2.0 * M_PI);
    Fill(cr.get(), WHITE);
    return s;
}

// The 280 by 392 card shape sits 16 pixels in on all sides (16 + 280 + 16 = 312, 16 + 392 + 16 =
// 424), which gives the blur room to spread. A change to the card size or the blur must keep that
// margin in step.
Surface UiSpritePainter::CardShadow() const
{
    Surface s = NewSurface(312, 424);
    {
        // The inner scope ends the context, and with it the drawing, before the blur works on the
        // surface.
        Context cr = NewContext(s);
        RoundedRect(cr.get(), 16.0, 16.0, 280.0, 392.0, CardFacePainter::CORNER);
        Fill(cr.get(), Color::Hex(0x000000, 0.55));
    }
    BlurSurface(s.get(), 4);
    return s;
}

Surface UiSpritePainter::Star() const
{
    Surface s = NewSurface(64, 64);
    Context ctx = NewContext(s);
    cairo_t* cr = ctx.get();
    // The halo reaches zero alpha at radius 32, exactly the distance to the sides. The corners lie
    // further out and take the last stop, so painting the whole surface shows no square edge.
    cairo_pattern_t* halo = cairo_pattern_create_radial(32.0, 32.0, 0.0, 32.0, 32.0, 32.0);
    cairo_pattern_add_color_stop_rgba(halo, 0.0, 1.0, 0.93, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 0.35, 1.0, 0.8, 0.3, 0.35);
    cairo_pattern_add_color_stop_rgba(halo, 1.0, 1.0, 0.75, 0.2, 0.0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    // Four long rays and four short ones.
    cairo_move_to(cr, 32.0, 32.0);
    for (int i = 0; i <= 16; ++i)
    {
        // Seventeen corners at 22.5 degree steps, the last falling on the first. Odd ones are the
        // notches at radius 4.5. Even ones alternate between 30 and 16, so the long rays point up,
        // right, down and left (i = 0, 4, 8, 12) and the short ones lie on the diagonals.
        const double a = i * M_PI / 8.0 - M_PI / 2.0;
        const double r = (i % 2 == 1) ? 4.5 : ((i / 2) % 2 == 0 ? 30.0 : 16.0);
        const double x = 32.0 + std::cos(a) * r;
        const double y = 32.0 + std::sin(a) * r;
        if (i == 0)
        {
            cairo_move_to(cr, x, y);
        }
        else
        {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    // The colour fades to nothing at radius 30, where the long rays end, so they thin out to clear
    // tips. The short rays stop at 16, just past the middle stop, and are still nearly opaque
    // there.
    cairo_pattern_t* core = cairo_pattern_create_radial(32.0, 32.0, 0.0, 32.0, 32.0, 30.0);
    cairo_pattern_add_color_stop_rgba(core, 0.0, 1.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgba(core, 0.5, 1.0, 0.9, 0.55, 0.95);
    cairo_pattern_add_color_stop_rgba(core, 1.0, 1.0, 0.8, 0.3, 0.0);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    return s;
}

// Layers a blurred shadow, the gold body with its rim, a bevel and a shine, in that order; each
// relies on the ones beneath being finished.
Surface UiSpritePainter::RewardStar() const
{
    constexpr double SIZE = 256.0;
    constexpr double CX = SIZE / 2.0;
    constexpr double CY = SIZE / 2.0 + 8.0; // a star's weight sits low: nudged down it looks centred
    constexpr double OUTER = 112.0;
    constexpr double INNER = 50.0;
    Surface s = NewSurface(static_cast<int>(SIZE), static_cast<int>(SIZE));
    {
        // The soft shadow under it, drawn first and blurred on its own.
        Surface shadow = NewSurface(static_cast<int>(SIZE), static_cast<int>(SIZE));
        {
            Context sc = NewContext(shadow);
            // The shadow star is slightly smaller and 8 pixels lower, so it shows mainly below the
            // body. It has its own surface because the blur applies to a whole surface and would
            // soften the star as well.
            StarPath(sc.get(), CX, CY + 8.0, OUTER - 6.0, INNER - 3.0);
            Fill(sc.get(), Color::Hex(0x7A4A00, 0.45));
        }
        BlurSurface(shadow.get(), 6);
        Context cr = NewContext(s);
        cairo_set_source_surface(cr.get(), shadow.get(), 0.0, 0.0);
        cairo_paint(cr.get());
    }
    Context ctx = NewContext(s);
    cairo_t* cr = ctx.get();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Gold body: light at the top, deep amber at the bottom, with a darker rim.
    StarPath(cr, CX, CY, OUTER, INNER);
    // The gradient spans the full radius, y 24 to 248, but the two lower tips end near y 227. The
    // star therefore stops about nine tenths of the way along and never shows the last colour in
    // full.
    FillWithRim(cr, CY - OUTER, CY + OUTER, {{0.0, 1.0, 0.89, 0.42}, {0.55, 0.98, 0.72, 0.16}, {1.0, 0.91, 0.53, 0.05}},
                10.0, Color::Hex(0xC77A0E));

    // The bevel: the upper-left half of each point catches the light.
    cairo_save(cr);
    // The clip star is 5 pixels shorter at the tips, half the rim width, which holds the bevel
    // back from the rim.
    StarPath(cr, CX, CY, OUTER - 5.0, INNER - 2.0);
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i)
    {
        // Each triangle joins the centre, a tip and the inner corner 36 degrees counterclockwise
        // from it. For the top point these are (128, 136), (128, 24) and about (98.6, 95.5), its
        // left half.
        const double tip = i * 2.0 * M_PI / 5.0 - M_PI / 2.0;
        const double side = tip - M_PI / 5.0;
        cairo_move_to(cr, CX, CY);
        cairo_line_to(cr, CX + std::cos(tip) * OUTER, CY + std::sin(tip) * OUTER);
        cairo_line_to(cr, CX + std::cos(side) * INNER, CY + std::sin(side) * INNER);
        cairo_close_path(cr);
    }
    // All five triangles are in one path and are filled together, so the translucent white is laid
    // down once, even where they meet at the centre.
    SetColor(cr, Color::Hex(0xFFFFFF, 0.22));
    cairo_fill(cr);
    // A clip can only be narrowed, so restoring the saved state is what lifts it; otherwise the
    // shine would be confined to the bevel's star.
    cairo_restore(cr);

    // A small shine near the top point.
    cairo_pattern_t* shine = cairo_pattern_create_radial(CX - 16.0, CY - 46.0, 0.0, CX - 16.0, CY - 46.0, 34.0);
    cairo_pattern_add_color_stop_rgba(shine, 0.0, 1.0, 1.0, 1.0, 0.75);
    cairo_pattern_add_color_stop_rgba(shine, 1.0, 1.0, 1.0, 1.0, 0.0);
    cairo_set_source(cr, shine);
    // The arc has the same centre and radius as the gradient, whose alpha is zero there, so the
    // shine ends without a visible rim.
    cairo_arc(cr, CX - 16.0, CY - 46.0, 34.0, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    return s;
}

Surface UiSpritePainter::Glow() const
{
    Surface s = NewSurface(128, 128);
    Context cr = NewContext(s);
    // The alpha falls quickly at first and then trails off, reaching zero at the sides. Only the
    // alpha varies; the colour is white throughout, so the fade brings in no dark fringe.
    cairo_pattern_t* glow = cairo_pattern_create_radial(64.0, 64.0, 0.0, 64.0, 64.0, 64.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.3, 1.0, 1.0, 1.0, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 0.65, 1.0, 1.0, 1.0, 0.15);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 1.0, 1.0, 0.0);
    cairo_set_source(cr.get(), glow);
    cairo_paint(cr.get());
    cairo_pattern_destroy(glow);
    return s;
}

Surface UiSpritePainter::Switch(bool on) const
{
    Surface s = NewSurface(160, 88);
    Context ctx = NewContext(s);
    cairo_t* cr = ctx.get();
    // A radius of half the height (38 of 76) makes the track a pill.
    RoundedRect(cr, 4.0, 6.0, 152.0, 76.0, 38.0);
    Fill(cr, on ? GREEN : GREY);
    // These are the centres of the track's round ends: 4 + 38 = 42 and 156 - 38 = 118. A knob of
    // radius 32 then sits concentric with the end, with an even 6 pixel border.
    const double knobX = on ? 118.0 : 42.0;
    // The shadow box starts at y 14 and is 64 tall, so its centre is at 46, 2 pixels below the
    // knob. It is drawn first so that the knob covers most of it.
    SoftShadow(cr, knobX - 32.0, 44.0 - 30.0, 64.0, 64.0, 32.0, 0.3, 2);
    cairo_arc(cr, knobX, 44.0, 32.0, 0.0, 2.0 * M_PI);
    Fill(cr, WHITE);
    return s;
}

Surface UiSpritePainter::Toggle(bool on) const
{
    Surface s = NewSurface(72, 72);
    Context ctx = NewContext(s);
    cairo_t* cr = ctx.get();
    cairo_arc(cr, 36.0, 36.0, 31.0, 0.0, 2.0 * M_PI);
    Fill(cr, WHITE);
    // The 6 pixel stroke covers radii 27 to 33. It hides the edge of the white disc at 31 and
    // still leaves 3 pixels to the border.
    cairo_arc(cr, 36.0, 36.0, 30.0, 0.0, 2.0 * M_PI);
    cairo_set_line_width(cr, 6.0);
    SetColor(cr, on ? GREEN : GREY);
    cairo_stroke(cr);
    if (on)
    {
        // The dot ends at 16 and the ring begins at 27, which leaves an 11 pixel white band
        // between them.
        cairo_arc(cr, 36.0, 36.0, 16.0, 0.0, 2.0 * M_PI);
        Fill(cr, GREEN);
    }
    return s;
}

Surface UiSpritePainter::CheckmarkBadge() const
{
    Surface s = NewSurface(96, 96);
    Context ctx = NewContext(s);
    cairo_t* cr = ctx.get();
    SoftShadow(cr, 6.0, 8.0, 84.0, 84.0, 42.0, 0.25, 2);
    cairo_arc(cr, 48.0, 48.0, 42.0, 0.0, 2.0 * M_PI);
    Fill(cr, WHITE);
    // The green disc is 5 pixels smaller than the white one beneath, and the difference shows as a
    // white ring.
    cairo_arc(cr, 48.0, 48.0, 37.0, 0.0, 2.0 * M_PI);
    Fill(cr, GREEN);
    CheckStroke(cr, 48.0, 49.0, 44.0, 9.0);
    return s;
}

Surface UiSpritePainter::Logo() const
{
    Surface s = NewSurface(512, 256);
    Context ctx = NewContext(s);
    cairo_t* cr = ctx.get();
    static const Suit SUITS[] = {Suit::Club, Suit::Diamond, Suit::Heart, Suit::Spade};
    for (int i = 0; i < 4; ++i)
    {
        Surface card = _faces.Paint(Front::Classic, SUITS[i], 1);
        // The cards fan around a pivot below the picture at -0.51, -0.17, 0.17 and 0.51 radians.
        // The first is centred near (155, 120) and the second near (221, 97), so the middle pair
        // stands higher. Later cards cover earlier ones.
        const double angle = (i - 1.5) * 0.34;
        const double pivotX = 256.0;
        const double pivotY = 300.0;
        const double dist = 206.0;
        const double cx = pivotX + std::sin(angle) * dist;
        const double cy = pivotY - std::cos(angle) * dist;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        // Drawn in the card's own rotated frame, where the card would start at (-50, -70), so the
        // shadow is moved 2 right and 6 down along the card's axes. The transform is undone before
        // PaintScaled, which is handed the centre and angle itself.
        SoftShadow(cr, -48.0, -64.0, 100.0, 140.0, 9.0, 0.35, 3);
        cairo_restore(cr);
        PaintScaled(cr, card.get(), cx, cy, 100.0, 140.0, angle);
    }
    // Title plate across the fan.
    cairo_pattern_t* plate = cairo_pattern_create_linear(0.0, 150.0, 0.0, 236.0);
    cairo_pattern_add_color_stop_rgb(plate, 0.0, 0.12, 0.42, 0.24);
    cairo_pattern_add_color_stop_rgb(plate, 1.0, 0.05, 0.25, 0.13);
    SoftShadow(cr, 40.0, 160.0, 432.0, 76.0, 38.0, 0.4, 4);
    RoundedRect(cr, 40.0, 154.0, 432.0, 76.0, 38.0);
    // Set only after the shadow has been drawn, because SoftShadow works on the same context and
    // this source must be the one in force for the plate.
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    cairo_set_line_width(cr, 4.0);
    SetColor(cr, Color::Hex(0xE9B949));
    cairo_stroke(cr);

    const char* title = "SOLITAIRE";
    SelectFont(cr, Font::SerifBold, 56.0);
    cairo_text_extents_t ext;
    // The font must be selected first, as the extents are measured with the context's current
    // font.
    cairo_text_extents(cr, title, &ext);
    // Centres the visible ink, not the text origin. With an ink width of 300 and a bearing of 2, x
    // is 104 and the ink runs from 106 to 406, centred on 256. The same sum in y centres it on
    // 192, the middle of the plate.
    const double x = 256.0 - ext.width / 2.0 - ext.x_bearing;
    const double y = 192.0 - ext.height / 2.0 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, title);
    // As a path the letters can be both filled and rimmed. The y bearing is negative for ink above
    // the baseline, so the gradient runs from the top of the letters down to it.
    FillWithRim(cr, y + ext.y_bearing, y, {{0.0, 1.0, 0.93, 0.62}, {0.55, 0.93, 0.72, 0.26}, {1.0, 0.78, 0.55, 0.15}},
                1.5, Color::Hex(0x5A3C08));
    return s;
}

} // namespace Kerrowan::AssetGen
