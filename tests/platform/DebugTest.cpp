/*
 * Checks the log's two outlets: the file in the folder given to Init, and the list of recent
 * problems that callers take. Both belong to the process, so the tests empty the list and shut the
 * log down themselves.
 */
#include "platform/storage/Debug.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Platform::Debug;

namespace
{

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(DebugTest, RecentProblemsHoldWarningsAndErrorsUntilTaken)
{
    // Drops what earlier tests in this process may have left.
    Debug::TakeRecentProblems();
    Debug::Log("just information");
    Debug::LogWarning("TEST: first");
    Debug::LogError("TEST: second");
    EXPECT_EQ(Debug::TakeRecentProblems(), (std::vector<std::string>{"warning: TEST: first", "error: TEST: second"}));
    EXPECT_TRUE(Debug::TakeRecentProblems().empty());
}

TEST(DebugTest, InitWritesToTheLogFileAndCanRetarget)
{
    TempFolder first;
    TempFolder second;
    Debug::Init(first / "logs", false);
    // The braces must reach the file unchanged: a message is not a format string.
    Debug::Log("line for the first file {}");
    // A second Init without a Shutdown between must move the output to the new folder.
    Debug::Init(second.Path(), false);
    Debug::LogWarning("line for the second file");
    Debug::Shutdown();

    const std::string firstText = ReadText(first / "logs" / "solitaire.log");
    const std::string secondText = ReadText(second / "solitaire.log");
    EXPECT_NE(firstText.find("line for the first file {}"), std::string::npos);
    EXPECT_EQ(firstText.find("second file"), std::string::npos);
    EXPECT_NE(secondText.find("line for the second file"), std::string::npos);
    Debug::TakeRecentProblems();
}

TEST(DebugTest, UnwritableLogFolderFallsBackToTheConsoleWithAnError)
{
    TempFolder folder;
    // A plain file in the path stops the folder from being created whatever rights the user has.
    std::ofstream(folder / "blocker") << "a file where a folder should be";
    Debug::TakeRecentProblems();
    Debug::Init(folder / "blocker" / "logs", false);
    const auto problems = Debug::TakeRecentProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("LOG: "), std::string::npos) << problems[0];
    Debug::Shutdown();
}
