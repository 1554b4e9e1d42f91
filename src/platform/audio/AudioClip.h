#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Platform
{

// A loaded WAV. While the game is silent a clip still loads (name and length) so callers behave the same.
class AudioClip
{
public:
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file); // null + log line if missing/unreadable

    const std::string& Name() const; // file stem, e.g. "Hint"
    float Length() const;            // seconds

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    friend class AudioSource;
    struct Impl;

    explicit AudioClip(std::unique_ptr<Impl> impl);
    bool PlayOnFreeChannel() const; // false when there is no mixer sample or no free channel

    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
