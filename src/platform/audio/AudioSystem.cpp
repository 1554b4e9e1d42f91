#include "platform/audio/AudioSystem.h"

#include "platform/audio/MixerLibrary.h"
#include "platform/core/BackgroundWork.h"
#include "platform/storage/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Platform
{

namespace
{

constexpr int FREQUENCY = 44100;
constexpr int CHANNELS = 2;
constexpr int CHUNK_SIZE = 2048; // frames: 46 ms, the thread wakes 22 times a second
constexpr int MIXER_CHANNELS = 16;

bool s_wanted = false; // Init was called, Shutdown was not
bool s_open = false;
bool s_failed = false;    // not even the dummy driver opens
bool s_said = false;      // the driver the game ended up with was logged
bool s_loadAsked = false; // the mixer library is loading ahead, or has loaded
int s_generation = 0;
int s_frequency = 0;
Uint16 s_format = 0;
int s_channels = 0;
double s_quietSince = -1;

bool TryOpen(const MixerLibrary& mixer, std::string& problem)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        problem = SDL_GetError();
        return false;
    }
    if (mixer.OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, CHANNELS, CHUNK_SIZE) != 0)
    {
        problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer.AllocateChannels(MIXER_CHANNELS);
    return true;
}

} // namespace

bool AudioSystem::Init()
{
    s_wanted = true;
    s_failed = false;
    return true;
}

void AudioSystem::LoadAhead()
{
    if (s_loadAsked || !s_wanted || s_failed || MixerLibrary::Loaded() != nullptr)
    {
        return;
    }
    s_loadAsked = true;
    BackgroundWork::Run(
        [](const BackgroundWork::Context&)
        {
            MixerLibrary::Get(); // a failure is said by the first sound, which asks again
            return BackgroundWork::Completion();
        });
}

bool AudioSystem::Open()
{
    if (s_open)
    {
        return true;
    }
    if (!s_wanted || s_failed)
    {
        return false;
    }
    std::string problem;
    const MixerLibrary* mixer = MixerLibrary::Get(&problem);
    if (mixer == nullptr)
    {
        Debug::LogWarning("AUDIO: " + problem + "; running silent");
        s_failed = true;
        return false;
    }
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
    else if (TryOpen(*mixer, problem))
    {
        s_open = true;
    }
    if (!s_open)
    {
        // No sound card (ALSA fails here): the dummy driver keeps the mixer, and so the game, working without sound.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyProblem;
        if (!TryOpen(*mixer, dummyProblem))
        {
            Debug::LogWarning("AUDIO: no audio device (" + problem + "; dummy driver: " + dummyProblem +
                              "); running silent");
            s_failed = true;
            return false;
        }
        s_open = true;
        if (!s_said)
        {
            Debug::Log("AUDIO: no audio device (" + problem + "); running silent on the dummy driver");
        }
    }
    s_said = true;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    mixer->QuerySpec(&frequency, &format, &channels);
    if (frequency != s_frequency || format != s_format || channels != s_channels)
    {
        ++s_generation;
        s_frequency = frequency;
        s_format = format;
        s_channels = channels;
    }
    s_quietSince = -1;
    return true;
}

namespace
{
void Close()
{
    const MixerLibrary* mixer = MixerLibrary::Loaded();
    mixer->HaltChannel(-1);
    mixer->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_open = false;
    s_quietSince = -1;
}
} // namespace

void AudioSystem::Shutdown()
{
    if (s_open)
    {
        Close();
    }
    s_wanted = false;
}

bool AudioSystem::IsSilent()
{
    return !s_wanted || s_failed;
}

bool AudioSystem::IsOpen()
{
    return s_open;
}

int AudioSystem::Generation()
{
    return s_generation;
}

void AudioSystem::CloseWhenQuiet(double now)
{
    if (!s_open)
    {
        return;
    }
    if (MixerLibrary::Loaded()->Playing(-1) > 0 || s_quietSince < 0)
    {
        s_quietSince = now;
        return;
    }
    if (now - s_quietSince >= QUIET_SECONDS)
    {
        Close();
    }
}

double AudioSystem::SecondsUntilQuietCheck(double now)
{
    if (!s_open)
    {
        return -1;
    }
    if (s_quietSince < 0)
    {
        return 0;
    }
    return std::max(0.0, s_quietSince + QUIET_SECONDS - now);
}

} // namespace Platform
