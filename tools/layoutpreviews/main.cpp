// Draws one preview picture per TriPeaks layout, straight from the layout data, so a picture can never show a
// layout other than the one the game deals.
//
//   layoutpreviews <TripeaksLayoutContainer.json> <output folder>   writes <output folder>/Preview_<LayoutId>.png

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The picture and the table it shows, in pixels and table UI units.
constexpr int IMAGE_WIDTH = 400;
constexpr int IMAGE_HEIGHT = 300;
constexpr double TILE_MARGIN = 4.0;
constexpr double TILE_RADIUS = 22.0;
constexpr double AREA_PADDING = 14.0;
// The part of the table that is fitted into the picture, in table units. Cards placed beyond it
// are not held back and can run into the padding or off the picture.
constexpr double AREA_WIDTH = 1060.0;
constexpr double AREA_HEIGHT = 700.0;
constexpr double CARD_WIDTH = 104.0;
constexpr double CARD_HEIGHT = 146.0;

struct Rgb
{
    double R;
    double G;
    double B;
};

// Splits a 0xRRGGBB value into channels from 0 to 1, as cairo expects: 0x1E6B3C gives 30/255,
// 107/255 and 60/255, about 0.12, 0.42 and 0.24.
constexpr Rgb Hex(unsigned rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// One card of a layout. X and Y give its centre in table units, measured from the middle of the
// table with Y upwards.
struct Slot
{
    double X = 0;
    double Y = 0;
    bool Covered = false;
};

struct Layout
{
    int Id = 0;
    std::vector<Slot> Slots; // drawing order: later slots lie on top
};

// Lets unique_ptr own cairo handles, so each is released on every way out of a function.
struct SurfaceDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter
{
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

void SetColor(cairo_t* cr, Rgb color, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, color.R, color.G, color.B, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Without a new sub-path, cairo would draw a line from the last current point to the first
    // arc. The straight sides need no calls of their own, because each arc is joined to the end of
    // the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void DrawTile(cairo_t* cr)
{
    const double w = IMAGE_WIDTH - 2 * TILE_MARGIN;
    const double h = IMAGE_HEIGHT - 2 * TILE_MARGIN;
    RoundedRect(cr, TILE_MARGIN, TILE_MARGIN, w, h, TILE_RADIUS);
    // The bright spot sits above the middle, at y 126, while the outer circle is centred at y 150
    // with a radius of 248. The tile's corners are about 244 away, so the edge colour is nearly
    // reached there and nowhere sooner.
    cairo_pattern_t* felt = cairo_pattern_create_radial(IMAGE_WIDTH / 2.0, IMAGE_HEIGHT * 0.42, 10, IMAGE_WIDTH / 2.0,
                                                        IMAGE_HEIGHT / 2.0, IMAGE_WIDTH * 0.62);
    const Rgb centre = Hex(0x1E6B3C);
    const Rgb edge = Hex(0x0B3A20);
    cairo_pattern_add_color_stop_rgb(felt, 0, centre.R, centre.G, centre.B);
    cairo_pattern_add_color_stop_rgb(felt, 1, edge.R, edge.G, edge.B);
    cairo_set_source(cr, felt);
    // Keeps the outline for the rim stroked below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(felt);
    SetColor(cr, Hex(0x3FA465), 0.55);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

// A small face-down card; the cards open at the deal are lighter so the playable front reads at a glance.
void DrawCardBack(cairo_t* cr, double cx, double cy, double w, double h, bool covered)
{
    // Callers pass the centre of the card; everything below works from its top left corner.
    const double x = cx - w / 2;
    const double y = cy - h / 2;
    const double radius = w * 0.12;

    // The shadow goes down first, and its offset is in picture pixels, so it does not shrink with
    // the card.
    RoundedRect(cr, x + 1.2, y + 1.8, w, h, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);

    RoundedRect(cr, x, y, w, h, radius);
    SetColor(cr, Hex(0xF4F1E8));
    cairo_fill(cr);

    // The frame is a share of the width: a card about 36.5 pixels wide shows roughly 3.3 pixels of
    // cream around the blue.
    const double inset = w * 0.09;
    const Rgb body = covered ? Hex(0x1E4FA3) : Hex(0x4F86D9);
    const Rgb lines = covered ? Hex(0x2E66C2) : Hex(0x79A7EA);
    cairo_save(cr);
    RoundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius * 0.6);
    // The path is kept so that the same rounded shape can be filled, and the clip then holds the
    // lattice inside it.
    cairo_clip_preserve(cr);
    SetColor(cr, body);
    cairo_fill(cr);
    // Diamond lattice, the classic card-back weave.
    SetColor(cr, lines);
    cairo_set_line_width(cr, 0.9);
    const double step = w * 0.2;
    // Each pass adds one line falling to the right and one rising, both at 45 degrees and spanning
    // the full height. Starting at -h is necessary because lines that begin left of the card still
    // cross it further down; the clip cuts off whatever lies outside.
    for (double d = -h; d < w + h; d += step)
    {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + h, y + h);
        cairo_move_to(cr, x + d, y + h);
        cairo_line_to(cr, x + d + h, y);
    }
    cairo_stroke(cr);
    // Lifts the clip, which would otherwise cut off the outline drawn next.
    cairo_restore(cr);

    // Half a pixel in on each side, so the 1 pixel stroke stays within the card's edge.
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

bool WritePreview(const Layout& layout, const std::filesystem::path& folder)
{
    // If the surface cannot be created, cairo returns one in an error state, drawing on it does
    // nothing, and the PNG call at the end reports the error. The context is declared second, so
    // it is released before the surface.
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, IMAGE_WIDTH, IMAGE_HEIGHT));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    DrawTile(cr);

    // The smaller ratio wins so that the whole area fits: 372 / 1060 is about 0.351 and 272 / 700
    // about 0.389, so the width decides and a card comes out near 36.5 by 51.2 pixels.
    const double scale =
        std::min((IMAGE_WIDTH - 2 * AREA_PADDING) / AREA_WIDTH, (IMAGE_HEIGHT - 2 * AREA_PADDING) / AREA_HEIGHT);
    // The table's origin falls on the middle of the picture. A slot at (100, 200) lands at about
    // (235.1, 79.8).
    const double centreX = IMAGE_WIDTH / 2.0;
    const double centreY = IMAGE_HEIGHT / 2.0;
    // Slots are drawn in list order, so sorting them would change which card lies on top.
    for (const Slot& slot : layout.Slots)
    {
        // Table y points up, picture y down.
        DrawCardBack(cr, centreX + slot.X * scale, centreY - slot.Y * scale, CARD_WIDTH * scale, CARD_HEIGHT * scale,
                     slot.Covered);
    }

    // The id alone names the file, so if two layouts share one, the later picture replaces the
    // earlier.
    const auto file = folder / ("Preview_" + std::to_string(layout.Id) + ".png");
    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "layoutpreviews: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

// Appends the layouts to the list in file order. On a false return the list may already hold the
// entries read before the bad one, so callers should not use it then.
bool ReadLayouts(const std::filesystem::path& file, std::vector<Layout>& layouts)
{
    std::ifstream stream(file);
    if (!stream)
    {
        std::fprintf(stderr, "layoutpreviews: cannot open %s\n", file.c_str());
        return false;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // check turns into a message.
    const auto root = nlohmann::json::parse(stream, nullptr, false);
    // The order matters: `root` is const, and indexing a const object by a key it lacks is not
    // allowed, so contains must come before the lookup.
    if (root.is_discarded() || !root.is_object() || !root.contains("Layouts") || !root["Layouts"].is_array())
    {
        std::fprintf(stderr, "layoutpreviews: %s is not an object with a \"Layouts\" list\n", file.c_str());
        return false;
    }
    for (const auto& entry : root["Layouts"])
    {
        if (!entry.is_object() || !entry.contains("LayoutId") || !entry["LayoutId"].is_number_integer())
        {
            std::fprintf(stderr, "layoutpreviews: a layout without an integer LayoutId in %s\n", file.c_str());
            return false;
        }
        Layout layout;
        layout.Id = entry["LayoutId"].get<int>();
        // A layout without a list of infos is still accepted and gives a picture of the bare felt.
        if (entry.contains("Infos") && entry["Infos"].is_array())
        {
            for (const auto& info : entry["Infos"])
            {
                // A missing position or coordinate falls back to 0, the middle of the table. An
                // entry that is not an object, or a coordinate that is not a number, makes the
                // library throw, and main catches it.
                const auto position = info.value("AnchoredPos", nlohmann::json::object());
                Slot slot;
                slot.X = position.value("X", 0.0);
                slot.Y = position.value("Y", 0.0);
                const auto covers = info.value("OverlapsId", nlohmann::json::array());
                // Only whether the list has entries counts; the ids in it are not looked up. A
                // missing list means the card is open.
                slot.Covered = covers.is_array() && !covers.empty();
                layout.Slots.push_back(slot);
            }
        }
        layouts.push_back(std::move(layout));
    }
    return true;
}

} // namespace

// Returns 2 for a wrong argument count, 1 when reading or writing fails and 0 otherwise, including
// for an empty list of layouts.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: layoutpreviews <TripeaksLayoutContainer.json> <output folder>\n");
        return 2;
    }
    // Catches what the helpers do not report themselves, such as JSON type errors and a folder
    // that cannot be created.
    try
    {
        std::vector<Layout> layouts;
        // The whole file is read before the folder is created, so bad input leaves no output
        // behind.
        if (!ReadLayouts(argv[1], layouts))
        {
            return 1;
        }
        const std::filesystem::path folder(argv[2]);
        // A folder that already exists is not an error, so the tool can be run again over earlier
        // pictures.
        std::filesystem::create_directories(folder);
        // Stops at the first picture that cannot be written; the ones before it stay on disk.
        for (const Layout& layout : layouts)
        {
            if (!WritePreview(layout, folder))
            {
                return 1;
            }
        }
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "layoutpreviews: %s\n", error.what());
        return 1;
    }
    return 0;
}
