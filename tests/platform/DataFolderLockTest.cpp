/*
 * Checks that a data folder has one holder at a time, within this process and between processes,
 * and that a failed attempt names its folder. A forked child plays the other process.
 */
#include "TempFolder.h"

#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using Platform::DataFolderLock;

namespace
{

// Whether a separate process could take the lock on `folder` now.
bool AnotherProcessCanLock(const std::filesystem::path& folder)
{
    // The child answers through its exit code, 0 for held. It leaves by _exit so that the exit
    // handlers and buffers copied from the parent do not run twice.
    const pid_t child = ::fork();
    if (child == 0)
    {
        DataFolderLock lock;
        ::_exit(lock.Acquire(folder) == DataFolderLock::Result::Held ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and counts as unable to lock.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo)
{
    TempFolder folder;
    TempFolder other;
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(folder.Path()), DataFolderLock::Result::Held);
    EXPECT_TRUE(first.IsHeld());

    DataFolderLock second;
    EXPECT_EQ(second.Acquire(folder.Path()), DataFolderLock::Result::TakenByOther);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_FALSE(AnotherProcessCanLock(folder.Path()));
    EXPECT_EQ(second.Acquire(other.Path()), DataFolderLock::Result::Held) << "another folder is free";

    first.Release();
    EXPECT_TRUE(AnotherProcessCanLock(folder.Path()));
    {
        // No Release here: the end of the block must free the folder.
        DataFolderLock third;
        EXPECT_EQ(third.Acquire(folder.Path()), DataFolderLock::Result::Held);
    }
    EXPECT_EQ(first.Acquire(folder.Path()), DataFolderLock::Result::Held) << "the holder that went let go";
}

TEST(DataFolderLock, AFolderThatCannotBeLockedSaysWhy)
{
    TempFolder folder;
    DataFolderLock lock;
    EXPECT_EQ(lock.Acquire(folder / "missing"), DataFolderLock::Result::Unavailable);
    EXPECT_NE(lock.Error().find("missing"), std::string::npos);
    EXPECT_FALSE(lock.IsHeld());
}

} // namespace
