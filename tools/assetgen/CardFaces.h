#pragma once

#include "Painter.h"

#include <string>

namespace Kerrowan::AssetGen
{

enum class Front
{
    Classic,
    Large,
    FourColor
};

// Draws card faces: corner indices, pip layouts, aces and the framed court pictures.
class CardFacePainter
{
public:
    static constexpr int WIDTH = 280;
    static constexpr int HEIGHT = 392;
    static constexpr double CORNER = 22.0;

    Surface Paint(Front front, Suit suit, int rank) const;

    static std::string SuitWord(Suit suit);
    static std::string FrontName(Front front);
    static std::string RankText(int rank);
    static Color SuitColor(Front front, Suit suit);

private:
    void PaintBlank(cairo_t* cr) const;
    void PaintClassicIndex(cairo_t* cr, Suit suit, int rank, const Color& ink, double scale = 1.0) const;
    void PaintLargeIndex(cairo_t* cr, Suit suit, int rank, const Color& ink) const;
    void PaintPips(cairo_t* cr, Suit suit, int rank, const Color& ink) const;
    void PaintAce(cairo_t* cr, Suit suit, const Color& ink, double cx, double cy, double size) const;
    void PaintCourt(cairo_t* cr, Suit suit, int rank, const Color& ink) const;
    void PaintLargeCentre(cairo_t* cr, Suit suit, int rank, const Color& ink) const;
    // One half of a court figure inside the box x 60..220, y 42..196 (the card's centre line).
    void PaintCourtHalf(cairo_t* cr, Suit suit, int rank, const Color& ink, bool withLetter) const;
};

} // namespace Kerrowan::AssetGen
