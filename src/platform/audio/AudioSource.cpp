#include "platform/audio/AudioSource.h"

namespace Platform
{

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip)
{
    if (!clip || _mute)
    {
        return;
    }
    _playedClips.push_back(clip->Name());
    // All channels busy: the sound is dropped, as a one-shot that cannot play now has no later moment to play.
    clip->PlayOnFreeChannel();
}

void AudioSource::SetMute(bool mute)
{
    _mute = mute;
}

bool AudioSource::Mute() const
{
    return _mute;
}

const std::vector<std::string>& AudioSource::PlayedClips() const
{
    return _playedClips;
}

void AudioSource::ClearPlayedClips()
{
    _playedClips.clear();
}

} // namespace Platform
