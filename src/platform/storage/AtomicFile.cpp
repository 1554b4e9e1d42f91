/*
 * Builds the new content under a temporary name and publishes it with a rename, which is reached
 * only when writing, syncing and closing have all succeeded. A failure after the temporary is
 * created unlinks it again, and failures return through one helper that hands the reason to a
 * caller who asked for it.
 */
#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Platform
{

namespace
{

bool Fail(std::string* error, const std::string& reason)
{
    if (error != nullptr)
    {
        *error = reason;
    }
    return false;
}

bool WriteAll(int fd, std::string_view text)
{
    const char* next = text.data();
    std::size_t left = text.size();
    // The system may take fewer bytes than offered: if 4 of 10 are accepted, the next turn offers
    // the other 6. Empty text skips the loop and counts as success.
    while (left > 0)
    {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view text, std::string* error)
{
    std::error_code status;
    if (std::filesystem::is_directory(file, status))
    {
        return Fail(error, file.string() + " is a folder");
    }
    // Beside the target, so the rename stays within one file system; the process id keeps two writers apart.
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return Fail(error, "cannot create " + temporary.string() + ": " + std::strerror(errno));
    }
    // The sync has to precede the rename, or a crash could leave the target's name on content that
    // never reached the disk.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
    {
        ::unlink(temporary.c_str());
        return Fail(error, "cannot write " + temporary.string() + ": " + std::strerror(written ? errno : writeErrno));
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0)
    {
        // Kept because the unlink may change errno.
        const int renameErrno = errno;
        ::unlink(temporary.c_str());
        return Fail(error, "cannot replace " + file.string() + ": " + std::strerror(renameErrno));
    }
    // The rename itself reaches the disk with the folder's entry; without it a crash could bring the old file back.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The new file is already in place, so failing to open or sync the folder does not change the
    // result.
    if (const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folderFd >= 0)
    {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace Platform
