#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace Kerrowan::AssetGen
{

class AssetWriter;

enum class Font
{
    Sans,
    SansBold,
    SansCondensedBold,
    SerifBold
};

// The faces the art is drawn with. Each is found through fontconfig by its exact family and style and loaded from
// that file, so a machine that lacks one stops the build with the package to install instead of drawing the cards
// with whatever font fontconfig would substitute: every machine that builds draws the same pictures.
class FontBook
{
public:
    // False, after one line per missing face on stderr, when a face is not installed.
    static bool Load();
    static void Unload();
    // The loaded face; Load must have succeeded.
    static cairo_font_face_t* Face(Font font);
    static const std::filesystem::path& File(Font font);

    // Copies the faces the game draws its texts with into Fonts/ of the assets.
    static bool WriteGameFonts(AssetWriter& writer);
};

} // namespace Kerrowan::AssetGen
