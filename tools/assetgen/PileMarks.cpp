/*
 * Paints one card-sized pile mark for a given name. Each picture starts with an outlined, faintly
 * filled card shape, and all but the waste slot then draw a symbol into a temporary group that is
 * blended over it. Names supplies the list of names, and Paint picks the symbol by comparing
 * strings, so a new symbol needs an entry in both.
 */
#include "PileMarks.h"

#include "CardFaces.h"

#include <cmath>

namespace Kerrowan::AssetGen
{

namespace
{

constexpr double W = CardFacePainter::WIDTH;
constexpr double H = CardFacePainter::HEIGHT;
constexpr double CX = W / 2.0;
constexpr double CY = H / 2.0;
const Color WHITE = Color::Hex(0xFFFFFF);

void Outline(cairo_t* cr, double lineAlpha, double fillAlpha)
{
    RoundedRect(cr, 5.0, 5.0, W - 10.0, H - 10.0, CardFacePainter::CORNER - 2.0);
    SetColor(cr, WHITE.WithAlpha(fillAlpha));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5.0);
    SetColor(cr, WHITE.WithAlpha(lineAlpha));
    cairo_stroke(cr);
}

void ArrowHead(cairo_t* cr, double x, double y, double angle, double size)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0.0);
    cairo_line_to(cr, -size * 0.55, -size * 0.8);
    cairo_line_to(cr, -size * 0.55, size * 0.8);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_fill(cr);
}

void RecycleMark(cairo_t* cr)
{
    constexpr double R = 66.0;
    cairo_set_line_width(cr, 15.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 2; ++k)
    {
        // The first arc runs from -165.6 to -54 degrees and the second is the same turned by 180,
        // which leaves gaps of 68.4 degrees for the arrow heads.
        const double start = -M_PI * 0.92 + k * M_PI;
        const double end = start + M_PI * 0.62;
        cairo_new_path(cr);
        cairo_arc(cr, CX, CY, R, start, end);
        cairo_stroke(cr);
        const double tipX = CX + std::cos(end + 0.2) * R;
        const double tipY = CY + std::sin(end + 0.2) * R;
        // The head sits 0.2 radians, about 13 pixels, past the arc's end so its base meets the
        // stroke. Adding a quarter turn to the radius angle gives the clockwise direction of
        // travel.
        ArrowHead(cr, tipX, tipY, end + 0.2 + M_PI / 2.0, 22.0);
    }
}

void BlockedMark(cairo_t* cr)
{
    constexpr double R = 64.0;
    cairo_set_line_width(cr, 14.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, CX, CY, R, 0.0, 2.0 * M_PI);
    // 0.7071 is the cosine of 45 degrees, so both ends of the bar lie on the circle.
    cairo_move_to(cr, CX - R * 0.7071, CY - R * 0.7071);
    cairo_line_to(cr, CX + R * 0.7071, CY + R * 0.7071);
    cairo_stroke(cr);
}

} // namespace

const std::vector<std::string>& PileMarkPainter::Names()
{
    static const std::vector<std::string> NAMES = {"pack_deck_rotate",        "pack_deck_none",
                                                   "slot_foundation",         "slot_foundation_spade",
                                                   "slot_foundation_heart",   "slot_foundation_club",
                                                   "slot_foundation_diamond", "slot_column",
                                                   "slot_freecell",           "slot_waste"};
    return NAMES;
}

Surface PileMarkPainter::Paint(const std::string& name) const
{
    Surface surface = NewSurface(static_cast<int>(W), static_cast<int>(H));
    Context ctx = NewContext(surface);
    cairo_t* cr = ctx.get();
    if (name == "slot_waste")
    {
        // The waste slot gets only a fainter outline and returns before a group is opened.
        Outline(cr, 0.28, 0.04);
        return surface;
    }
    Outline(cr, 0.55, 0.10);
    // Marks are drawn opaque into a group and faded once, so overlapping strokes do not darken.
    cairo_push_group(cr);
    SetColor(cr, WHITE);
    if (name == "pack_deck_rotate")
    {
        RecycleMark(cr);
    }
    else if (name == "pack_deck_none")
    {
        BlockedMark(cr);
    }
    else if (name == "slot_foundation")
    {
        CenteredText(cr, "A", Font::SerifBold, 170.0, CX, CY);
    }
    else if (name == "slot_freecell")
    {
        RoundedRect(cr, CX - 70.0, CY - 44.0, 140.0, 88.0, 14.0);
        cairo_set_line_width(cr, 6.0);
        cairo_stroke(cr);
        CenteredText(cr, "FREE", Font::SansBold, 42.0, CX, CY);
    }
    else
    {
        const std::string prefix = "slot_foundation_";
        static const Suit SUITS[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
        for (const Suit suit : SUITS)
        {
            // slot_column matches no suit here, so its group stays empty and the outline alone
            // remains.
            if (name == prefix + CardFacePainter::SuitWord(suit))
            {
                FillSuit(cr, suit, CX, CY, 150.0, WHITE);
            }
        }
    }
    cairo_pop_group_to_source(cr);
    // An opaque mark over the 0.10 fill ends at 0.5 + 0.10 * 0.5 = 0.55 alpha, the same strength
    // as the outline.
    cairo_paint_with_alpha(cr, 0.5);
    return surface;
}

} // namespace Kerrowan::AssetGen
