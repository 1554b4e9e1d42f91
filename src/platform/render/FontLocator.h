#pragma once

#include <filesystem>

namespace Platform
{

// Finds the TrueType file that texts are drawn with: the copy the build put into <assets>/Fonts, else the machine's
// nearest sans-serif face through fontconfig, so a missing copy costs the look of the texts but never the texts.
// Each fallback and each failure is said once in the log.
class FontLocator
{
public:
    // Empty when there is no usable font at all.
    static std::filesystem::path Find(bool bold);
    // The file name of the copy in <assets>/Fonts.
    static const char* BundledName(bool bold);
};

} // namespace Platform
