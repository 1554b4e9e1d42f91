/*
 * Holds the folder's lock through one open descriptor: Acquire stores it only after flock
 * succeeds, and Release or the destructor closes it. The lock file itself stays on disk.
 */
#include "platform/storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform
{

DataFolderLock::~DataFolderLock()
{
    Release();
}

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder)
{
    // flock treats two opens of a file as rivals even within one process, so taking the same
    // folder again would otherwise report TakenByOther.
    Release();
    _error.clear();
    const std::filesystem::path file = folder / FILE_NAME;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        _error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK)
        {
            return Result::TakenByOther;
        }
        _error = "cannot lock " + file.string() + ": " + std::strerror(reason);
        return Result::Unavailable;
    }
    _fd = fd;
    return Result::Held;
}

void DataFolderLock::Release()
{
    if (_fd < 0)
    {
        return;
    }
    // Closing the only descriptor of the file releases its lock.
    ::close(_fd);
    // Makes a repeated Release, including the destructor's, do nothing.
    _fd = -1;
}

} // namespace Platform
