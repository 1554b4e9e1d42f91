#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "table/AudioType.h"
#include "table/ISoundPlayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kerrowan::Controller
{

// The scene's sound-effect player. Every effect is a one-shot play, so sounds may overlap.
class AudioController : public Platform::Component, public ISoundPlayer
{
public:
    using AudioType = Kerrowan::Model::Enum::AudioType;

    // The scene's sound player: set when it is created, null once it is destroyed.
    static Platform::Ref<AudioController> Instance;

    AudioController();
    ~AudioController() override;

    void Awake() override;
    void OnDestroy() override;

    void Play(AudioType type) override;
    void Play(int audioClipIndex);
    void Play(const std::string& audioClipName);
    void SetMute(bool state);
    void PlayMoveToAceLogic();

    // Loads every clip from <data>/Sounds; a missing file leaves that clip null.
    void LoadDefaultClips();

    // Kinds played since the last clear, muted ones left out (tests and the automation dump).
    const std::vector<AudioType>& PlayedKinds() const { return _playedKinds; }
    void ClearPlayedKinds() { _playedKinds.clear(); }

    const Platform::AudioSource& MainSource() const { return _mainSource; }
    const Platform::AudioSource& ButtonClickSource() const { return _buttonClickSource; }

    static bool IsDefined(int value);
    static const char* TypeName(AudioType type);

    // Scene wiring.
    void SetClip(AudioType type, std::shared_ptr<Platform::AudioClip> clip);
    void SetMoveToAceClips(std::vector<std::shared_ptr<Platform::AudioClip>> clips) { _moveToAce = std::move(clips); }
    void SetMoveToAceResetTime(float seconds) { _moveToAceResetTime = seconds; }

private:
    void PlayInternal(AudioType type);
    void NotePlayed(AudioType type);
    std::shared_ptr<Platform::AudioClip> ClipOf(AudioType type) const;

    Platform::AudioSource _mainSource;
    Platform::AudioSource _buttonClickSource;

    std::shared_ptr<Platform::AudioClip> _move;
    std::shared_ptr<Platform::AudioClip> _moveToPack;
    std::shared_ptr<Platform::AudioClip> _moveToWaste;
    std::shared_ptr<Platform::AudioClip> _error;
    std::shared_ptr<Platform::AudioClip> _win;
    std::shared_ptr<Platform::AudioClip> _buttonClick;
    std::shared_ptr<Platform::AudioClip> _hint;
    std::shared_ptr<Platform::AudioClip> _windowClose;
    std::shared_ptr<Platform::AudioClip> _windowOpen;

    std::vector<std::shared_ptr<Platform::AudioClip>> _moveToAce;
    float _moveToAceResetTime = 1.0f;
    float _moveToAceLastPlayTime = 0.0f;
    int _moveToAceClipIdToPlay = 0;
    std::vector<AudioType> _playedKinds;
};

} // namespace Kerrowan::Controller
