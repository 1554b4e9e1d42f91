/*
 * Reads the finished PNGs back from the assets folder and pastes them in rows onto one picture,
 * over a stretched green background. A small layout object holds the drawing context, the next
 * free height and a count of failed reads; rows must be added from top to bottom, since each one
 * moves that height down. A picture that cannot be read leaves its place empty and the sheet is
 * still written, but the call then returns false.
 */
#include "ContactSheet.h"

#include "Backgrounds.h"
#include "CardBacks.h"
#include "CardFaces.h"
#include "Icons.h"
#include "Painter.h"
#include "PileMarks.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Kerrowan::AssetGen
{

namespace
{

constexpr double CELL_W = 124.0;
constexpr double CELL_H = 168.0;
constexpr double CARD_W = 112.0;
constexpr double CARD_H = 156.8;
constexpr int COLUMNS = 13;

// Cr is borrowed from the context in Write. Missing counts failed draws, not distinct files:
// heart12.png is placed twice and would count twice.
struct Sheet
{
    cairo_t* Cr;
    std::filesystem::path Assets;
    double Y = 10.0;
    int Missing = 0;

    void Put(const std::string& relative, double cx, double cy, double w, double h)
    {
        const std::string full = (Assets / relative).string();
        Surface image(cairo_image_surface_create_from_png(full.c_str()));
        // Cairo reports an unreadable file through the surface's status, not through a null
        // pointer.
        if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        {
            std::fprintf(stderr, "sheet: missing %s\n", relative.c_str());
            ++Missing;
            return;
        }
        PaintScaled(Cr, image.get(), cx, cy, w, h);
    }

    // Centres each picture in its cell: with cells 124 wide the first lands at x = 72 and the
    // thirteenth at 1560. An empty list still moves Y down.
    void Row(const std::vector<std::string>& files, double w, double h, double cellW, double cellH)
    {
        for (std::size_t i = 0; i < files.size(); ++i)
        {
            Put(files[i], 10.0 + cellW * (static_cast<double>(i) + 0.5), Y + cellH / 2.0, w, h);
        }
        Y += cellH;
    }
};

std::string Card(const std::string& front, Suit suit, int rank)
{
    return "Sprites/Cards/" + front + "/" + CardFacePainter::SuitWord(suit) + std::to_string(rank) + ".png";
}

} // namespace

bool ContactSheet::Write(const std::filesystem::path& assets, const std::filesystem::path& output) const
{
    const int width = static_cast<int>(COLUMNS * CELL_W + 20.0);
    const int height = 2000;
    Surface surface = NewSurface(width, height);
    Context ctx = NewContext(surface);
    cairo_t* cr = ctx.get();
    {
        const std::string bg = (assets / "Sprites/Backgrounds/Green.png").string();
        Surface table(cairo_image_surface_create_from_png(bg.c_str()));
        if (cairo_surface_status(table.get()) == CAIRO_STATUS_SUCCESS)
        {
            cairo_save(cr);
            // Set before the source so that it also stretches the picture, from 1080 by 1920 to
            // the sheet's 1632 by 2000; the restore keeps the scale away from the rows.
            cairo_scale(cr, width / 1080.0, height / 1920.0);
            cairo_set_source_surface(cr, table.get(), 0.0, 0.0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    Sheet sheet{cr, assets};
    const Suit suits[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
    for (const Suit suit : suits)
    {
        std::vector<std::string> row;
        for (int rank = 1; rank <= 13; ++rank)
        {
            row.push_back(Card("Classic", suit, rank));
        }
        sheet.Row(row, CARD_W, CARD_H, CELL_W, CELL_H);
    }
    for (const std::string front : {"Large", "FourColor"})
    {
        std::vector<std::string> row;
        const int ranks[] = {1, 2, 5, 10, 11, 12, 13};
        for (int i = 0; i < 13; ++i)
        {
            // 4 and 7 share no factor, so all thirteen cards differ: i = 0 gives spade 1 and i = 7
            // gives diamond 1.
            row.push_back(Card(front, suits[i % 4], ranks[i % 7]));
        }
        sheet.Row(row, CARD_W, CARD_H, CELL_W, CELL_H);
    }
    std::vector<std::string> row;
    for (const auto style : {BackStyle::Blue, BackStyle::Red, BackStyle::Green, BackStyle::Pattern})
    {
        row.push_back("Sprites/Cards/Backs/" + CardBackPainter::Name(style) + ".png");
    }
    for (const std::string& name : PileMarkPainter::Names())
    {
        row.push_back("Sprites/Decks/" + name + ".png");
    }
    // Cells of about 115.1 let fourteen pictures fill the 1612 that thirteen normally take, and
    // still hold a card 112 wide.
    sheet.Row(row, CARD_W, CARD_H, CELL_W * 13.0 / 14.0, CELL_H);
    row.clear();
    for (const std::string& name : IconPainter::Names())
    {
        row.push_back("Sprites/UI/icon_" + name + ".png");
    }
    sheet.Row(row, 64.0, 64.0, 80.0, 84.0);
    row.clear();
    for (const std::string kind :
         {"Backgrounds/Green", "Backgrounds/Blue", "Backgrounds/Burgundy", "Backgrounds/Wood", "Backs/Blue",
          "Backs/Red", "Backs/Green", "Backs/Pattern", "Fronts/Classic", "Fronts/Large", "Fronts/FourColor"})
    {
        row.push_back("Sprites/Previews/" + kind + ".png");
    }
    sheet.Row(row, 136.0, 136.0, 146.0, 146.0);
    row = {"Sprites/UI/switch_on.png",  "Sprites/UI/switch_off.png",      "Sprites/UI/toggle_on.png",
           "Sprites/UI/toggle_off.png", "Sprites/UI/checkmark_badge.png", "Sprites/UI/star.png",
           "Sprites/UI/glow.png",       "Sprites/UI/circle.png",          "Sprites/UI/button.png"};
    sheet.Row(row, 110.0, 90.0, 124.0, 100.0);
    // After ten rows Y is 1516, so the logo ends at 1772. The height of 2000 is fixed, so a
    // further row has to fit in the rest.
    sheet.Put("Sprites/UI/logo.png", 10.0 + 256.0, sheet.Y + 128.0, 512.0, 256.0);
    sheet.Put("Sprites/UI/card_shadow.png", 640.0, sheet.Y + 128.0, 180.0, 244.0);
    // Drawn after the shadow, which is larger and sits 4 lower, so the shadow shows around the
    // card and most at the bottom.
    sheet.Put("Sprites/Cards/Classic/heart12.png", 640.0, sheet.Y + 124.0, 161.0, 225.0);
    sheet.Put("Sprites/UI/panel.png", 900.0, sheet.Y + 128.0, 200.0, 200.0);
    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), output.c_str()) != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "sheet: cannot write %s\n", output.c_str());
        return false;
    }
    return sheet.Missing == 0;
}

} // namespace Kerrowan::AssetGen
