/*
 * Fills the table of SDL_image functions through a one-time loader.
 */
#include "platform/render/ImageLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace Platform
{

namespace
{

bool Load(ImageLibrary& l, std::string& problem)
{
    SharedLibrary library;
    // The single & looks up both functions even when the first is missing.
    return library.OpenSdlCompanion("SDL_image", "SDL2_image", problem) &&
           (library.Find("IMG_Load_RW", l.Load_RW, problem) & library.Find("IMG_SavePNG", l.SavePNG, problem));
}

} // namespace

const ImageLibrary* ImageLibrary::Get(std::string* problem)
{
    static LoadedOnce<ImageLibrary> library(&Load);
    return library.Get(problem);
}

} // namespace Platform
