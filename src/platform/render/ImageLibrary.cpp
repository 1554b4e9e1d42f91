#include "platform/render/ImageLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace Platform
{

namespace
{

bool Load(ImageLibrary& l, std::string& problem)
{
    SharedLibrary library;
    // The names the systems give it: Linux (the runtime package's), Android, Windows, macOS.
    return library.Open("SDL_image",
                        {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "SDL2_image.dll", "libSDL2_image-2.0.0.dylib"},
                        problem) &&
           (library.Find("IMG_Load_RW", l.Load_RW, problem) & library.Find("IMG_SavePNG", l.SavePNG, problem));
}

} // namespace

const ImageLibrary* ImageLibrary::Get(std::string* problem)
{
    static LoadedOnce<ImageLibrary> library(&Load);
    return library.Get(problem);
}

} // namespace Platform
