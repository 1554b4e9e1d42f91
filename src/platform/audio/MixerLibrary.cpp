/*
 * Fills a table of SDL_mixer function pointers at run time and shares one copy of it. Get may load
 * the library, while Loaded only looks, so code that uses Loaded's result unchecked must follow a
 * successful Get.
 */
#include "platform/audio/MixerLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace Platform
{

namespace
{

bool Load(MixerLibrary& l, std::string& problem)
{
    SharedLibrary library;
    // The && skips the lookups when the library does not open; the single & runs every lookup even
    // after one fails, and one failure makes the whole load fail.
    return library.OpenSdlCompanion("SDL_mixer", "SDL2_mixer", problem) &&
           (library.Find("Mix_OpenAudio", l.OpenAudio, problem) &
            library.Find("Mix_CloseAudio", l.CloseAudio, problem) &
            library.Find("Mix_AllocateChannels", l.AllocateChannels, problem) &
            library.Find("Mix_QuerySpec", l.QuerySpec, problem) &
            library.Find("Mix_HaltChannel", l.HaltChannel, problem) & library.Find("Mix_Playing", l.Playing, problem) &
            library.Find("Mix_LoadWAV_RW", l.LoadWAV_RW, problem) &
            library.Find("Mix_FreeChunk", l.FreeChunk, problem) &
            library.Find("Mix_PlayChannel", l.PlayChannel, problem));
}

LoadedOnce<MixerLibrary>& Library()
{
    static LoadedOnce<MixerLibrary> library(&Load);
    return library;
}

} // namespace

const MixerLibrary* MixerLibrary::Get(std::string* problem)
{
    return Library().Get(problem);
}

const MixerLibrary* MixerLibrary::Loaded()
{
    return Library().Loaded();
}

} // namespace Platform
