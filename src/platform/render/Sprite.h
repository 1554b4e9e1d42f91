#pragma once

#include "platform/core/Math.h"

#include <memory>
#include <string>

namespace Platform
{

struct SpritePixels;

// A picture loaded by resource path. Pixels are read on first use, so building a scene stays cheap.
class Sprite
{
public:
    Sprite(std::string name, std::string file, Vector2 size);
    ~Sprite();

    const std::string& Name() const { return _name; } // file name without extension ("heart12")
    const std::string& File() const { return _file; }
    Vector2 Size() const { return _size; } // pixels
    // Nine-slice borders in pixels: left, bottom, right, top. Zero for a plain sprite.
    void SetBorder(float left, float bottom, float right, float top);
    float BorderLeft() const { return _border[0]; }
    float BorderBottom() const { return _border[1]; }
    float BorderRight() const { return _border[2]; }
    float BorderTop() const { return _border[3]; }
    bool HasBorder() const { return _border[0] + _border[1] + _border[2] + _border[3] > 0; }

    // Engine internal: the decoded picture, read from the file on first use after a release; null when the file
    // cannot be decoded. The renderer releases it once it made the textures it needs, so the pixels are not kept twice.
    SpritePixels* Pixels() const;
    void ReleasePixels() const;
    bool HoldsPixels() const { return _pixels != nullptr; }
    // The decoded pixel at x, y (pixels, y down from the top); clear outside the picture or when undecodable.
    Color PixelAt(int x, int y) const;

private:
    std::string _name;
    std::string _file;
    Vector2 _size;
    float _border[4] = {0, 0, 0, 0};
    mutable std::unique_ptr<SpritePixels> _pixels;
    mutable bool _loadTried = false;
};

} // namespace Platform
