/*
 * Checks that AtomicFile::Write either replaces a file completely or leaves the old one as it was,
 * with no extra file beside it in either case. Read compares the content and FilesIn counts what
 * lies in the folder.
 */
#include "platform/storage/AtomicFile.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using Platform::AtomicFile;

namespace
{

// Returns the bytes unchanged, zeros included. A file that cannot be opened reads as empty text.
std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts regular files directly in the folder; subfolders and their contents are left out.
std::size_t FilesIn(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        count += entry.is_regular_file() ? 1 : 0;
    }
    return count;
}

TEST(AtomicFileTest, TheNewTextReplacesTheOldAndNoTemporaryFileIsLeft)
{
    TempFolder folder;
    const auto file = folder / "layouts.json";
    ASSERT_TRUE(AtomicFile::Write(file, "first"));
    // The length is given because a plain literal would end at the zero: 6 letters, the zero and
    // 11 more characters make 18.
    ASSERT_TRUE(AtomicFile::Write(file, std::string("second\0with a zero", 18)));
    EXPECT_EQ(Read(file), std::string("second\0with a zero", 18));
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(AtomicFileTest, AFileThatCannotBeWrittenIsRefusedWithItsReasonAndTheOldOneStays)
{
    TempFolder folder;
    const auto file = folder / "layouts.json";
    ASSERT_TRUE(AtomicFile::Write(file, "kept"));
    std::filesystem::create_directories(folder / "a folder");
    struct Case
    {
        std::filesystem::path Target;
        const char* Says;
    };
    // The first target's parent folder does not exist, and the second is itself a folder.
    for (const Case& c :
         {Case{folder / "absent" / "layouts.json", "cannot create"}, Case{folder / "a folder", "is a folder"}})
    {
        SCOPED_TRACE(c.Target.string());
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(c.Target, "lost", &error));
        EXPECT_NE(error.find(c.Says), std::string::npos) << error;
    }
    EXPECT_EQ(Read(file), "kept");
    // The folder made above is not counted, so 1 means that only the kept file is there.
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

} // namespace
