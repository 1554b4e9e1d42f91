/*
 * Checks in a temporary folder that Folders::Create makes missing parents, accepts a folder that
 * is there already, and fails with a message when a file holds the name or stands higher in the
 * path.
 */
#include "platform/storage/Folders.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using Platform::Folders;

TEST(FoldersTest, AFolderIsMadeWithThoseAboveItAndAFileInTheWayIsAReason)
{
    TempFolder folder;
    // The stream is a temporary, so the file is closed by the end of this statement.
    std::ofstream(folder / "taken") << "a file";

    EXPECT_TRUE(Folders::Create(folder / "Tripeaks" / "Previews"));
    EXPECT_TRUE(Folders::Exists(folder / "Tripeaks" / "Previews"));
    EXPECT_TRUE(Folders::Create(folder / "Tripeaks")) << "one that is there already";

    std::string problem;
    EXPECT_FALSE(Folders::Create(folder / "taken", &problem));
    EXPECT_NE(problem.find("cannot make the folder '" + (folder / "taken").string() + "'"), std::string::npos)
        << problem;
    EXPECT_FALSE(Folders::Create(folder / "taken" / "below", &problem));
    EXPECT_FALSE(Folders::Exists(folder / "taken"));

    EXPECT_EQ(Folders::Absolute("/srv/layouts.json"), std::filesystem::path("/srv/layouts.json"));
    EXPECT_EQ(Folders::Absolute("layouts.json"), std::filesystem::current_path() / "layouts.json");
}
