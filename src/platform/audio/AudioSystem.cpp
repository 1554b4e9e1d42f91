#include "platform/audio/AudioSystem.h"

#include "platform/storage/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Platform
{

namespace
{

constexpr int FREQUENCY = 44100;
constexpr int CHANNELS = 2;
constexpr int CHUNK_SIZE = 1024;
constexpr int MIXER_CHANNELS = 16;

bool s_open = false;

bool TryOpen(std::string& problem)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        problem = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, CHANNELS, CHUNK_SIZE) != 0)
    {
        problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    return true;
}

} // namespace

bool AudioSystem::Init()
{
    if (s_open)
    {
        return true;
    }
    std::string problem;
    // A Linux machine without sound devices: go straight to the dummy driver, so ALSA does not fill the console. A
    // phone plays through its own audio service, and an app may not even look into /dev/snd.
#ifdef __ANDROID__
    constexpr bool DESKTOP = false;
#else
    constexpr bool DESKTOP = true;
#endif
    const bool chosenDriver = std::getenv("SDL_AUDIODRIVER") != nullptr;
    std::error_code ignored;
    if (DESKTOP && !chosenDriver && !std::filesystem::exists("/dev/snd", ignored) &&
        std::filesystem::exists("/proc", ignored))
    {
        problem = "no sound devices in /dev/snd";
    }
    else if (TryOpen(problem))
    {
        s_open = true;
        return true;
    }
    // No sound card (ALSA fails here): the dummy driver keeps the mixer, and so the game, working without sound.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyProblem;
    if (TryOpen(dummyProblem))
    {
        s_open = true;
        Debug::Log("AUDIO: no audio device (" + problem + "); running silent on the dummy driver");
        return true;
    }
    Debug::LogWarning("AUDIO: no audio device (" + problem + "; dummy driver: " + dummyProblem + "); running silent");
    return false;
}

void AudioSystem::Shutdown()
{
    if (!s_open)
    {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_open = false;
}

bool AudioSystem::IsSilent()
{
    return !s_open;
}

} // namespace Platform
