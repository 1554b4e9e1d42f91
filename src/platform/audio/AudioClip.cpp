#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/storage/AssetFile.h"
#include "platform/storage/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace Platform
{

struct AudioClip::Impl
{
    std::filesystem::path file;
    std::string name;
    float length = 0;
    Mix_Chunk* chunk = nullptr; // made for the device's format when the clip first plays
    int generation = 0;         // the device format it was made for
    bool broken = false;        // the mixer could not decode it; said once
};

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file)
{
    // SDL's reader needs no audio device, so the length is known even when the game is silent; the mixer reads the file
    // again, for the device's format, when the clip first plays.
    std::string problem;
    const std::optional<std::string> data = AssetFile::ReadAll(file, &problem);
    if (!data)
    {
        Debug::LogError("AUDIO: cannot load the clip: " + problem);
        return nullptr;
    }
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1, &format, &buffer, &bytes))
    {
        Debug::LogError("AUDIO: cannot load the clip " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(buffer);

    auto impl = std::make_unique<Impl>();
    impl->name = file.stem().string();
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
    if (frameBytes > 0 && format.freq > 0)
    {
        impl->length = static_cast<float>(static_cast<double>(bytes) / frameBytes / format.freq);
    }
    impl->file = file;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(impl)));
}

AudioClip::AudioClip(std::unique_ptr<Impl> impl) : _impl(std::move(impl))
{
}

AudioClip::~AudioClip()
{
    // Mix_FreeChunk is safe after Mix_CloseAudio, so clips may outlive the audio system.
    if (_impl->chunk)
    {
        MixerLibrary::Loaded()->FreeChunk(_impl->chunk);
    }
}

const std::string& AudioClip::Name() const
{
    return _impl->name;
}

float AudioClip::Length() const
{
    return _impl->length;
}

bool AudioClip::PlayOnFreeChannel() const
{
    if (_impl->broken || AudioSystem::IsSilent() || !AudioSystem::Open())
    {
        return false;
    }
    const MixerLibrary& mixer = *MixerLibrary::Loaded(); // the device is open, so the library is there
    if (_impl->chunk != nullptr && _impl->generation != AudioSystem::Generation())
    {
        mixer.FreeChunk(_impl->chunk);
        _impl->chunk = nullptr;
    }
    if (_impl->chunk == nullptr)
    {
        AssetFile file(_impl->file);
        _impl->chunk = file.IsOpen() ? mixer.LoadWAV_RW(file.Release(), 1) : nullptr;
        _impl->generation = AudioSystem::Generation();
        if (_impl->chunk == nullptr)
        {
            Debug::LogError("AUDIO: cannot decode the clip " + _impl->file.string() + ": " +
                            (file.Problem().empty() ? std::string(Mix_GetError()) : file.Problem()));
            _impl->broken = true;
            return false;
        }
    }
    return mixer.PlayChannel(-1, _impl->chunk, 0) != -1;
}

} // namespace Platform
