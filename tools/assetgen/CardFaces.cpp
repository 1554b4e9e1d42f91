/*
 * Draws the card fronts. Paint lays down a blank card, adds an index at the top and another turned
 * upside down at the foot, and fills the middle with an ace, pips or a court picture; the Large
 * front shows one big symbol or half figure instead. The court helpers all draw in one fixed box,
 * x 60 to 220 and y 42 to 196, and PaintCourt and PaintLargeCentre set the scale and clip that fit
 * it into a frame. Later shapes cover earlier ones, so the drawing order is part of the picture.
 */
#include "CardFaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace Kerrowan::AssetGen
{

namespace
{

constexpr Font RANK_FONT = Font::SansCondensedBold;
constexpr Font COURT_FONT = Font::SerifBold;

const Color GOLD = Color::Hex(0xE2AC32);
const Color GOLD_DARK = Color::Hex(0x8E6210);
const Color SKIN = Color::Hex(0xF7D6B4);
const Color SKIN_LINE = Color::Hex(0x9C6B48);
const Color FACE_INK = Color::Hex(0x3A2A20);

constexpr double CENTRE_X = CardFacePainter::WIDTH / 2.0;
constexpr double CENTRE_Y = CardFacePainter::HEIGHT / 2.0;

// The corner index: rank and suit side by side, each more than a fifth of the card wide, so both stay readable on a
// phone and both lie inside the strip that the next card of a column leaves visible (the top 3.5th of the card).
constexpr double INDEX_LEFT = 15.0;
constexpr double INDEX_TOP = 16.0;
constexpr double INDEX_RANK_HEIGHT = 62.0; // ink height of a capital or a digit
constexpr double INDEX_SUIT_HEIGHT = 58.0;
constexpr double INDEX_GAP = 8.0;
constexpr double INDEX_RANK_MAX_WIDTH = 76.0; // "10" is narrowed to this
// At this scale a rank 62 high comes out about 38 high.
constexpr double LARGE_FOOT_INDEX_SCALE = 0.62;

// The pips and court pictures keep clear of both indices.
constexpr double PIP_LEFT = 84.0;
// The right and bottom limits mirror the left and top ones, so the pip area stays the same when
// the card is turned.
constexpr double PIP_RIGHT = CardFacePainter::WIDTH - PIP_LEFT;
constexpr double PIP_TOP = 114.0;
constexpr double PIP_BOTTOM = CardFacePainter::HEIGHT - PIP_TOP;
constexpr double COURT_X = 52.0;
constexpr double COURT_Y = 100.0;

bool IsRed(Suit suit)
{
    return suit == Suit::Heart || suit == Suit::Diamond;
}

// Second robe colour, chosen to contrast with the suit colour like the blue and yellow of printed courts.
Color AccentColor(const Color& ink)
{
    // Tests the ink, not the suit, because FourColor gives diamonds a blue ink, which gets the red
    // accent. 0xCC1F2F has R = 0.8 and G of about 0.12 and counts as red; 0x1C56C4 has R of about
    // 0.11 and does not.
    const bool redInk = ink.R > 0.6 && ink.G < 0.3;
    return redInk ? Color::Hex(0x24417F) : Color::Hex(0xB52431);
}

struct Pip
{
    double X;
    double Y;
};

// Gives the pip centres for ranks 2 to 10; other ranks get an empty list, so PaintPips draws
// nothing. Q1 and Q2 split the height into thirds, which gives the 9 and 10 four rows in their
// outer columns.
std::vector<Pip> PipLayout(int rank)
{
    constexpr double L = PIP_LEFT;
    constexpr double M = CENTRE_X;
    constexpr double R = PIP_RIGHT;
    constexpr double TOP = PIP_TOP;
    constexpr double BOTTOM = PIP_BOTTOM;
    constexpr double MID = CENTRE_Y;
    constexpr double Q1 = TOP + (BOTTOM - TOP) / 3.0;
    constexpr double Q2 = TOP + 2.0 * (BOTTOM - TOP) / 3.0;
    switch (rank)
    {
    case 2:
        return {{M, TOP}, {M, BOTTOM}};
    case 3:
        return {{M, TOP}, {M, MID}, {M, BOTTOM}};
    case 4:
        return {{L, TOP}, {R, TOP}, {L, BOTTOM}, {R, BOTTOM}};
    case 5:
        return {{L, TOP}, {R, TOP}, {M, MID}, {L, BOTTOM}, {R, BOTTOM}};
    case 6:
        return {{L, TOP}, {R, TOP}, {L, MID}, {R, MID}, {L, BOTTOM}, {R, BOTTOM}};
    case 7:
        // The one layout that changes when the card is turned: its upper middle pip has no partner
        // below.
        return {{L, TOP}, {R, TOP}, {M, (TOP + MID) / 2.0}, {L, MID}, {R, MID}, {L, BOTTOM}, {R, BOTTOM}};
    case 8:
        return {{L, TOP},    {R, TOP},   {M, (TOP + MID) / 2.0}, {L, MID}, {R, MID}, {M, (MID + BOTTOM) / 2.0},
                {L, BOTTOM}, {R, BOTTOM}};
    case 9:
        return {{L, TOP}, {R, TOP}, {L, Q1}, {R, Q1}, {M, MID}, {L, Q2}, {R, Q2}, {L, BOTTOM}, {R, BOTTOM}};
    case 10:
        return {{L, TOP}, {R, TOP}, {M, (TOP + Q1) / 2.0},    {L, Q1},     {R, Q1},
                {L, Q2},  {R, Q2},  {M, (Q2 + BOTTOM) / 2.0}, {L, BOTTOM}, {R, BOTTOM}};
    default:
        return {};
    }
}

// Fine diagonal hatching behind the figure, as on printed courts.
void FrameBackground(cairo_t* cr, double x, double y, double w, double h, const Color& ink)
{
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, 8.0);
    SetColor(cr, Color::Hex(0xFCF5E3));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, ink.WithAlpha(0.10));
    // The lines lean left by h on their way down, so the starting points have to run on to w + h
    // for the lower right corner to be hatched.
    for (double d = -h; d < w + h; d += 9.0)
    {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d - h, y + h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

std::string CardFacePainter::SuitWord(Suit suit)
{
    switch (suit)
    {
    case Suit::Spade:
        return "spade";
    case Suit::Heart:
        return "heart";
    case Suit::Club:
        return "club";
    case Suit::Diamond:
        return "diamond";
    }
    return "spade";
}

std::string CardFacePainter::FrontName(Front front)
{
    switch (front)
    {
    case Front::Classic:
        return "Classic";
    case Front::Large:
        return "Large";
    case Front::FourColor:
        return "FourColor";
    }
    return "Classic";
}

std::string CardFacePainter::RankText(int rank)
{
    static const std::array<const char*, 13> TEXTS = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // Rank 1 reads entry 0, the "A", and 13 reads entry 12, the "K"; the check keeps 0 or 14 from
    // reading outside the table.
    if (rank < 1 || rank > 13)
    {
        return "?";
    }
    return TEXTS[static_cast<std::size_t>(rank - 1)];
}

Color CardFacePainter::SuitColor(Front front, Suit suit)
{
    // Only clubs and diamonds change here; spades and hearts fall through to the usual black and
    // red.
    if (front == Front::FourColor)
    {
        if (suit == Suit::Club)
        {
            return Color::Hex(0x12813B);
        }
        if (suit == Suit::Diamond)
        {
            return Color::Hex(0x1C56C4);
        }
    }
    return IsRed(suit) ? Color::Hex(0xCC1F2F) : Color::Hex(0x1B1B1F);
}

// Expects a rank from 1 to 13 and does not check it. Outside the Large front, rank 0 gives a "?"
// index and no pips, while 14 takes the court branch and shows the jack's figure.
Surface CardFacePainter::Paint(Front front, Suit suit, int rank) const
{
    Surface surface = NewSurface(WIDTH, HEIGHT);
    Context ctx = NewContext(surface);
    cairo_t* cr = ctx.get();
    PaintBlank(cr);
    const Color ink = SuitColor(front, suit);
    if (front == Front::Large)
    {
        PaintLargeIndex(cr, suit, rank, ink);
        cairo_save(cr);
        // Moving the origin to the far corner and turning by half a circle sends (x, y) to (WIDTH
        // - x, HEIGHT - y), so the same index code serves both ends.
        cairo_translate(cr, WIDTH, HEIGHT);
        cairo_rotate(cr, M_PI);
        // The big picture reaches low, so the index at the foot is a smaller one.
        PaintClassicIndex(cr, suit, rank, ink, LARGE_FOOT_INDEX_SCALE);
        cairo_restore(cr);
        PaintLargeCentre(cr, suit, rank, ink);
        return surface;
    }
    PaintClassicIndex(cr, suit, rank, ink);
    cairo_save(cr);
    cairo_translate(cr, WIDTH, HEIGHT);
    cairo_rotate(cr, M_PI);
    PaintClassicIndex(cr, suit, rank, ink);
    cairo_restore(cr);
    if (rank == 1)
    {
        PaintAce(cr, suit, ink, CENTRE_X, CENTRE_Y, suit == Suit::Spade ? 136.0 : 124.0);
    }
    else if (rank <= 10)
    {
        PaintPips(cr, suit, rank, ink);
    }
    else
    {
        PaintCourt(cr, suit, rank, ink);
    }
    return surface;
}

void CardFacePainter::PaintBlank(cairo_t* cr) const
{
    RoundedRect(cr, 1.0, 1.0, WIDTH - 2.0, HEIGHT - 2.0, CORNER);
    cairo_pattern_t* face = cairo_pattern_create_linear(0.0, 0.0, 0.0, HEIGHT);
    cairo_pattern_add_color_stop_rgb(face, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(face, 1.0, 0.965, 0.955, 0.93);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, Color::Hex(0x9FA3A8));
    cairo_stroke(cr);
}

void CardFacePainter::PaintClassicIndex(cairo_t* cr, Suit suit, int rank, const Color& ink, double scale) const
{
    cairo_save(cr);
    // Moving to the index corner, scaling and moving back leaves (15, 16) where it is, and
    // everything else shrinks toward it.
    cairo_translate(cr, INDEX_LEFT, INDEX_TOP);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -INDEX_LEFT, -INDEX_TOP);
    // Sized by the capital K, so every rank stands on one baseline with the same height (Q's tail hangs below).
    SelectFont(cr, RANK_FONT, 100.0);
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "K", &capital);
    // Ink height grows in line with font size: if the K measured 73 at size 100, the size would be
    // 6200 / 73, about 84.9.
    const double fontSize = 100.0 * INDEX_RANK_HEIGHT / capital.height;
    SelectFont(cr, RANK_FONT, fontSize);
    const std::string text = RankText(rank);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Text up to 76 wide is left alone; a width of 95 gives 0.8 and ends up at 76. Only the width
    // is squeezed, so the height still matches the other ranks.
    const double squeeze = std::min(1.0, INDEX_RANK_MAX_WIDTH / ext.width);
    cairo_save(cr);
    cairo_translate(cr, INDEX_LEFT, INDEX_TOP + INDEX_RANK_HEIGHT);
    cairo_scale(cr, squeeze, 1.0);
    // Taking off the bearing puts the ink itself, not its side margin, at INDEX_LEFT.
    cairo_move_to(cr, -ext.x_bearing, 0.0);
    SetColor(cr, ink);
    cairo_show_text(cr, text.c_str());
    // Showing text leaves a current point behind, which could be joined onto the next shape.
    cairo_new_path(cr);
    cairo_restore(cr);
    // The suit follows the drawn width of the rank: a full 76 gives 15 + 76 + 8 + 29 = 128, and a
    // narrower rank pulls the suit closer.
    const double suitX = INDEX_LEFT + ext.width * squeeze + INDEX_GAP + INDEX_SUIT_HEIGHT / 2.0;
    FillSuit(cr, suit, suitX, INDEX_TOP + INDEX_RANK_HEIGHT / 2.0, INDEX_SUIT_HEIGHT, ink);
    cairo_restore(cr);
}

void CardFacePainter::PaintLargeIndex(cairo_t* cr, Suit suit, int rank, const Color& ink) const
{
    const std::string text = RankText(rank);
    SetColor(cr, ink);
    double width = 0.0;
    double height = 0.0;
    TextInk(cr, text, RANK_FONT, 100.0, width, height);
    const double squeeze = rank == 10 ? 0.86 : 1.0;
    // The x lies half the drawn width to the right of 18, so text centred on it begins at 18 for
    // each rank: a "10" 100 wide is squeezed to 86 and centred at 61.
    CenteredText(cr, text, RANK_FONT, 100.0, 18.0 + width * squeeze / 2.0, 56.0, squeeze);
    FillSuit(cr, suit, WIDTH - 52.0, 54.0, 66.0, ink);
}

void CardFacePainter::PaintPips(cairo_t* cr, Suit suit, int rank, const Color& ink) const
{
    // The 9 and 10 have four rows in each outer column instead of at most three, so their pips are
    // smaller.
    const double size = rank >= 9 ? 44.0 : 48.0;
    for (const Pip& pip : PipLayout(rank))
    {
        // The slack of 1.0 keeps pips on the centre line out of the lower group even if rounding
        // shifts them a little.
        FillSuit(cr, suit, pip.X, pip.Y, size, ink, pip.Y > CENTRE_Y + 1.0);
    }
}

void CardFacePainter::PaintAce(cairo_t* cr, Suit suit, const Color& ink, double cx, double cy, double size) const
{
    if (suit != Suit::Spade)
    {
        FillSuit(cr, suit, cx, cy, size, ink);
        return;
    }
    // The ace of spades carries the maker's flourish: a laurel ring and an inlaid outline.
    const double ring = size * 0.66;
    // For a size of 136 the outer ring has a radius of about 89.8 and the inner one 83.8; the
    // leaves are centred 7 outside the outer ring.
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, ink.WithAlpha(0.55));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ring, 0.0, 2.0 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_arc(cr, cx, cy, ring - 6.0, 0.0, 2.0 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i)
    {
        const double a = i * M_PI / 12.0;
        const double x = cx + std::cos(a) * (ring + 7.0);
        const double y = cy + std::sin(a) * (ring + 7.0);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // An angle of a plus half pi runs along the ring; the extra 0.5 radians, about 29 degrees,
        // tilts each leaf off it.
        cairo_rotate(cr, a + M_PI / 2.0 + 0.5);
        cairo_scale(cr, 1.0, 0.45);
        cairo_arc(cr, 0.0, 0.0, 6.0, 0.0, 2.0 * M_PI);
        cairo_restore(cr);
        SetColor(cr, ink.WithAlpha(0.6));
        cairo_fill(cr);
    }
    FillSuit(cr, suit, cx, cy, size, ink);
    // White at 0.3 and then gold at 0.22 of the size leave a thin white rim, about 41 against 30
    // units for size 136. Both have to follow the big spade or it would hide them.
    FillSuit(cr, suit, cx, cy - size * 0.04, size * 0.3, Color::Hex(0xFFFFFF));
    FillSuit(cr, suit, cx, cy - size * 0.04, size * 0.22, GOLD);
}

void CardFacePainter::PaintCourt(cairo_t* cr, Suit suit, int rank, const Color& ink) const
{
    constexpr double FX = COURT_X;
    constexpr double FY = COURT_Y;
    constexpr double FW = WIDTH - 2.0 * FX;
    constexpr double FH = HEIGHT - 2.0 * FY;
    FrameBackground(cr, FX, FY, FW, FH, ink);

    // The half figure is drawn for the box x 60..220, y 42..196 and scaled so that it stands on the centre line.
    const double scale = (CENTRE_Y - FY) / 154.0;
    for (int half = 0; half < 2; ++half)
    {
        cairo_save(cr);
        if (half == 1)
        {
            cairo_translate(cr, WIDTH, HEIGHT);
            cairo_rotate(cr, M_PI);
        }
        // The clip is set after the turn, so it follows each half. It keeps the robe, whose hem
        // reaches y 197, one unit past the box, from spilling over the centre line.
        cairo_rectangle(cr, FX, FY, FW, CENTRE_Y - FY);
        cairo_clip(cr);
        cairo_translate(cr, CENTRE_X, CENTRE_Y);
        cairo_scale(cr, scale, scale);
        // The middle of the box's foot, (140, 196), lands on the centre of the card. The 154 in
        // scale is 196 - 42, so the top of the box lands on FY.
        cairo_translate(cr, -140.0, -196.0);
        PaintCourtHalf(cr, suit, rank, ink, false);
        cairo_restore(cr);
        cairo_save(cr);
        if (half == 1)
        {
            cairo_translate(cr, WIDTH, HEIGHT);
            cairo_rotate(cr, M_PI);
        }
        // Drawn after the restore, so its place and size are in card units and it lies on top of
        // the figure, free of the clip.
        FillSuit(cr, suit, FX + 20.0, FY + 22.0, 24.0, ink);
        cairo_restore(cr);
    }

    // The centre line and the frames come last because they cover the seam between the halves and
    // the clipped edges.
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, GOLD_DARK);
    cairo_move_to(cr, FX, CENTRE_Y);
    cairo_line_to(cr, FX + FW, CENTRE_Y);
    cairo_stroke(cr);

    RoundedRect(cr, FX, FY, FW, FH, 8.0);
    cairo_set_line_width(cr, 3.0);
    SetColor(cr, ink);
    cairo_stroke(cr);
    RoundedRect(cr, FX + 5.0, FY + 5.0, FW - 10.0, FH - 10.0, 5.0);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, GOLD);
    cairo_stroke(cr);
}

void CardFacePainter::PaintLargeCentre(cairo_t* cr, Suit suit, int rank, const Color& ink) const
{
    // Number cards show a single symbol whatever their rank, so only the index tells them apart.
    // The ace of spades is smaller, 128 instead of 138, because its ring and leaves reach up to
    // about 97 units from the centre.
    if (rank <= 10)
    {
        if (rank == 1)
        {
            PaintAce(cr, suit, ink, CENTRE_X, 222.0, suit == Suit::Spade ? 128.0 : 138.0);
            return;
        }
        FillSuit(cr, suit, CENTRE_X, 222.0, 138.0, ink);
        return;
    }
    constexpr double FX = 42.0;
    constexpr double FY = 116.0;
    constexpr double FW = WIDTH - 2.0 * FX;
    constexpr double FH = 198.0;
    const double scale = FW / 160.0;
    FrameBackground(cr, FX, FY, FW, FH, ink);
    cairo_save(cr);
    RoundedRect(cr, FX, FY, FW, FH, 10.0);
    cairo_clip(cr);
    // The figure's foot, y 196 in its box, lands on the foot of the frame at 116 + 198 = 314.
    // Where 154 * scale is more than 198, the top rises past the frame and the clip trims it.
    cairo_translate(cr, FX, FY + FH - 154.0 * scale);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -60.0, -42.0);
    PaintCourtHalf(cr, suit, rank, ink, false);
    cairo_restore(cr);
    RoundedRect(cr, FX, FY, FW, FH, 10.0);
    cairo_set_line_width(cr, 3.0);
    SetColor(cr, ink);
    cairo_stroke(cr);
    RoundedRect(cr, FX + 5.0, FY + 5.0, FW - 10.0, FH - 10.0, 6.0);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, GOLD);
    cairo_stroke(cr);
}

namespace
{

// Paints the current path and uses it up: the fill keeps it for the outline and the stroke clears
// it, so the next shape starts fresh. The colour and line width stay changed for the caller.
void FillStroke(cairo_t* cr, const Color& fill, const Color& line, double width)
{
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, line);
    cairo_stroke(cr);
}

void Dot(cairo_t* cr, double x, double y, double r, const Color& color)
{
    // An arc begins with a line from any current point, so leftovers have to go first.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0.0, 2.0 * M_PI);
    SetColor(cr, color);
    cairo_fill(cr);
}

// The body shared by all three courts, painted before the head so that hair and neck cover the
// neckline. The outline is mirrored about x = 140: each x pairs with 280 - x, as 64 with 216 and
// 100 with 180.
void Robe(cairo_t* cr, Suit suit, int rank, const Color& ink)
{
    const Color accent = AccentColor(ink);
    const Color robeLine = ink.Mix(Color::Hex(0x000000), 0.45);
    cairo_new_path(cr);
    cairo_move_to(cr, 64.0, 197.0);
    cairo_curve_to(cr, 64.0, 166.0, 76.0, 146.0, 100.0, 139.0);
    cairo_line_to(cr, 126.0, 131.0);
    cairo_line_to(cr, 154.0, 131.0);
    cairo_line_to(cr, 180.0, 139.0);
    cairo_curve_to(cr, 204.0, 146.0, 216.0, 166.0, 216.0, 197.0);
    cairo_close_path(cr);
    FillStroke(cr, ink, robeLine, 2.0);

    // Shirt front inside the collar.
    cairo_move_to(cr, 124.0, 132.0);
    cairo_line_to(cr, 156.0, 132.0);
    cairo_line_to(cr, 140.0, 170.0);
    cairo_close_path(cr);
    FillStroke(cr, rank == 11 ? GOLD.Mix(Color::Hex(0xFFFFFF), 0.4) : accent, robeLine, 1.5);

    // Round caps and joins stay set for the shapes that follow, until PaintCourtHalf restores the
    // state.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 122.0, 132.0);
    cairo_line_to(cr, 140.0, 172.0);
    cairo_line_to(cr, 158.0, 132.0);
    cairo_set_line_width(cr, 6.0);
    SetColor(cr, GOLD);
    cairo_stroke(cr);

    // Trim along the shoulders, with pearls for the king and queen.
    cairo_move_to(cr, 72.0, 178.0);
    cairo_curve_to(cr, 78.0, 158.0, 92.0, 150.0, 112.0, 146.0);
    cairo_move_to(cr, 208.0, 178.0);
    cairo_curve_to(cr, 202.0, 158.0, 188.0, 150.0, 168.0, 146.0);
    cairo_set_line_width(cr, 4.0);
    SetColor(cr, GOLD);
    cairo_stroke(cr);
    if (rank >= 12)
    {
        // Four pearls a side step 5 outward and 9 down, from (88, 160) to (73, 187), with the
        // right side mirrored from 192.
        for (int i = 0; i < 4; ++i)
        {
            Dot(cr, 88.0 - i * 5.0, 160.0 + i * 9.0, 2.6, Color::Hex(0xFFFFFF));
            Dot(cr, 192.0 + i * 5.0, 160.0 + i * 9.0, 2.6, Color::Hex(0xFFFFFF));
        }
    }

    // The suit worn as a medallion on the chest.
    cairo_new_path(cr);
    // With radius 12 around y 182 and half of the 2 wide outline, the disc ends at 195, just
    // inside the box's foot at 196.
    cairo_arc(cr, 140.0, 182.0, 12.0, 0.0, 2.0 * M_PI);
    FillStroke(cr, Color::Hex(0xFFFFFF), GOLD_DARK, 2.0);
    FillSuit(cr, suit, 140.0, 182.0, 14.0, ink);
}

void Face(cairo_t* cr, bool smile)
{
    cairo_new_path(cr);
    // The neck goes in first so the head covers its upper part: the neck spans y 116 to 134 and
    // the head reaches down to 125.
    cairo_rectangle(cr, 131.0, 116.0, 18.0, 18.0);
    SetColor(cr, SKIN);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 140.0, 102.0, 23.0, 0.0, 2.0 * M_PI);
    FillStroke(cr, SKIN, SKIN_LINE, 1.5);
    Dot(cr, 131.5, 100.0, 2.4, FACE_INK);
    Dot(cr, 148.5, 100.0, 2.4, FACE_INK);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, FACE_INK.WithAlpha(0.7));
    cairo_move_to(cr, 126.5, 94.0);
    cairo_line_to(cr, 135.0, 93.0);
    cairo_move_to(cr, 145.0, 93.0);
    cairo_line_to(cr, 153.5, 94.0);
    cairo_stroke(cr);
    // Nose.
    cairo_move_to(cr, 140.0, 101.0);
    cairo_line_to(cr, 138.0, 108.0);
    cairo_line_to(cr, 141.0, 108.5);
    cairo_stroke(cr);
    if (smile)
    {
        cairo_new_path(cr);
        // With y pointing down, half pi is the bottom of the circle, so this short span around it
        // curves up at both ends. The king passes false, as his beard covers the spot.
        cairo_arc(cr, 140.0, 109.0, 6.0, 0.35 * M_PI, 0.65 * M_PI);
        SetColor(cr, Color::Hex(0xB0404A));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
}

// Stacked from back to front: hair, face, beard, crown. Calling Face any later would paint skin
// over the beard. The ink only serves to pick the jewel colour.
void King(cairo_t* cr, const Color& ink)
{
    const Color hair = Color::Hex(0xE9E6E0);
    const Color hairLine = Color::Hex(0x8F8A82);
    cairo_new_path(cr);
    cairo_move_to(cr, 114.0, 86.0);
    cairo_curve_to(cr, 108.0, 104.0, 112.0, 122.0, 120.0, 128.0);
    cairo_line_to(cr, 160.0, 128.0);
    cairo_curve_to(cr, 168.0, 122.0, 172.0, 104.0, 166.0, 86.0);
    cairo_close_path(cr);
    FillStroke(cr, hair, hairLine, 1.5);
    Face(cr, false);
    // Beard and moustache.
    cairo_new_path(cr);
    cairo_move_to(cr, 118.0, 104.0);
    cairo_curve_to(cr, 118.0, 130.0, 130.0, 142.0, 140.0, 146.0);
    cairo_curve_to(cr, 150.0, 142.0, 162.0, 130.0, 162.0, 104.0);
    // The beard's upper edge meets the middle at y 112, just below the nose, which ends at 108.5.
    cairo_curve_to(cr, 156.0, 116.0, 150.0, 112.0, 140.0, 112.0);
    cairo_curve_to(cr, 130.0, 112.0, 124.0, 116.0, 118.0, 104.0);
    cairo_close_path(cr);
    FillStroke(cr, hair, hairLine, 1.5);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, hairLine);
    for (int i = 0; i < 3; ++i)
    {
        // The three strands draw together toward the chin: they start at x 132, 140 and 148 and
        // end at 134, 140 and 146.
        cairo_move_to(cr, 132.0 + i * 8.0, 120.0);
        cairo_line_to(cr, 134.0 + i * 6.0, 136.0);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, 140.0, 111.0);
    cairo_curve_to(cr, 134.0, 108.0, 128.0, 110.0, 125.0, 115.0);
    cairo_move_to(cr, 140.0, 111.0);
    cairo_curve_to(cr, 146.0, 108.0, 152.0, 110.0, 155.0, 115.0);
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, hairLine);
    cairo_stroke(cr);
    // Crown.
    cairo_new_path(cr);
    cairo_move_to(cr, 115.0, 86.0);
    cairo_line_to(cr, 112.0, 58.0);
    cairo_line_to(cr, 126.0, 70.0);
    cairo_line_to(cr, 140.0, 50.0);
    cairo_line_to(cr, 154.0, 70.0);
    cairo_line_to(cr, 168.0, 58.0);
    cairo_line_to(cr, 165.0, 86.0);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    FillStroke(cr, GOLD, GOLD_DARK, 2.0);
    cairo_rectangle(cr, 114.0, 78.0, 52.0, 8.0);
    FillStroke(cr, GOLD.Mix(GOLD_DARK, 0.3), GOLD_DARK, 1.5);
    const Color jewel = AccentColor(ink);
    // These first three jewels reuse the coordinates of the crown's points, so a change to the
    // outline has to be made here too.
    Dot(cr, 112.0, 58.0, 4.0, jewel);
    Dot(cr, 140.0, 50.0, 4.5, jewel);
    Dot(cr, 168.0, 58.0, 4.0, jewel);
    Dot(cr, 140.0, 82.0, 3.2, Color::Hex(0xFFFFFF));
    Dot(cr, 126.0, 82.0, 2.6, jewel);
    Dot(cr, 154.0, 82.0, 2.6, jewel);
}

// The long hair is painted before Face so that it falls behind the head; the fringe and then the
// tiara go on afterwards, each covering the edge of the one before.
void Queen(cairo_t* cr, const Color& ink)
{
    const Color hair = Color::Hex(0xB7762F);
    const Color hairLine = Color::Hex(0x6E4216);
    cairo_new_path(cr);
    cairo_move_to(cr, 140.0, 74.0);
    cairo_curve_to(cr, 106.0, 74.0, 108.0, 110.0, 104.0, 140.0);
    cairo_curve_to(cr, 114.0, 146.0, 124.0, 140.0, 128.0, 132.0);
    cairo_line_to(cr, 152.0, 132.0);
    cairo_curve_to(cr, 156.0, 140.0, 166.0, 146.0, 176.0, 140.0);
    cairo_curve_to(cr, 172.0, 110.0, 174.0, 74.0, 140.0, 74.0);
    cairo_close_path(cr);
    FillStroke(cr, hair, hairLine, 1.5);
    Face(cr, true);
    Dot(cr, 127.0, 108.0, 3.5, Color::Hex(0xF2A0A0, 0.6));
    Dot(cr, 153.0, 108.0, 3.5, Color::Hex(0xF2A0A0, 0.6));
    // Fringe swept across the forehead.
    cairo_new_path(cr);
    cairo_move_to(cr, 117.0, 98.0);
    cairo_curve_to(cr, 118.0, 80.0, 132.0, 76.0, 140.0, 78.0);
    cairo_curve_to(cr, 150.0, 76.0, 164.0, 82.0, 163.0, 98.0);
    cairo_curve_to(cr, 156.0, 88.0, 146.0, 86.0, 140.0, 84.0);
    cairo_curve_to(cr, 132.0, 88.0, 122.0, 90.0, 117.0, 98.0);
    cairo_close_path(cr);
    FillStroke(cr, hair, hairLine, 1.2);
    // Tiara: a slim band with three peaks and a central jewel.
    cairo_new_path(cr);
    cairo_move_to(cr, 119.0, 80.0);
    cairo_line_to(cr, 124.0, 70.0);
    cairo_line_to(cr, 130.0, 76.0);
    cairo_line_to(cr, 140.0, 60.0);
    cairo_line_to(cr, 150.0, 76.0);
    cairo_line_to(cr, 156.0, 70.0);
    cairo_line_to(cr, 161.0, 80.0);
    cairo_curve_to(cr, 148.0, 76.0, 132.0, 76.0, 119.0, 80.0);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    FillStroke(cr, GOLD, GOLD_DARK, 1.5);
    // The main jewel sits 10 below the middle peak, while the two white ones sit right on the side
    // peaks at (124, 70) and (156, 70).
    Dot(cr, 140.0, 70.0, 4.0, AccentColor(ink));
    Dot(cr, 124.0, 70.0, 2.2, Color::Hex(0xFFFFFF));
    Dot(cr, 156.0, 70.0, 2.2, Color::Hex(0xFFFFFF));
    // Necklace.
    cairo_new_path(cr);
    // From 0.15 to 0.85 pi is the lower part of the circle, so the string hangs down, lowest at y
    // 128 + 12 = 140.
    cairo_arc(cr, 140.0, 128.0, 12.0, 0.15 * M_PI, 0.85 * M_PI);
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, Color::Hex(0xFFFFFF));
    cairo_stroke(cr);
}

void Jack(cairo_t* cr, const Color& ink)
{
    const Color hair = Color::Hex(0x5A3A20);
    cairo_new_path(cr);
    // From pi to 2 pi is the upper half of the circle. Its radius of 26 against the head's 23
    // leaves a rim of 3 units of hair around the face.
    cairo_arc(cr, 140.0, 100.0, 26.0, M_PI, 2.0 * M_PI);
    cairo_line_to(cr, 166.0, 114.0);
    cairo_line_to(cr, 114.0, 114.0);
    cairo_close_path(cr);
    SetColor(cr, hair);
    cairo_fill(cr);
    Face(cr, true);
    Dot(cr, 116.0, 108.0, 6.0, hair);
    Dot(cr, 164.0, 108.0, 6.0, hair);
    // Feather sweeping back from the cap.
    cairo_new_path(cr);
    cairo_move_to(cr, 152.0, 80.0);
    // The feather comes before the cap so that the cap covers its root.
    cairo_curve_to(cr, 166.0, 60.0, 180.0, 56.0, 186.0, 48.0);
    cairo_curve_to(cr, 184.0, 62.0, 172.0, 76.0, 158.0, 84.0);
    cairo_close_path(cr);
    FillStroke(cr, Color::Hex(0xFFFFFF), Color::Hex(0x9A9A9A), 1.2);
    // Cap: a soft beret with a band.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 137.0, 80.0);
    cairo_rotate(cr, -0.12);
    // Turns a unit circle into an ellipse with radii 32 and 13, tilted about 7 degrees with its
    // right side up. The restore has to come before FillStroke, or the 1.5 outline would be
    // stretched by the same factors.
    cairo_scale(cr, 32.0, 13.0);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
    cairo_restore(cr);
    FillStroke(cr, AccentColor(ink), AccentColor(ink).Mix(Color::Hex(0x000000), 0.5), 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 116.0, 86.0);
    cairo_curve_to(cr, 128.0, 91.0, 152.0, 91.0, 164.0, 84.0);
    cairo_set_line_width(cr, 5.0);
    SetColor(cr, ink);
    cairo_stroke(cr);
    // The badge sits at the midpoint of the band's curve: y is (86 + 3 * 91 + 3 * 91 + 84) / 8 =
    // 89.5, and x works out to 140 in the same way.
    Dot(cr, 140.0, 89.5, 3.0, GOLD);
}

// What each court holds: the king a sceptre, the queen a flower; the jack has his feather.
void Attribute(cairo_t* cr, Suit suit, int rank)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (rank == 13)
    {
        cairo_move_to(cr, 78.0, 194.0);
        cairo_line_to(cr, 94.0, 128.0);
        cairo_set_line_width(cr, 6.0);
        SetColor(cr, GOLD_DARK);
        cairo_stroke(cr);
        cairo_move_to(cr, 78.0, 194.0);
        cairo_line_to(cr, 94.0, 128.0);
        // The same line at 3.5 over 6 leaves 1.25 of dark edge on each side. The first stroke used
        // up the path, so it had to be built again.
        cairo_set_line_width(cr, 3.5);
        SetColor(cr, GOLD);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 95.0, 122.0, 7.0, 0.0, 2.0 * M_PI);
        FillStroke(cr, GOLD, GOLD_DARK, 1.5);
        cairo_move_to(cr, 96.5, 115.0);
        cairo_line_to(cr, 97.5, 106.0);
        cairo_move_to(cr, 93.0, 110.0);
        cairo_line_to(cr, 101.5, 111.0);
        cairo_set_line_width(cr, 2.5);
        SetColor(cr, GOLD_DARK);
        cairo_stroke(cr);
        return;
    }
    if (rank == 12)
    {
        // The stem ends at (188, 134), inside the flower centred on (188, 130), whose petals are
        // painted later and hide its tip.
        cairo_move_to(cr, 196.0, 192.0);
        cairo_curve_to(cr, 190.0, 170.0, 194.0, 150.0, 188.0, 134.0);
        cairo_set_line_width(cr, 3.0);
        SetColor(cr, Color::Hex(0x2E7D32));
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 194.0, 160.0);
        cairo_rotate(cr, -0.6);
        cairo_scale(cr, 7.0, 3.0);
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
        cairo_restore(cr);
        SetColor(cr, Color::Hex(0x43A047));
        cairo_fill(cr);
        // Goes by the suit rather than the ink, so the blue diamonds of FourColor get white petals
        // as well.
        const Color petal = IsRed(suit) ? Color::Hex(0xFFFFFF) : Color::Hex(0xE04A5A);
        for (int i = 0; i < 5; ++i)
        {
            // The petals are 72 degrees apart, the first centred at (193.5, 130). The gold dot
            // comes after the loop to cover the middle where they meet.
            const double a = i * 2.0 * M_PI / 5.0;
            cairo_new_path(cr);
            cairo_arc(cr, 188.0 + std::cos(a) * 5.5, 130.0 + std::sin(a) * 5.5, 5.0, 0.0, 2.0 * M_PI);
            FillStroke(cr, petal, Color::Hex(0x9E2A36), 1.0);
        }
        Dot(cr, 188.0, 130.0, 3.2, GOLD);
    }
}

} // namespace

// Draws one figure in the fixed box; the caller must already have set the transform and the clip.
// The robe goes first, then the head, then the held object, which has to lie over the robe. Ranks
// other than 12 and 13 get the jack. The save and restore keep line caps, joins, widths and
// colours from leaking into the caller's drawing.
void CardFacePainter::PaintCourtHalf(cairo_t* cr, Suit suit, int rank, const Color& ink, bool withLetter) const
{
    cairo_save(cr);
    Robe(cr, suit, rank, ink);
    if (rank == 13)
    {
        King(cr, ink);
    }
    else if (rank == 12)
    {
        Queen(cr, ink);
    }
    else
    {
        Jack(cr, ink);
    }
    Attribute(cr, suit, rank);
    if (withLetter)
    {
        SetColor(cr, ink);
        CenteredText(cr, RankText(rank), COURT_FONT, 40.0, 86.0, 72.0);
        FillSuit(cr, suit, 196.0, 74.0, 26.0, ink);
    }
    cairo_restore(cr);
}

} // namespace Kerrowan::AssetGen
