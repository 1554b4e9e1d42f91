#pragma once

#include <SDL.h>

#include <string>

namespace Platform
{

// SDL_image, loaded by the first picture's decoder: a start does not link it and the decoders it brings (JPEG, TIFF,
// WebP and theirs), and the first decode loads it on a worker thread while the main thread sets up the window. The
// game's pictures are PNG. Engine internal (the render room).
struct ImageLibrary
{
    SDL_Surface*(SDLCALL* Load_RW)(SDL_RWops* source, int closeSource) = nullptr;
    int(SDLCALL* SavePNG)(SDL_Surface* surface, const char* file) = nullptr;

    // Loads the library once, from any thread (a load under way elsewhere is waited for); null, with the reason in
    // *problem, when the library or one of its functions is not there.
    static const ImageLibrary* Get(std::string* problem = nullptr);
};

} // namespace Platform
