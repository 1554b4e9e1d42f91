#include "platform/audio/MixerLibrary.h"

#include <array>
#include <atomic>
#include <mutex>

namespace Platform
{

namespace
{

// The names the systems give the library: Linux (the runtime package's), Android, Windows, macOS.
constexpr std::array<const char*, 4> NAMES = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "SDL2_mixer.dll",
                                              "libSDL2_mixer-2.0.0.dylib"};

struct LoadState
{
    std::once_flag Once;
    std::atomic<bool> Ready = false;
    std::string Problem;
    MixerLibrary Library;
};

LoadState& State()
{
    static LoadState state;
    return state;
}

template <class F> bool Resolve(void* object, const char* name, F& function, std::string& problem)
{
    function = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    if (function == nullptr && problem.empty())
    {
        problem = std::string("SDL_mixer has no ") + name;
    }
    return function != nullptr;
}

void Load(LoadState& s)
{
    void* object = nullptr;
    for (const char* name : NAMES)
    {
        object = SDL_LoadObject(name);
        if (object != nullptr)
        {
            break;
        }
    }
    if (object == nullptr)
    {
        s.Problem = std::string("SDL_mixer cannot be loaded: ") + SDL_GetError();
        return;
    }
    MixerLibrary& l = s.Library;
    // The library stays loaded for the rest of the run.
    s.Ready = Resolve(object, "Mix_OpenAudio", l.OpenAudio, s.Problem) &
              Resolve(object, "Mix_CloseAudio", l.CloseAudio, s.Problem) &
              Resolve(object, "Mix_AllocateChannels", l.AllocateChannels, s.Problem) &
              Resolve(object, "Mix_QuerySpec", l.QuerySpec, s.Problem) &
              Resolve(object, "Mix_HaltChannel", l.HaltChannel, s.Problem) &
              Resolve(object, "Mix_Playing", l.Playing, s.Problem) &
              Resolve(object, "Mix_LoadWAV_RW", l.LoadWAV_RW, s.Problem) &
              Resolve(object, "Mix_FreeChunk", l.FreeChunk, s.Problem) &
              Resolve(object, "Mix_PlayChannel", l.PlayChannel, s.Problem);
}

} // namespace

const MixerLibrary* MixerLibrary::Get(std::string* problem)
{
    LoadState& s = State();
    std::call_once(s.Once, [&s] { Load(s); });
    if (!s.Ready && problem != nullptr)
    {
        *problem = s.Problem;
    }
    return s.Ready ? &s.Library : nullptr;
}

const MixerLibrary* MixerLibrary::Loaded()
{
    const LoadState& s = State();
    return s.Ready ? &s.Library : nullptr;
}

} // namespace Platform
