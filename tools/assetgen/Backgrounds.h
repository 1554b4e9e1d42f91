#pragma once

#include "Painter.h"

#include <string>

namespace Kerrowan::AssetGen
{

enum class Table
{
    Green,
    Blue,
    Burgundy,
    Wood
};

// Paints full-screen table backgrounds pixel by pixel: felt with a vignette, or continuous wood grain.
class BackgroundPainter
{
public:
    static constexpr int WIDTH = 1080;
    static constexpr int HEIGHT = 1920;

    Surface Paint(Table table) const;

    static std::string Name(Table table);
};

} // namespace Kerrowan::AssetGen
