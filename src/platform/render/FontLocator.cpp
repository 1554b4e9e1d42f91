#include "platform/render/FontLocator.h"

#include "platform/core/Application.h"
#include "platform/storage/AssetFile.h"
#include "platform/storage/Debug.h"

#ifndef __ANDROID__
#include <fontconfig/fontconfig.h>
#endif

#include <map>
#include <string>
#include <utility>

namespace Platform
{

namespace
{

constexpr const char* FAMILY = "DejaVu Sans";

// The best face fontconfig offers for the family and weight; it substitutes another sans-serif when DejaVu is gone.
// A phone has no fontconfig: there the game's own fonts, packed with it, are the only ones.
std::filesystem::path MatchThroughFontconfig(bool bold)
{
#ifdef __ANDROID__
    (void)bold;
    return {};
#else
    // A configuration of our own, released when done: nothing of fontconfig outlives the lookup.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
    {
        return {};
    }
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(FAMILY));
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(query, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(query, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, query, &result);
    FcPatternDestroy(query);
    std::filesystem::path file;
    FcChar8* found = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch)
    {
        file = reinterpret_cast<const char*>(found);
    }
    if (match != nullptr)
    {
        FcPatternDestroy(match);
    }
    FcConfigDestroy(config);
    return AssetFile::Exists(file) ? file : std::filesystem::path();
#endif
}

std::filesystem::path Resolve(const std::filesystem::path& assets, bool bold)
{
    const std::filesystem::path bundled = assets / "Fonts" / FontLocator::BundledName(bold);
    if (AssetFile::Exists(bundled))
    {
        return bundled;
    }
    const std::filesystem::path machine = MatchThroughFontconfig(bold);
    if (machine.empty())
    {
        Debug::LogError("FONT: " + bundled.string() +
                        " is missing and fontconfig finds no sans-serif font; texts cannot be drawn "
                        "(install fonts-dejavu-core, or rebuild the assets)");
        return {};
    }
    Debug::LogWarning("FONT: " + bundled.string() + " is missing; texts are drawn with " + machine.string());
    return machine;
}

} // namespace

const char* FontLocator::BundledName(bool bold)
{
    return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

std::filesystem::path FontLocator::Find(bool bold)
{
    // Looked up once per assets folder and weight: the renderer asks again for every new text size.
    static std::map<std::pair<std::string, bool>, std::filesystem::path> found;
    const std::filesystem::path& assets = Application::DataPath();
    const auto key = std::make_pair(assets.string(), bold);
    auto it = found.find(key);
    if (it == found.end())
    {
        it = found.emplace(key, Resolve(assets, bold)).first;
    }
    return it->second;
}

} // namespace Platform
