#pragma once

#include "Painter.h"

#include <string>
#include <vector>

namespace Kerrowan::AssetGen
{

// Draws the translucent white marks shown where a pile is empty.
class PileMarkPainter
{
public:
    static const std::vector<std::string>& Names();

    // Unknown names get the plain column outline.
    Surface Paint(const std::string& name) const;
};

} // namespace Kerrowan::AssetGen
