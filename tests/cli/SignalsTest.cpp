/*
 * Starts the real game on a script that ends in a very long wait, sends it a signal there and
 * looks at how it ended. The script dumps a file just before the wait, and its appearance tells
 * the test that the game has got that far. The parameterized test then opens the game's
 * preferences store to see whether a saved game is in it; the store is opened here only before the
 * game starts and after it has ended.
 */
#include "GameProcess.h"
#include "platform/TempFolder.h"
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

namespace
{

struct Ending
{
    const char* Name;
    int Signal;
    // Chooses the expected end as well: exit code 0 when true, death by the signal itself when
    // false.
    bool Saves;
};

// GoogleTest finds this by argument lookup and prints the name in messages instead of the raw
// bytes of the struct.
void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << ending.Name;
}

class SignalsTest : public testing::TestWithParam<Ending>
{
protected:
    TempFolder _folder;
};

// A service manager's stop, a closed terminal and Ctrl+C end the game the way closing its window does: the game
// under way is saved. A kill that cannot be caught is the control: nothing saves without the quit path.
TEST_P(SignalsTest, TerminationSignalsSaveTheGameUnderWay)
{
    const Ending ending = GetParam();
    const std::filesystem::path data = _folder / "data";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(Platform::PlayerPrefs::Open(data / "prefs.db"));
    Platform::PlayerPrefs::SetInt("FirstPlay", 1);
    // Closed before the launch, so the game finds the key already written and this process no
    // longer has the store open.
    Platform::PlayerPrefs::Close();

    const std::filesystem::path ready = _folder / "ready.json";
    // The stream is a temporary, flushed and closed at the end of the statement, so the script is
    // complete before the game reads it. The stock tap comes first so that there is a move to
    // save.
    std::ofstream(_folder / "script.txt")
        << "tapcard Stock -1\nframes 30\ndump " << ready.string() << "\nwait 100000\n";
    GameProcess game({"--headless", "--scene", "Klondike", "--seed", "4", "--data-dir", data.string(), "--script",
                      (_folder / "script.txt").string()},
                     _folder / "run",
                     {{"SOLITAIRE_ASSETS", SOLITAIRE_ASSETS_DIR},
                      {"SDL_AUDIODRIVER", "dummy"},
                      {"HOME", _folder.Path().string()},
                      {"XDG_CONFIG_HOME", (_folder / "config").string()}});
    game.StartBuilt(SOLITAIRE_GAME);
    // 1500 rounds of 20 ms give the game about 30 seconds to start and reach the dump.
    for (int i = 0; i < 1500 && !std::filesystem::exists(ready); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(std::filesystem::exists(ready)) << "the game never got to its long wait";
    game.SendSignal(ending.Signal);
    const GameProcess::Outcome outcome = game.Wait(std::chrono::seconds(30));

    if (ending.Saves)
    {
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
    }
    else
    {
        // SIGKILL leaves no exit code, only the signal number in the outcome.
        EXPECT_EQ(outcome.Signal, ending.Signal);
    }
    ASSERT_TRUE(Platform::PlayerPrefs::Open(data / "prefs.db"));
    const bool saved = Platform::PlayerPrefs::HasKey("KlondikeLastGame");
    const std::string text = Platform::PlayerPrefs::GetString("KlondikeLastGame");
    Platform::PlayerPrefs::Close();
    EXPECT_EQ(saved, ending.Saves);
    if (ending.Saves)
    {
        // A key alone could hold empty text; the type marker shows that serialized data was
        // written.
        EXPECT_NE(text.find("\"$type\""), std::string::npos) << text;
    }
}

// The longest wait a script may ask for ends at once on a termination signal, and the game is saved as it ends.
TEST(SignalsDuringAWait, TheLongestWaitEndsOnATerminationSignal)
{
    TempFolder folder;
    const std::filesystem::path ready = folder / "ready.json";
    std::ofstream(folder / "script.txt") << "frames 2\ndump " << ready.string() << "\nwait 1e6\n";
    GameProcess game({"--headless", "--scene", "Klondike", "--data-dir", (folder / "data").string(), "--script",
                      (folder / "script.txt").string()},
                     folder / "run",
                     {{"SOLITAIRE_ASSETS", SOLITAIRE_ASSETS_DIR},
                      {"SDL_AUDIODRIVER", "dummy"},
                      {"HOME", folder.Path().string()},
                      {"XDG_CONFIG_HOME", (folder / "config").string()}});
    game.StartBuilt(SOLITAIRE_GAME);
    for (int i = 0; i < 1500 && !std::filesystem::exists(ready); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(std::filesystem::exists(ready)) << "the game never got to its wait";
    // The dump comes just before the wait in the script; the pause gives the game time to enter
    // it, so the signal arrives during the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    game.SendSignal(SIGTERM);
    // Ten seconds is far below the scripted 1e6: a game that slept on would be killed by Wait and
    // report -1 instead of 0.
    const GameProcess::Outcome outcome = game.Wait(std::chrono::seconds(10));
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
}

// The last argument names each case after its Ending, as in
// Endings/SignalsTest.TerminationSignalsSaveTheGameUnderWay/Term, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Endings, SignalsTest,
                         testing::Values(Ending{"Term", SIGTERM, true}, Ending{"Hangup", SIGHUP, true},
                                         Ending{"Interrupt", SIGINT, true}, Ending{"Kill", SIGKILL, false}),
                         [](const testing::TestParamInfo<Ending>& info) { return info.param.Name; });

} // namespace
