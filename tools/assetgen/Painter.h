#pragma once

#include "FontBook.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Kerrowan::AssetGen
{

struct Color
{
    double R = 0.0;
    double G = 0.0;
    double B = 0.0;
    double A = 1.0;

    static Color Hex(std::uint32_t rgb, double alpha = 1.0);
    Color Mix(const Color& other, double t) const;
    Color WithAlpha(double alpha) const { return {R, G, B, alpha}; }
};

enum class Suit
{
    Spade,
    Heart,
    Club,
    Diamond
};

struct SurfaceDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter
{
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

Surface NewSurface(int width, int height);
Context NewContext(const Surface& surface);

void SetColor(cairo_t* cr, const Color& color);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Adds a suit outline centred on (cx, cy) that is `size` pixels tall.
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size);
void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, const Color& color, bool upsideDown = false);

// Draws text whose ink box is centred on (cx, cy); squeeze < 1 narrows it horizontally.
void CenteredText(cairo_t* cr, const std::string& text, Font font, double size, double cx, double cy,
                  double squeeze = 1.0);
// Ink size of a text at the given font size.
void TextInk(cairo_t* cr, const std::string& text, Font font, double size, double& width, double& height);
// Selects the face and size for cairo's own text calls.
void SelectFont(cairo_t* cr, Font font, double size);

// Box-blurs every channel of an ARGB32 surface in place (three passes approximate a Gaussian).
void BlurSurface(cairo_surface_t* surface, int radius);

// The picture at half its width and height, each pixel the mean of the four it stands for.
Surface HalfSize(cairo_surface_t* source);

// Paints `source` scaled so that it fits inside the box (w, h) centred on (cx, cy), turned by `angle`.
void PaintScaled(cairo_t* cr, cairo_surface_t* source, double cx, double cy, double w, double h, double angle = 0.0);

// Soft drop shadow of a rounded rectangle, painted under cards in previews.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double alpha, int blur);

} // namespace Kerrowan::AssetGen
