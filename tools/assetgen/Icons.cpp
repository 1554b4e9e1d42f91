/*
 * Draws each icon as a white shape on its own square surface. Paint looks the name up in a map of
 * drawing functions, sets the white source once and runs the function found; the functions only
 * build paths and fill, stroke or erase them, so none of them picks a colour. Coordinates are laid
 * out around a centre near (64, 64), with y growing downwards. Holes are erased from what is
 * already there, so the order of the steps inside a function matters. The list of names and the
 * map are kept separately and must agree.
 */
#include "Icons.h"

#include <cmath>
#include <functional>
#include <map>

namespace Kerrowan::AssetGen
{

namespace
{

constexpr double LINE = 10.0;

// These settings stay on the context until the next call, so each function sets its own pen. Round
// caps reach half the width past a line's ends.
void Pen(cairo_t* cr, double width = LINE)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// The tip lies size ahead of (x, y) along the angle and the base 0.6 of size behind it; angle 0
// points right and M_PI left. For Exit, x = 98 and size 20 put the tip at 118 and the base at 86,
// covering the end of the shaft at 90.
void Triangle(cairo_t* cr, double x, double y, double angle, double size)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0.0);
    cairo_line_to(cr, -size * 0.6, -size * 0.85);
    cairo_line_to(cr, -size * 0.6, size * 0.85);
    cairo_close_path(cr);
    // Path points are already transformed when added, so restoring before the fill does not move
    // the shape.
    cairo_restore(cr);
    cairo_fill(cr);
}

// Erases the current path's inside to transparent, whatever was drawn there before, so it has to
// follow the fills it cuts into. The restore brings back the normal operator; the path itself is
// used up by the fill.
void Clear(cairo_t* cr)
{
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Joins four tips at distance r. Both control points of a side are the same point near the centre,
// which pulls the side inwards: its middle is only about 0.24 r from each axis.
void Sparkle(cairo_t* cr, double x, double y, double r)
{
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y);
    cairo_curve_to(cr, x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r);
    cairo_curve_to(cr, x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y);
    cairo_curve_to(cr, x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Hint(cairo_t* cr)
{
    Pen(cr, 9.0);
    // The end angle is smaller than the start, so cairo adds a full turn and sweeps 1.44 M_PI over
    // the top. That leaves the bottom open for the neck, which the next lines draw.
    cairo_arc(cr, 64.0, 54.0, 28.0, 0.78 * M_PI, 0.22 * M_PI);
    cairo_line_to(cr, 76.0, 90.0);
    cairo_line_to(cr, 52.0, 90.0);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 52.0, 104.0);
    cairo_line_to(cr, 76.0, 104.0);
    cairo_move_to(cr, 57.0, 116.0);
    cairo_line_to(cr, 71.0, 116.0);
    cairo_stroke(cr);
    Pen(cr, 7.0);
    // Five rays from radius 39 to 48. They start outside the glass, whose stroke ends at 32.5, and
    // their caps take another 3.5 inwards.
    for (const double a : {-0.5 * M_PI, -0.8 * M_PI, -0.2 * M_PI, -1.05 * M_PI, 0.05 * M_PI})
    {
        cairo_move_to(cr, 64.0 + std::cos(a) * 39.0, 56.0 + std::sin(a) * 39.0);
        cairo_line_to(cr, 64.0 + std::cos(a) * 48.0, 56.0 + std::sin(a) * 48.0);
    }
    cairo_stroke(cr);
    // Filament glint.
    Pen(cr, 6.0);
    cairo_arc(cr, 64.0, 54.0, 15.0, 1.1 * M_PI, 1.45 * M_PI);
    cairo_stroke(cr);
}

void Undo(cairo_t* cr)
{
    Pen(cr, 12.0);
    cairo_move_to(cr, 44.0, 44.0);
    cairo_line_to(cr, 74.0, 44.0);
    // Starts exactly at the current point (74, 44) and ends at (74, 100), so the two straight
    // lines run into it without a step.
    cairo_arc(cr, 74.0, 72.0, 28.0, -0.5 * M_PI, 0.5 * M_PI);
    cairo_line_to(cr, 40.0, 100.0);
    cairo_stroke(cr);
    Triangle(cr, 36.0, 44.0, M_PI, 22.0);
}

void Settings(cairo_t* cr)
{
    constexpr double CX = 64.0;
    constexpr double CY = 64.0;
    for (int i = 0; i < 8; ++i)
    {
        cairo_save(cr);
        cairo_translate(cr, CX, CY);
        cairo_rotate(cr, i * M_PI / 4.0);
        // Each tooth reaches from 26 to 56 off the centre. The disc of radius 40 hides its inner
        // end, leaving 16 showing, and the hole of radius 16 does not touch it.
        RoundedRect(cr, -11.0, -56.0, 22.0, 30.0, 5.0);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_arc(cr, CX, CY, 40.0, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, CX, CY, 16.0, 0.0, 2.0 * M_PI);
    Clear(cr);
}

void NewGame(cairo_t* cr)
{
    Pen(cr, 8.0);
    cairo_save(cr);
    cairo_translate(cr, 54.0, 66.0);
    cairo_rotate(cr, -0.28);
    RoundedRect(cr, -26.0, -38.0, 52.0, 76.0, 8.0);
    cairo_restore(cr);
    cairo_stroke(cr);
    // The filled card goes over the outlined one, so it has to come second.
    cairo_save(cr);
    cairo_translate(cr, 76.0, 64.0);
    cairo_rotate(cr, 0.16);
    RoundedRect(cr, -30.0, -42.0, 60.0, 84.0, 9.0);
    cairo_fill(cr);
    cairo_move_to(cr, -11.0, -18.0);
    cairo_line_to(cr, 17.0, 0.0);
    cairo_line_to(cr, -11.0, 18.0);
    cairo_close_path(cr);
    // Erased while the card's translation and rotation still apply, so the triangle tilts with the
    // card. Any outline of the rear card under it goes too.
    Clear(cr);
    cairo_restore(cr);
}

void Exit(cairo_t* cr)
{
    Pen(cr, 10.0);
    // The frame stays open on the right between y = 38 and 90, where the arrow at y = 64 passes
    // through.
    cairo_move_to(cr, 68.0, 38.0);
    cairo_line_to(cr, 68.0, 22.0);
    cairo_line_to(cr, 24.0, 22.0);
    cairo_line_to(cr, 24.0, 106.0);
    cairo_line_to(cr, 68.0, 106.0);
    cairo_line_to(cr, 68.0, 90.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 48.0, 64.0);
    cairo_line_to(cr, 90.0, 64.0);
    cairo_stroke(cr);
    Triangle(cr, 98.0, 64.0, 0.0, 20.0);
}

void AutoComplete(cairo_t* cr)
{
    Pen(cr, 13.0);
    cairo_move_to(cr, 26.0, 104.0);
    cairo_line_to(cr, 78.0, 52.0);
    cairo_stroke(cr);
    Pen(cr, 6.0);
    cairo_move_to(cr, 82.0, 40.0);
    cairo_line_to(cr, 90.0, 48.0);
    cairo_stroke(cr);
    Sparkle(cr, 96.0, 30.0, 18.0);
    Sparkle(cr, 58.0, 26.0, 10.0);
    Sparkle(cr, 104.0, 74.0, 10.0);
}

void Layouts(cairo_t* cr)
{
    cairo_move_to(cr, 8.0, 104.0);
    cairo_line_to(cr, 34.0, 58.0);
    cairo_line_to(cr, 46.0, 78.0);
    cairo_line_to(cr, 64.0, 30.0);
    cairo_line_to(cr, 82.0, 78.0);
    cairo_line_to(cr, 94.0, 58.0);
    cairo_line_to(cr, 120.0, 104.0);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6.0);
    // Keeps the path so that the same outline can be stroked as well; the stroke rounds the
    // corners and adds 3 all round.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // Snow caps cut from the peaks.
    cairo_move_to(cr, 64.0, 44.0);
    cairo_line_to(cr, 72.0, 64.0);
    cairo_line_to(cr, 64.0, 58.0);
    cairo_line_to(cr, 56.0, 64.0);
    cairo_close_path(cr);
    Clear(cr);
}

void Statistics(cairo_t* cr)
{
    // Top plus height is 106 for all three bars, so they share a bottom edge. The line below, 7
    // wide around y = 116, leaves a gap of 6.5.
    RoundedRect(cr, 22.0, 66.0, 22.0, 40.0, 5.0);
    RoundedRect(cr, 53.0, 42.0, 22.0, 64.0, 5.0);
    RoundedRect(cr, 84.0, 20.0, 22.0, 86.0, 5.0);
    cairo_fill(cr);
    Pen(cr, 7.0);
    cairo_move_to(cr, 12.0, 116.0);
    cairo_line_to(cr, 116.0, 116.0);
    cairo_stroke(cr);
}

void Rules(cairo_t* cr)
{
    Pen(cr, 8.0);
    // The right page mirrors the left about x = 64, for example 50 against 78 and 14 against 114.
    // Change both sides together.
    cairo_move_to(cr, 64.0, 36.0);
    cairo_curve_to(cr, 50.0, 26.0, 30.0, 24.0, 14.0, 30.0);
    cairo_line_to(cr, 14.0, 100.0);
    cairo_curve_to(cr, 30.0, 94.0, 50.0, 96.0, 64.0, 106.0);
    cairo_curve_to(cr, 78.0, 96.0, 98.0, 94.0, 114.0, 100.0);
    cairo_line_to(cr, 114.0, 30.0);
    cairo_curve_to(cr, 98.0, 24.0, 78.0, 26.0, 64.0, 36.0);
    cairo_close_path(cr);
    cairo_move_to(cr, 64.0, 36.0);
    cairo_line_to(cr, 64.0, 104.0);
    cairo_stroke(cr);
    Pen(cr, 5.0);
    for (int i = 0; i < 3; ++i)
    {
        // Gives y = 48, 64 and 80. The ends near the spine sit 2 lower, following the slope of the
        // pages.
        const double y = 48.0 + i * 16.0;
        cairo_move_to(cr, 26.0, y);
        cairo_line_to(cr, 52.0, y + 2.0);
        cairo_move_to(cr, 76.0, y + 2.0);
        cairo_line_to(cr, 102.0, y);
    }
    cairo_stroke(cr);
}

// Shared by both sound icons. It leaves an empty path but its own line width, so callers set the
// pen afterwards.
void Speaker(cairo_t* cr)
{
    cairo_move_to(cr, 14.0, 48.0);
    cairo_line_to(cr, 34.0, 48.0);
    cairo_line_to(cr, 60.0, 24.0);
    cairo_line_to(cr, 60.0, 104.0);
    cairo_line_to(cr, 34.0, 80.0);
    cairo_line_to(cr, 14.0, 80.0);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6.0);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void SoundOn(cairo_t* cr)
{
    Speaker(cr);
    Pen(cr, 9.0);
    // An arc is joined by a line to any current point, so each wave starts from an empty path.
    cairo_new_path(cr);
    cairo_arc(cr, 62.0, 64.0, 20.0, -0.3 * M_PI, 0.3 * M_PI);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 62.0, 64.0, 42.0, -0.3 * M_PI, 0.3 * M_PI);
    cairo_stroke(cr);
}

void SoundOff(cairo_t* cr)
{
    Speaker(cr);
    Pen(cr, 10.0);
    cairo_move_to(cr, 80.0, 48.0);
    cairo_line_to(cr, 112.0, 80.0);
    cairo_move_to(cr, 112.0, 48.0);
    cairo_line_to(cr, 80.0, 80.0);
    cairo_stroke(cr);
}

void Check(cairo_t* cr)
{
    Pen(cr, 15.0);
    cairo_move_to(cr, 22.0, 66.0);
    cairo_line_to(cr, 50.0, 94.0);
    cairo_line_to(cr, 106.0, 36.0);
    cairo_stroke(cr);
}

void Home(cairo_t* cr)
{
    Pen(cr, 10.0);
    cairo_move_to(cr, 14.0, 62.0);
    cairo_line_to(cr, 64.0, 20.0);
    cairo_line_to(cr, 114.0, 62.0);
    cairo_stroke(cr);
    // The walls start at y = 56, where the roof line is at about 48.6; with strokes 10 wide the
    // two overlap.
    cairo_move_to(cr, 30.0, 56.0);
    cairo_line_to(cr, 30.0, 108.0);
    cairo_line_to(cr, 52.0, 108.0);
    cairo_line_to(cr, 52.0, 80.0);
    cairo_line_to(cr, 76.0, 80.0);
    cairo_line_to(cr, 76.0, 108.0);
    cairo_line_to(cr, 98.0, 108.0);
    cairo_line_to(cr, 98.0, 56.0);
    cairo_stroke(cr);
}

void Close(cairo_t* cr)
{
    Pen(cr, 13.0);
    cairo_move_to(cr, 30.0, 30.0);
    cairo_line_to(cr, 98.0, 98.0);
    cairo_move_to(cr, 98.0, 30.0);
    cairo_line_to(cr, 30.0, 98.0);
    cairo_stroke(cr);
}

void Replay(cairo_t* cr)
{
    Pen(cr, 11.0);
    const double start = -0.35 * M_PI;
    cairo_new_path(cr);
    // Sweeps 1.75 M_PI less 0.12, about 308 degrees, and leaves a gap of about 52.
    cairo_arc(cr, 64.0, 66.0, 40.0, start + 0.12, start + 1.75 * M_PI);
    cairo_stroke(cr);
    const double tipAngle = start + 0.12;
    Triangle(cr, 64.0 + std::cos(tipAngle) * 40.0, 66.0 + std::sin(tipAngle) * 40.0, tipAngle + M_PI / 2.0 + 0.25,
             20.0);
}

void Random(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, 64.0, 64.0);
    cairo_rotate(cr, 0.2);
    RoundedRect(cr, -44.0, -44.0, 88.0, 88.0, 18.0);
    cairo_fill(cr);
    for (const auto& [x, y] : {std::pair{-22.0, -22.0}, std::pair{22.0, -22.0}, std::pair{0.0, 0.0},
                               std::pair{-22.0, 22.0}, std::pair{22.0, 22.0}})
    {
        // Without a new sub-path, a line would link each dot to the one before it and be erased as
        // well.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 8.5, 0.0, 2.0 * M_PI);
    }
    Clear(cr);
    cairo_restore(cr);
}

using Drawer = std::function<void(cairo_t*)>;

// Built once, on first use. The keys have to match Names: a name found only there gives an empty
// picture, and a key found only here is never listed.
const std::map<std::string, Drawer>& Drawers()
{
    static const std::map<std::string, Drawer> DRAWERS = {{"hint", Hint},          {"undo", Undo},
                                                          {"settings", Settings},  {"new_game", NewGame},
                                                          {"exit", Exit},          {"auto_complete", AutoComplete},
                                                          {"layouts", Layouts},    {"statistics", Statistics},
                                                          {"rules", Rules},        {"sound_on", SoundOn},
                                                          {"sound_off", SoundOff}, {"check", Check},
                                                          {"home", Home},          {"close", Close},
                                                          {"replay", Replay},      {"random", Random}};
    return DRAWERS;
}

} // namespace

// Sets the order in which the contact sheet shows the icons; the map could not, as it sorts by
// key.
const std::vector<std::string>& IconPainter::Names()
{
    static const std::vector<std::string> NAMES = {
        "hint",  "undo",     "settings",  "new_game", "exit", "auto_complete", "layouts", "statistics",
        "rules", "sound_on", "sound_off", "check",    "home", "close",         "replay",  "random"};
    return NAMES;
}

Surface IconPainter::Paint(const std::string& name) const
{
    Surface surface = NewSurface(SIZE, SIZE);
    Context ctx = NewContext(surface);
    const auto& drawers = Drawers();
    const auto it = drawers.find(name);
    if (it == drawers.end())
    {
        // An unknown name is not reported: the caller gets the surface with nothing drawn on it.
        return surface;
    }
    cairo_set_source_rgb(ctx.get(), 1.0, 1.0, 1.0);
    it->second(ctx.get());
    return surface;
}

} // namespace Kerrowan::AssetGen
