#pragma once

#include <SDL.h>

#include <string>

struct Mix_Chunk;

namespace Platform
{

// SDL_mixer, loaded when the first sound plays: a game that makes no sound starts without it and the dozens of
// libraries it brings (its decoders and theirs), which cost the start milliseconds of linking and megabytes of
// resident memory. Engine internal (the audio room).
struct MixerLibrary
{
    int(SDLCALL* OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void(SDLCALL* CloseAudio)() = nullptr;
    int(SDLCALL* AllocateChannels)(int channels) = nullptr;
    int(SDLCALL* QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    int(SDLCALL* HaltChannel)(int channel) = nullptr;
    int(SDLCALL* Playing)(int channel) = nullptr;
    Mix_Chunk*(SDLCALL* LoadWAV_RW)(SDL_RWops* source, int closeSource) = nullptr;
    void(SDLCALL* FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int(SDLCALL* PlayChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;

    // Loads the library once, from any thread (a load under way elsewhere is waited for); null, with the reason in
    // *problem, when the library or one of its functions is not there.
    static const MixerLibrary* Get(std::string* problem = nullptr);
    // The library when it was loaded already; never loads it.
    static const MixerLibrary* Loaded();
};

} // namespace Platform
