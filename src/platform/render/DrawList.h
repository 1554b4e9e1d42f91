#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Platform
{

// One drawing call of a frame, as the renderer will make it. Engine internal.
struct DrawOp
{
    enum class Kind : std::uint8_t
    {
        Fill,     // a plain rectangle, blended
        Copy,     // a texture into an axis-aligned rectangle
        CopyEx,   // the same, mirrored or rotated
        Geometry, // a textured or plain quad of four vertices
    };

    Kind Type = Kind::Fill;
    // Drawn the same whether or not a clip cuts it (a copy at its texture's size, a fill). A scaled copy is not: SDL
    // moves its source rectangle with the clip, so it is only redrawn whole.
    bool ClipSafe = true;
    bool Clipped = false;
    bool Opaque = false; // a copy of pixels that all have full alpha
    SDL_Texture* Texture = nullptr;
    std::uint64_t TextureId = 0; // unique per texture made, so a texture made at a freed one's address differs
    SDL_Rect Source{};
    SDL_FRect Target{};
    double Angle = 0;
    int Flip = 0;
    SDL_Color Tint{};
    std::array<SDL_Vertex, 4> Vertices{};
    SDL_Rect Clip{};
    SDL_Rect Bounds{}; // the pixels it can touch

    bool SameAs(const DrawOp& other) const;
    std::uint64_t Hash() const;
};

// The drawing calls of one frame in order, and what changed on the screen since another frame's.
class DrawList
{
public:
    void Clear() { _ops.clear(); }
    // Adds an op; its bounds are cut to its clip and to the screen.
    void Add(DrawOp op, int screenWidth, int screenHeight);
    // Adds `count` ops of another list from `first` on, as they are: they were cut when they were first added.
    void Repeat(const DrawList& from, std::size_t first, std::size_t count)
    {
        _ops.insert(_ops.end(), from._ops.begin() + static_cast<std::ptrdiff_t>(first),
                    from._ops.begin() + static_cast<std::ptrdiff_t>(first + count));
    }
    const std::vector<DrawOp>& Ops() const { return _ops; }
    std::vector<DrawOp>& MutableOps() { return _ops; } // for a frame patched in place
    bool Empty() const { return _ops.empty(); }

    // The screen rectangles whose pixels differ from `previous` drawn on the same screen: where an op came, went, or
    // moved in the drawing order. Ops that are not clip-safe are covered whole, with what lies under them. At most
    // a few rectangles (close ones are joined); none when the frames are the same.
    std::vector<SDL_Rect> Damage(const DrawList& previous) const;

private:
    std::vector<DrawOp> _ops;
};

} // namespace Platform
