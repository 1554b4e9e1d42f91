/*
 * Checks reading whole files with AssetFile, handing its stream over to SDL, and the reasons given
 * when a file is refused. Files of known bytes are written to a temporary folder and read back by
 * both routes. A refusal gives an empty optional or a closed object together with a text that
 * names the file, and AudioClip passes that text on to the log.
 */
#include "platform/storage/AssetFile.h"
#include "platform/TempFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/storage/Debug.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using Platform::AssetFile;

namespace
{

void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Bytes of every value, zeros too, over more than one read's worth.
std::string AllByteValues(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
    {
        // As 7 and 256 share no factor, every run of 256 bytes holds each value once: index 0
        // gives 0, index 1 gives 7, and index 37 gives 259 - 256 = 3.
        bytes[i] = static_cast<char>(i * 7 % 256);
    }
    return bytes;
}

} // namespace

TEST(AssetFileTest, AFileIsReadWholeThroughSdlsOwnStream)
{
    TempFolder folder;
    for (const std::string& bytes : {std::string(), std::string("{\"Layouts\": []}\n"), AllByteValues(40000)})
    {
        SCOPED_TRACE(bytes.size());
        WriteFile(folder / "asset.bin", bytes);
        // A marker text shows that a successful read leaves the caller's problem string alone.
        std::string problem = "untouched";
        EXPECT_EQ(AssetFile::ReadAll(folder / "asset.bin", &problem), bytes);
        EXPECT_EQ(problem, "untouched");

        // The stream handed to SDL's libraries is SDL's: SDL sizes it, reads it and closes it.
        AssetFile file(folder / "asset.bin");
        ASSERT_TRUE(file.IsOpen()) << file.Problem();
        // Release passes ownership to the caller: the AssetFile counts as closed from here on, and
        // the test must close the stream itself.
        SDL_RWops* stream = file.Release();
        ASSERT_NE(stream, nullptr);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(SDL_RWsize(stream), static_cast<Sint64>(bytes.size()));
        std::string read(bytes.size(), '\0');
        // With an item size of 1 the returned item count is also the byte count, which is 0 for
        // the empty file.
        EXPECT_EQ(SDL_RWread(stream, read.data(), 1, read.size()), bytes.size());
        EXPECT_EQ(read, bytes);
        EXPECT_EQ(SDL_RWclose(stream), 0);
    }
}

TEST(AssetFileTest, AMissingFileAFolderOrATooLargeFileIsRefusedWithAReasonNamingIt)
{
    TempFolder folder;
    WriteFile(folder / "large.json", std::string(100, 'x'));
    std::filesystem::create_directories(folder / "Sounds");
    struct Case
    {
        const char* Name;
        std::uintmax_t Limit;
        const char* Reason;
    };
    // The large file has 100 bytes, so a limit of 99 is one too few.
    for (const Case& c : {Case{"missing.json", AssetFile::DEFAULT_LIMIT, "cannot open '"},
                          Case{"Sounds", AssetFile::DEFAULT_LIMIT, "it is a folder"},
                          Case{"large.json", 99, "it is larger than 99 bytes"}})
    {
        SCOPED_TRACE(c.Name);
        std::string problem;
        EXPECT_EQ(AssetFile::ReadAll(folder / c.Name, &problem, c.Limit), std::nullopt);
        EXPECT_NE(problem.find((folder / c.Name).string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.Reason), std::string::npos) << problem;
    }
    // The limit is inclusive, and the problem argument may be null.
    EXPECT_EQ(AssetFile::ReadAll(folder / "large.json", nullptr, 100), std::string(100, 'x'));

    EXPECT_TRUE(AssetFile::Exists(folder / "large.json"));
    EXPECT_FALSE(AssetFile::Exists(folder / "missing.json"));
    EXPECT_FALSE(AssetFile::Exists(folder / "Sounds"));
    AssetFile missing(folder / "missing.json");
    EXPECT_FALSE(missing.IsOpen());
    // An object whose file did not open can still be used: it releases null and reads zero bytes.
    EXPECT_EQ(missing.Release(), nullptr);
    char byte = 0;
    EXPECT_EQ(missing.Read(&byte, 1), 0u);
}

TEST(AssetFileTest, AMissingSoundIsOneLogLineThatSaysWhichFileAndWhy)
{
    TempFolder folder;
    Platform::Debug::TakeRecentProblems();
    EXPECT_EQ(Platform::AudioClip::Load(folder / "Hint.wav"), nullptr);
    const auto problems = Platform::Debug::TakeRecentProblems();
    ASSERT_EQ(problems.size(), 1u);
    // The clip loader's own prefix is followed by AssetFile's reason, all in a single line.
    EXPECT_NE(problems[0].find("AUDIO: cannot load the clip: cannot open '" + (folder / "Hint.wav").string() + "'"),
              std::string::npos)
        << problems[0];
}
