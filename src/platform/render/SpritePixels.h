#pragma once

#include <SDL.h>

namespace Platform
{

// The decoded picture of a Sprite (ARGB8888, the offscreen target's format), shared by every renderer that makes a
// texture of it. Engine internal.
struct SpritePixels
{
    SpritePixels(SDL_Surface* surface, float scale) : Surface(surface), Scale(scale) {}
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
    float Scale = 1.0f; // the surface's pixels per picture pixel: a half rendition has 0.5
};

} // namespace Platform
