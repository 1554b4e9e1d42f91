#pragma once

#include "Painter.h"

#include <string>

namespace Kerrowan::AssetGen
{

enum class BackStyle
{
    Blue,
    Red,
    Green,
    Pattern
};

// Draws card backs: a white margin around a framed geometric pattern with a centre medallion.
class CardBackPainter
{
public:
    Surface Paint(BackStyle style) const;

    static std::string Name(BackStyle style);

private:
    void PaintLattice(cairo_t* cr, const Color& line) const;
    void PaintCircles(cairo_t* cr, const Color& line) const;
    void PaintChevrons(cairo_t* cr, const Color& line) const;
    void PaintRosettes(cairo_t* cr, const Color& line) const;
    void PaintMedallion(cairo_t* cr, const Color& base, const Color& line) const;
};

} // namespace Kerrowan::AssetGen
