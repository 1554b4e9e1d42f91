#include "platform/render/Sprite.h"

#include "platform/render/SpritePixels.h"
#include "platform/storage/AssetFile.h"
#include "platform/storage/Debug.h"

#include <SDL_image.h>

#include <cstring>

namespace Platform
{

Sprite::Sprite(std::string name, std::string file, Vector2 size)
    : _name(std::move(name)), _file(std::move(file)), _size(size)
{
}

Sprite::~Sprite() = default;

void Sprite::SetBorder(float left, float bottom, float right, float top)
{
    _border[0] = std::max(0.0f, left);
    _border[1] = std::max(0.0f, bottom);
    _border[2] = std::max(0.0f, right);
    _border[3] = std::max(0.0f, top);
}

SpritePixels* Sprite::Pixels() const
{
    if (!_loadTried)
    {
        _loadTried = true;
        AssetFile file(_file);
        SDL_Surface* loaded = file.IsOpen() ? IMG_Load_RW(file.Release(), 1) : nullptr;
        if (loaded == nullptr)
        {
            Debug::LogWarning("cannot decode the picture '" + _file +
                              "': " + (file.Problem().empty() ? IMG_GetError() : file.Problem()));
            return nullptr;
        }
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (converted == nullptr)
        {
            Debug::LogWarning("cannot convert the picture '" + _file + "': " + SDL_GetError());
            return nullptr;
        }
        _pixels = std::make_unique<SpritePixels>(converted);
    }
    return _pixels.get();
}

Color Sprite::PixelAt(int x, int y) const
{
    const SpritePixels* pixels = Pixels();
    if (pixels == nullptr || x < 0 || y < 0 || x >= pixels->Surface->w || y >= pixels->Surface->h)
    {
        return Color::Clear();
    }
    const SDL_Surface* surface = pixels->Surface;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof(value));
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace Platform
