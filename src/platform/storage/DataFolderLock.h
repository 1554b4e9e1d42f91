#pragma once

#include <filesystem>
#include <string>

namespace Platform
{

// An advisory lock on the user data folder, held while this object holds it, so that two copies of the game never
// write the same preferences: the second one's older figures would overwrite the first one's. The lock is the
// operating system's (flock on "<folder>/solitaire.lock"), so it goes with the process and a crash never leaves
// it behind.
class DataFolderLock
{
public:
    static constexpr const char* FILE_NAME = "solitaire.lock";

    enum class Result
    {
        Held,         // this object holds the lock
        TakenByOther, // another holder has it: the game is already running on this folder
        Unavailable   // the folder cannot be locked at all; Error() says why
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock without waiting; an earlier lock of this object is released first.
    Result Acquire(const std::filesystem::path& folder);
    void Release();
    bool IsHeld() const { return _fd >= 0; }
    const std::string& Error() const { return _error; }

private:
    int _fd = -1;
    std::string _error;
};

} // namespace Platform
