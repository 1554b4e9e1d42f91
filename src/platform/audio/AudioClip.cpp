#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSystem.h"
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
    std::string name;
    float length = 0;
    Mix_Chunk* chunk = nullptr;
};

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file)
{
    // Read once, decoded twice from memory: SDL's reader needs no audio device, so the length is known even when the
    // game is silent, and the mixer's copy is the one that plays.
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
    if (!AudioSystem::IsSilent())
    {
        impl->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1);
        if (!impl->chunk)
        {
            Debug::LogError("AUDIO: cannot decode the clip " + file.string() + ": " + Mix_GetError());
            return nullptr;
        }
    }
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
        Mix_FreeChunk(_impl->chunk);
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
    if (!_impl->chunk || AudioSystem::IsSilent())
    {
        return false;
    }
    return Mix_PlayChannel(-1, _impl->chunk, 0) != -1;
}

} // namespace Platform
