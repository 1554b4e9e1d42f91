/*
 * Checks what the build delivers to a player: the installed tree and the Debian package. Each test
 * makes its product inside a temporary folder with the build's own tools, then inspects the files
 * and runs further programs on it through GameProcess, judging exit codes and captured output. The
 * first also starts the game from the installed tree and from a bare copy of the binary. Producing
 * the install or the package is asserted, since the later checks need it; the checks themselves
 * mostly let the test go on.
 */
#include "GameProcess.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

const std::filesystem::path BUILD = SOLITAIRE_BUILD_DIR;
const std::string APP_ID = SOLITAIRE_APP_ID;

// A tool the set-up installs; the test says which package is missing rather than failing obscurely.
std::filesystem::path Tool(const std::string& name, const std::string& package)
{
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"})
    {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (std::filesystem::exists(candidate))
        {
            return candidate;
        }
    }
    ADD_FAILURE() << name << " is missing: scripts/setup installs it with the package " << package;
    // The failure is already recorded but does not stop the test. GameProcess uses execve, which
    // does not search PATH, so the bare name is not looked up in other folders.
    return name;
}

// Splits at commas, spaces and newlines and drops empty pieces: "a, b (x)" and a newline give a, b
// and (x). Version conditions of a dependency field thus become words of their own, and package
// names can be compared whole.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text)
    {
        if (c == ',' || c == ' ' || c == '\n')
        {
            if (!word.empty())
            {
                words.push_back(word);
            }
            word.clear();
            continue;
        }
        word += c;
    }
    // Text that does not end in a separator leaves its last word here.
    if (!word.empty())
    {
        words.push_back(word);
    }
    return words;
}

class InstallTest : public testing::Test
{
protected:
    // Neither the build's assets nor the build folder are in reach of an installed program.
    std::map<std::string, std::string> PlayerEnvironment() const
    {
        // The empty value removes the variable from the child, so a setting in the tester's shell
        // cannot lead the game to the build's assets. The home and XDG folders keep it off the
        // tester's own settings and data.
        return {{"SOLITAIRE_ASSETS", ""},
                {"SDL_AUDIODRIVER", "dummy"},
                {"HOME", _folder.Path().string()},
                {"XDG_CONFIG_HOME", (_folder / "config").string()},
                {"XDG_DATA_HOME", (_folder / "data").string()}};
    }

    TempFolder _folder;
};

TEST_F(InstallTest, InstalledProgramRunsFromAnotherFolderAndAloneSaysWhereItLooked)
{
    const std::filesystem::path prefix = _folder / "prefix";
    const GameProcess::Outcome install = GameProcess::Run(
        CMAKE_COMMAND, {"--install", BUILD.string(), "--prefix", prefix.string()}, _folder / "install");
    ASSERT_EQ(install.ExitCode, 0) << install.Err;

    for (const std::string& file : std::vector<std::string>{
             "bin/solitaire", "share/solitaire/manifest.txt", "share/solitaire/Fonts/DejaVuSans.ttf",
             "share/applications/" + APP_ID + ".desktop", "share/metainfo/" + APP_ID + ".metainfo.xml",
             "share/icons/hicolor/16x16/apps/" + APP_ID + ".png", "share/icons/hicolor/48x48/apps/" + APP_ID + ".png",
             "share/icons/hicolor/256x256/apps/" + APP_ID + ".png"})
    {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(prefix / "share/solitaire/.generated")) << "build stamps are not installed";

    // The screenshot path is relative and the child runs in its work folder, so the picture lands
    // in "elsewhere".
    const GameProcess::Outcome played =
        GameProcess::RunBuilt(prefix / "bin/solitaire", {"--headless", "--scene", "Klondike", "--screenshot", "x.png"},
                              _folder / "elsewhere", PlayerEnvironment());
    EXPECT_EQ(played.ExitCode, 0) << played.Err;
    // The size limit rules out an empty or stub file; file_size throws if there is none, which
    // also fails the test.
    EXPECT_GT(std::filesystem::file_size(_folder / "elsewhere" / "x.png"), 1000u);

    // The binary alone, with no assets beside it or in a share folder next to its own. From
    // lonely/solitaire the two places expected in the message are lonely/assets and, one level up,
    // share/solitaire, which is the layout the install has around bin.
    std::filesystem::create_directories(_folder / "lonely");
    std::filesystem::copy_file(prefix / "bin/solitaire", _folder / "lonely/solitaire");
    const GameProcess::Outcome lonely = GameProcess::RunBuilt(_folder / "lonely/solitaire", {"--headless"},
                                                              _folder / "lonely-run", PlayerEnvironment());
    EXPECT_EQ(lonely.ExitCode, 2);
    EXPECT_NE(lonely.Err.find("cannot find the game's pictures and sounds"), std::string::npos) << lonely.Err;
    EXPECT_NE(lonely.Err.find((_folder / "lonely/assets").string()), std::string::npos) << lonely.Err;
    EXPECT_NE(lonely.Err.find((_folder / "share/solitaire").string()), std::string::npos) << lonely.Err;

    // The validators are programs of this machine, so they go through Run, without the launcher
    // that RunBuilt puts before the built game.
    const GameProcess::Outcome desktop =
        GameProcess::Run(Tool("desktop-file-validate", "desktop-file-utils"),
                         {(prefix / "share/applications" / (APP_ID + ".desktop")).string()}, _folder / "checks");
    EXPECT_EQ(desktop.ExitCode, 0) << desktop.Out << desktop.Err;
    const GameProcess::Outcome metainfo =
        GameProcess::Run(Tool("appstreamcli", "appstream"),
                         {"validate", "--no-net", (prefix / "share/metainfo" / (APP_ID + ".metainfo.xml")).string()},
                         _folder / "checks");
    EXPECT_EQ(metainfo.ExitCode, 0) << metainfo.Out << metainfo.Err;
}

TEST_F(InstallTest, DebianPackageDependsOnTheLibrariesTheProgramLinks)
{
    // -B makes CPack write the package into the temporary folder, where the loop below finds it by
    // its extension; the file name, which the test does not know, is never spelled out.
    const GameProcess::Outcome packed = GameProcess::Run(
        CPACK_COMMAND, {"--config", (BUILD / "CPackConfig.cmake").string(), "-B", _folder.Path().string()},
        _folder / "cpack");
    ASSERT_EQ(packed.ExitCode, 0) << packed.Out << packed.Err;
    std::filesystem::path deb;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
    {
        if (entry.path().extension() == ".deb")
        {
            deb = entry.path();
        }
    }
    ASSERT_FALSE(deb.empty()) << packed.Out;

    const std::filesystem::path dpkgDeb = Tool("dpkg-deb", "dpkg");
    // Asked for a single field, dpkg-deb prints its value without the field name, which is why
    // Section is compared below with just "games" and a newline.
    const GameProcess::Outcome depends = GameProcess::Run(dpkgDeb, {"-f", deb.string(), "Depends"}, _folder / "fields");
    const std::vector<std::string> packages = Words(depends.Out);
    for (const char* library : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0",
                                "libsqlite3-0", "libfontconfig1", "libc6"})
    {
        // Whole words are compared, so a longer package name that merely contains this one does
        // not count.
        EXPECT_NE(std::find(packages.begin(), packages.end(), library), packages.end())
            << library << " in " << depends.Out;
    }
    const GameProcess::Outcome section = GameProcess::Run(dpkgDeb, {"-f", deb.string(), "Section"}, _folder / "fields");
    EXPECT_EQ(section.Out, "games\n");

    // The listing shows paths from the package root with a leading "./", hence the form of the
    // names searched for.
    const GameProcess::Outcome contents = GameProcess::Run(dpkgDeb, {"-c", deb.string()}, _folder / "contents");
    for (const std::string& file :
         std::vector<std::string>{"./usr/bin/solitaire", "./usr/share/solitaire/manifest.txt",
                                  "./usr/share/applications/" + APP_ID + ".desktop",
                                  "./usr/share/icons/hicolor/128x128/apps/" + APP_ID + ".png"})
    {
        EXPECT_NE(contents.Out.find(file), std::string::npos) << file;
    }
}

} // namespace
