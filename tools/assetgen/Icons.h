#pragma once

#include "Painter.h"

#include <string>
#include <vector>

namespace Kerrowan::AssetGen
{

// Draws the 128x128 white UI glyphs; the game tints them.
class IconPainter
{
public:
    static constexpr int SIZE = 128;

    static const std::vector<std::string>& Names();

    // Unknown names give an empty (transparent) icon.
    Surface Paint(const std::string& name) const;
};

} // namespace Kerrowan::AssetGen
