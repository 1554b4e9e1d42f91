#pragma once

#include <SDL.h>

namespace Platform
{

// The decoded picture of a Sprite (ARGB8888, the offscreen target's format), shared by every renderer that makes a
// texture of it. Engine internal.
struct SpritePixels
{
    explicit SpritePixels(SDL_Surface* surface) : Surface(surface) {}
    ~SpritePixels()
    {
        if (Surface != nullptr)
        {
            SDL_FreeSurface(Surface);
        }
    }
    SpritePixels(const SpritePixels&) = delete;
    SpritePixels& operator=(const SpritePixels&) = delete;

    SDL_Surface* Surface = nullptr;
};

} // namespace Platform
