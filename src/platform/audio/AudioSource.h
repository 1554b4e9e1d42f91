#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform
{

// A plain object (not a scene component) that plays one-shot clips on free mixer channels.
class AudioSource
{
public:
    // Does nothing when muted or clip null; records the name even when the game is silent, but plays nothing then.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip);
    void SetMute(bool mute);
    bool Mute() const;

    // Every clip name handed to PlayOneShot while not muted, in order (tests and the automation dump read it).
    const std::vector<std::string>& PlayedClips() const;
    void ClearPlayedClips();

private:
    bool _mute = false;
    std::vector<std::string> _playedClips;
};

} // namespace Platform
