#pragma once

#include "Backgrounds.h"
#include "CardBacks.h"
#include "CardFaces.h"

namespace Kerrowan::AssetGen
{

// Square theme tiles for the settings screen, built from the full-size pictures.
class PreviewPainter
{
public:
    static constexpr int SIZE = 256;

    explicit PreviewPainter(const CardFacePainter& faces) : _faces(faces) {}

    Surface Background(cairo_surface_t* table) const;
    Surface Back(cairo_surface_t* back) const;
    Surface Fronts(Front front) const;

private:
    const CardFacePainter& _faces;
};

} // namespace Kerrowan::AssetGen
