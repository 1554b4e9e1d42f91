#pragma once

#include "Painter.h"

#include <string>
#include <vector>

namespace Kerrowan::AssetGen
{

class AssetWriter;

// The program's icon: two fanned cards on the green table, drawn for each size instead of scaled, so the small
// sizes stay sharp. Written in the freedesktop icon-theme layout, which the window icon is also read from.
class AppIconPainter
{
public:
    Surface Paint(int size) const;
    static const std::vector<int>& Sizes();
    static std::string RelativePath(int size); // Icons/hicolor/<size>x<size>/apps/<app id>.png

    void WriteAll(AssetWriter& writer) const;
};

} // namespace Kerrowan::AssetGen
