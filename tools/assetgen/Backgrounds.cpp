/*
 * Computes a whole table background pixel by pixel and writes it straight into the surface's
 * memory. Hash turns coordinates into repeatable numbers, Unit scales them to 0..1, ValueNoise
 * blends them into smooth patches and Fbm sums patches of several sizes. Paint combines these with
 * Vignette and hands the colour to Pack. No clock or random state is involved, so the same table
 * gives the same picture on each run.
 */
#include "Backgrounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Kerrowan::AssetGen
{

namespace
{

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

double Unit(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    // The low 24 bits over 2^24, so 1.0 is never reached: 0x800000 gives 0.5 and 0xFFFFFF just
    // under 1.
    return (Hash(x, y, seed) & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double Smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

// Blends the values at the four surrounding grid corners, so neighbouring cells meet without a
// seam; at tx = ty = 0.5 the result is their mean. Using floor rather than a plain cast keeps the
// cells right for negative input.
double ValueNoise(double x, double y, std::uint32_t seed)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    const double a = Unit(ix, iy, seed);
    const double b = Unit(ix + 1, iy, seed);
    const double c = Unit(ix, iy + 1, seed);
    const double d = Unit(ix + 1, iy + 1, seed);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

double Fbm(double x, double y, std::uint32_t seed, int octaves)
{
    double sum = 0.0;
    double amp = 0.5;
    double norm = 0.0;
    for (int i = 0; i < octaves; ++i)
    {
        sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(i)) * amp;
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    // Dividing by norm keeps the sum in 0..1: four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 =
    // 0.9375. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

struct Felt
{
    Color Centre;
    Color Edge;
};

Felt FeltOf(Table table)
{
    switch (table)
    {
    case Table::Blue:
        return {Color::Hex(0x1F5AA0), Color::Hex(0x0A2148)};
    case Table::Burgundy:
        return {Color::Hex(0x8C2234), Color::Hex(0x3A0A14)};
    // Also taken for Wood, whose branch in Paint never reads the felt.
    default:
        return {Color::Hex(0x2F8F4E), Color::Hex(0x0F4424)};
    }
}

std::uint32_t Pack(double r, double g, double b)
{
    const auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    // Alpha is full, so Cairo's premultiplied format needs no further scaling of the colour.
    return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Distance from the centre in units where the vignette reaches full strength at the corners.
double Vignette(int x, int y)
{
    const double dx = (x - BackgroundPainter::WIDTH / 2.0) / (BackgroundPainter::WIDTH * 0.62);
    const double dy = (y - BackgroundPainter::HEIGHT * 0.45) / (BackgroundPainter::HEIGHT * 0.62);
    const double d = std::sqrt(dx * dx + dy * dy);
    // Stays 0 up to d = 0.15. At the top corners d is about 1.09 and t about 0.89; the centre lies
    // above the middle, so the bottom corners get to about 1.0.
    const double t = std::clamp((d - 0.15) / 1.05, 0.0, 1.0);
    return Smooth(t);
}

} // namespace

std::string BackgroundPainter::Name(Table table)
{
    switch (table)
    {
    case Table::Green:
        return "Green";
    case Table::Blue:
        return "Blue";
    case Table::Burgundy:
        return "Burgundy";
    case Table::Wood:
        return "Wood";
    }
    return "Green";
}

Surface BackgroundPainter::Paint(Table table) const
{
    Surface surface = NewSurface(WIDTH, HEIGHT);
    // Touching the pixels directly needs a flush before and cairo_surface_mark_dirty after, so
    // that Cairo's view and the memory agree.
    cairo_surface_flush(surface.get());
    auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const Felt felt = FeltOf(table);
    const Color woodLight = Color::Hex(0xA86E3C);
    const Color woodDark = Color::Hex(0x6A3C1C);
    const Color woodEdge = Color::Hex(0x3A1E0C);

    for (int y = 0; y < HEIGHT; ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < WIDTH; ++x)
        {
            const double v = Vignette(x, y);
            const double grain = Unit(x, y, 7) - 0.5;
            if (table == Table::Wood)
            {
                // Growth rings bent by low-frequency noise: each ring darkens sharply at its late wood,
                // and fine streaks run along the board.
                const double warp = Fbm(x / 320.0, y / 1100.0, 11, 4) * 12.0;
                const double phase = x / 19.0 + warp + std::sin(y / 520.0 + x / 700.0) * 0.7;
                const double ring = phase - std::floor(phase);
                // The powers keep most of a ring light: ring = 0.5 gives about 0.10, near 1 it
                // climbs to 1.35, and the next ring starts at 0 with a hard edge.
                const double late = std::pow(ring, 7.0) + 0.35 * std::pow(ring, 2.0);
                const double streak = ValueNoise(x / 1.5, y / 80.0, 23);
                const double figure = Fbm(x / 160.0, y / 700.0, 31, 3);
                double t = 0.12 + 0.42 * late + 0.4 * figure;
                t = std::clamp(t + (streak - 0.5) * 0.22 + grain * 0.05, 0.0, 1.0);
                Color c = woodLight.Mix(woodDark, t);
                c = c.Mix(woodEdge, v * 0.75);
                row[x] = Pack(c.R, c.G, c.B);
                continue;
            }
            const double mottle = Fbm(x / 180.0, y / 180.0, 3, 4) - 0.5;
            const double fibre = ValueNoise(x / 2.2, y / 2.2, 5) - 0.5;
            Color c = felt.Centre.Mix(felt.Edge, v);
            // Each noise is centred on 0, so shade stays within about 0.89 to 1.11. One factor for
            // all three channels keeps the hue.
            const double shade = 1.0 + mottle * 0.10 + fibre * 0.07 + grain * 0.045;
            row[x] = Pack(c.R * shade, c.G * shade, c.B * shade);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

} // namespace Kerrowan::AssetGen
