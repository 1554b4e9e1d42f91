/*
 * Plays one-shot sounds chosen by enumeration value, number or name. Clips come from
 * LoadDefaultClips or SetClip, and one name table serves for range checks, parsing and file names.
 * Accepted Play calls end in PlayInternal, which notes the kind and hands its clip to the main
 * source. MoveToAce branches off there to its own logic, which steps through a run of clips while
 * the plays follow each other quickly.
 */
#include "presentation/AudioController.h"

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/storage/Debug.h"

#include <array>
#include <charconv>

namespace Kerrowan::Controller
{

namespace
{

constexpr int MOVE_TO_ACE_CLIP_COUNT = 6;

// A name's position is cast to AudioType and back, so the order must match the enumeration. A
// value without a name here counts as undefined and is not played.
constexpr std::array<const char*, 10> TYPE_NAMES = {"ButtonClick", "Error", "Move", "MoveToWaste", "MoveToPack",
                                                    "MoveToAce",   "Win",   "Hint", "WindowClose", "WindowOpen"};

// The forms an enumeration parser accepts: a member name (exact case) or a decimal number.
bool TryParseAudioType(const std::string& text, long long& value)
{
    for (std::size_t i = 0; i < TYPE_NAMES.size(); ++i)
    {
        if (text == TYPE_NAMES[i])
        {
            value = static_cast<long long>(i);
            return true;
        }
    }
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand.
    if (first != last && *first == '+')
    {
        ++first;
    }
    if (first == last)
    {
        return false;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    // The number must fill the whole text: "3" passes, while "3x", " 3" and a number too large for
    // long long fail.
    return error == std::errc() && end == last;
}

} // namespace

Platform::Ref<AudioController> AudioController::Instance;

AudioController::AudioController()
{
    Instance = this;
}

AudioController::~AudioController() = default;

void AudioController::Awake()
{
    Instance = this;
}

void AudioController::OnDestroy()
{
    // Clears the pointer only if it still refers to this controller, so one that took over in the
    // meantime stays registered.
    if (Instance == this)
    {
        Instance = nullptr;
    }
}

bool AudioController::IsDefined(int value)
{
    return value >= 0 && value < static_cast<int>(TYPE_NAMES.size());
}

const char* AudioController::TypeName(AudioType type)
{
    const int value = static_cast<int>(type);
    return IsDefined(value) ? TYPE_NAMES[static_cast<std::size_t>(value)] : "";
}

void AudioController::LoadDefaultClips()
{
    const auto folder = Platform::Application::DataPath() / "Sounds";
    for (int i = 0; i < static_cast<int>(TYPE_NAMES.size()); ++i)
    {
        const auto type = static_cast<AudioType>(i);
        // This kind has no single file; its numbered files, MoveToAce_0.wav to MoveToAce_5.wav,
        // are loaded below.
        if (type == AudioType::MoveToAce)
        {
            continue;
        }
        SetClip(type,
                Platform::AudioClip::Load(folder / (std::string(TYPE_NAMES[static_cast<std::size_t>(i)]) + ".wav")));
    }
    // Without this, a second load would append another six clips to the run instead of replacing
    // it.
    _moveToAce.clear();
    for (int i = 0; i < MOVE_TO_ACE_CLIP_COUNT; ++i)
    {
        _moveToAce.push_back(Platform::AudioClip::Load(folder / ("MoveToAce_" + std::to_string(i) + ".wav")));
    }
}

void AudioController::SetClip(AudioType type, std::shared_ptr<Platform::AudioClip> clip)
{
    switch (type)
    {
    case AudioType::ButtonClick:
        _buttonClick = std::move(clip);
        break;
    case AudioType::Error:
        _error = std::move(clip);
        break;
    case AudioType::Move:
        _move = std::move(clip);
        break;
    case AudioType::MoveToWaste:
        _moveToWaste = std::move(clip);
        break;
    case AudioType::MoveToPack:
        _moveToPack = std::move(clip);
        break;
    case AudioType::MoveToAce:
        // Replaces the whole run with this one clip.
        _moveToAce = {std::move(clip)};
        break;
    case AudioType::Win:
        _win = std::move(clip);
        break;
    case AudioType::Hint:
        _hint = std::move(clip);
        break;
    case AudioType::WindowClose:
        _windowClose = std::move(clip);
        break;
    case AudioType::WindowOpen:
        _windowOpen = std::move(clip);
        break;
    }
}

std::shared_ptr<Platform::AudioClip> AudioController::ClipOf(AudioType type) const
{
    switch (type)
    {
    case AudioType::ButtonClick:
        return _buttonClick;
    case AudioType::Error:
        return _error;
    case AudioType::Move:
        return _move;
    case AudioType::MoveToWaste:
        return _moveToWaste;
    case AudioType::MoveToPack:
        return _moveToPack;
    case AudioType::Win:
        return _win;
    case AudioType::Hint:
        return _hint;
    case AudioType::WindowClose:
        return _windowClose;
    case AudioType::WindowOpen:
        return _windowOpen;
    // A run has no single clip to return; PlayInternal branches off before it would ask for one.
    case AudioType::MoveToAce:
        break;
    }
    return nullptr;
}

void AudioController::Play(AudioType type)
{
    PlayInternal(type);
}

void AudioController::Play(int audioClipIndex)
{
    if (!IsDefined(audioClipIndex))
    {
        Platform::Debug::LogError("Index " + std::to_string(audioClipIndex) + " is not defined in enum AudioType");
        return;
    }
    PlayInternal(static_cast<AudioType>(audioClipIndex));
}

void AudioController::Play(const std::string& audioClipName)
{
    long long value = 0;
    if (!TryParseAudioType(audioClipName, value))
    {
        // Text that does not parse falls back to the click sound, while a number out of range is
        // logged and stays silent: "abc" clicks, "12" logs an error.
        PlayInternal(AudioType::ButtonClick);
        return;
    }
    // Checked at full width before the cast: narrowed to 32 bits first, 4294967298 would turn into
    // 2 and pass as Move.
    if (value < 0 || value >= static_cast<long long>(TYPE_NAMES.size()))
    {
        Platform::Debug::LogError("Index " + audioClipName + " is not defined in enum AudioType");
        return;
    }
    PlayInternal(static_cast<AudioType>(value));
}

void AudioController::SetMute(bool state)
{
    // Both sources get the same state; NotePlayed reads it from the main one.
    _mainSource.SetMute(state);
    _buttonClickSource.SetMute(state);
}

void AudioController::PlayInternal(AudioType type)
{
    // An AudioType can hold a number outside its named values; such a value is dropped here
    // without a log entry.
    if (!IsDefined(static_cast<int>(type)))
    {
        return;
    }
    if (type == AudioType::MoveToAce)
    {
        PlayMoveToAceLogic();
        return;
    }
    // Noted before the clip is looked up, so an unmuted kind is listed even if it has no clip.
    NotePlayed(type);
    _mainSource.PlayOneShot(ClipOf(type));
}

void AudioController::NotePlayed(AudioType type)
{
    // A muted sound is not heard, so it is not listed either: scripts can tell that muting works.
    if (!_mainSource.Mute())
    {
        _playedKinds.push_back(type);
    }
}

void AudioController::PlayMoveToAceLogic()
{
    // Recorded here, as the FreeCell drop rules call this directly.
    NotePlayed(AudioType::MoveToAce);
    const float now = Platform::Time::GameTime();
    const float elapsed = now - _moveToAceLastPlayTime;
    // The gap is measured from the previous call, not from the start of the run. With six clips,
    // quick calls after clip 0 play 1, 2, 3, 4, 5 and then stay on 5; a gap of at least the reset
    // time goes back to 0.
    if (elapsed < _moveToAceResetTime)
    {
        if (_moveToAceClipIdToPlay + 1 < static_cast<int>(_moveToAce.size()))
        {
            ++_moveToAceClipIdToPlay;
        }
    }
    else
    {
        _moveToAceClipIdToPlay = 0;
    }
    // Updated before the clip is checked, so a call that finds no clip also keeps the run going.
    _moveToAceLastPlayTime = now;

    const auto index = static_cast<std::size_t>(_moveToAceClipIdToPlay);
    // An empty run or a null entry ends in the error below instead of reaching the source.
    if (index < _moveToAce.size() && _moveToAce[index])
    {
        _mainSource.PlayOneShot(_moveToAce[index]);
        return;
    }
    Platform::Debug::LogError("MoveToAce index " + std::to_string(_moveToAceClipIdToPlay) +
                              " not define any AudioClip.");
}

} // namespace Kerrowan::Controller
