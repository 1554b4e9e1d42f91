/*
 * Finds four fixed font faces through fontconfig, keeps them as cairo faces with their file paths,
 * and copies the ones the game needs into the assets. The constant table says what to look for and
 * a second table of the same length holds what was found, row for row. Load fills that second
 * table, the lookups and the copying read it, and Unload empties it. Unload comes last, when no
 * cairo object is in use any more, because it also resets cairo's own static data.
 */
#include "FontBook.h"

#include "AssetWriter.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cassert>
#include <cstdio>
#include <cstring>

namespace Kerrowan::AssetGen
{

namespace
{

struct FaceSpec
{
    Font Role;
    const char* Family;
    const char* Style;
    const char* Package;  // the Debian package that ships it, named in the message when it is missing
    const char* GameFile; // copied into the assets for the game under this name; null when the game does not use it
};

constexpr std::array<FaceSpec, 4> FACES = {{
    {Font::Sans, "DejaVu Sans", "Book", "fonts-dejavu-core", "DejaVuSans.ttf"},
    {Font::SansBold, "DejaVu Sans", "Bold", "fonts-dejavu-core", "DejaVuSans-Bold.ttf"},
    {Font::SansCondensedBold, "DejaVu Sans Condensed", "Condensed Bold", "fonts-dejavu-extra", nullptr},
    {Font::SerifBold, "DejaVu Serif", "Bold", "fonts-dejavu-core", nullptr},
}};

// Holds one reference to the face, given back in Unload. A face that was not found stays null with
// an empty path.
struct LoadedFace
{
    cairo_font_face_t* Face = nullptr;
    std::filesystem::path File;
};

std::array<LoadedFace, FACES.size()>& Loaded()
{
    static std::array<LoadedFace, FACES.size()> loaded;
    return loaded;
}

// Each enumerator of Font has its row in FACES, so the loop finds it; a new one needs a row as
// well.
std::size_t IndexOf(Font font)
{
    for (std::size_t i = 0; i < FACES.size(); ++i)
    {
        if (FACES[i].Role == font)
        {
            return i;
        }
    }
    return 0;
}

// A pattern can hold several values for one property, such as a family name in several languages,
// so each is compared until fontconfig has no more. The comparison is exact, including case.
bool HasValue(FcPattern* pattern, const char* object, const char* wanted)
{
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
    {
        if (std::strcmp(reinterpret_cast<const char*>(value), wanted) == 0)
        {
            return true;
        }
    }
    return false;
}

// The installed font whose families and styles include the asked ones; null when fontconfig can only substitute.
FcPattern* MatchExactly(const FaceSpec& face)
{
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.Family));
    FcPatternAddString(query, FC_STYLE, reinterpret_cast<const FcChar8*>(face.Style));
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);
    // FcFontMatch returns the nearest font even when the asked one is absent, so the answer counts
    // only if it carries both names. The caller owns the returned pattern.
    if (match != nullptr && (!HasValue(match, FC_FAMILY, face.Family) || !HasValue(match, FC_STYLE, face.Style)))
    {
        FcPatternDestroy(match);
        match = nullptr;
    }
    return match;
}

} // namespace

bool FontBook::Load()
{
    if (FcInit() == FcFalse)
    {
        std::fprintf(stderr, "assetgen: fontconfig cannot be initialised, so no font can be found\n");
        return false;
    }
    bool complete = true;
    for (std::size_t i = 0; i < FACES.size(); ++i)
    {
        const FaceSpec& face = FACES[i];
        FcPattern* match = MatchExactly(face);
        FcChar8* file = nullptr;
        if (match == nullptr || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
        {
            std::fprintf(stderr, "assetgen: the font '%s' in the style '%s' is not installed (Debian package %s)\n",
                         face.Family, face.Style, face.Package);
            if (match != nullptr)
            {
                FcPatternDestroy(match);
            }
            complete = false;
            // Going on after a failure lets one run name every missing face.
            continue;
        }
        LoadedFace& loaded = Loaded()[i];
        // The string belongs to the pattern, so the path has to be copied before the pattern is
        // destroyed.
        loaded.File = reinterpret_cast<const char*>(file);
        loaded.Face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
    }
    return complete;
}

void FontBook::Unload()
{
    for (LoadedFace& loaded : Loaded())
    {
        if (loaded.Face != nullptr)
        {
            cairo_font_face_destroy(loaded.Face);
        }
        // Emptying the slot keeps a second Unload from destroying the same face again.
        loaded = LoadedFace{};
    }
    // Cairo and fontconfig keep caches until told otherwise; releasing them keeps leak checks quiet.
    cairo_debug_reset_static_data();
    FcFini();
}

// The table keeps ownership: callers must not destroy the face or use it after Unload.
cairo_font_face_t* FontBook::Face(Font font)
{
    cairo_font_face_t* face = Loaded()[IndexOf(font)].Face;
    assert(face != nullptr && "FontBook::Load() must succeed before anything is drawn");
    return face;
}

const std::filesystem::path& FontBook::File(Font font)
{
    return Loaded()[IndexOf(font)].File;
}

bool FontBook::WriteGameFonts(AssetWriter& writer)
{
    bool ok = true;
    for (std::size_t i = 0; i < FACES.size(); ++i)
    {
        if (FACES[i].GameFile != nullptr)
        {
            // The copy stands before "&& ok" so that it still runs after an earlier one has
            // failed.
            ok = writer.CopyFile(std::string("Fonts/") + FACES[i].GameFile, Loaded()[i].File) && ok;
        }
    }
    return ok;
}

} // namespace Kerrowan::AssetGen
