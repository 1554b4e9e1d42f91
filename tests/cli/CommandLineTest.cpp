/*
 * Starts the built game with real command lines and checks its exit code, its two output streams
 * and the files it writes. The fixture gives each test a temporary folder and replaces {tmp} in
 * the arguments with its path, so the argument tables can be written as plain literals. Runs
 * within one test share that folder, and a file left by one run is still there for the next.
 * Refusals are expected to exit with 2, and runs that are accepted with 0.
 */
#include "GameProcess.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{

const std::filesystem::path GAME = SOLITAIRE_GAME;

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, since it would be found at
    // every position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    {
        text.replace(at, from.size(), to);
    }
    return text;
}

int Lines(const std::string& text)
{
    // Counts newlines, so a last line without one is not counted.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Width and height from a PNG's header; zero when the file is not a PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof(head));
    // A read that comes up short puts the stream in a failed state, so a missing file and one
    // under 24 bytes end here as well.
    if (!in || head[0] != 0x89 || head[1] != 'P' || head[2] != 'N' || head[3] != 'G')
    {
        return {0, 0};
    }
    auto big = [&](int at)
    {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    // The width is at offset 16 and the height at 20, after the signature and the header chunk's
    // length and name.
    return {big(16), big(20)};
}

class CommandLineTest : public testing::Test
{
protected:
    // The game as a player starts it, with a home of its own so no real settings or data are touched.
    GameProcess::Outcome Game(std::vector<std::string> arguments, const std::string& run = "run")
    {
        // The arguments were passed by value, so the caller's table keeps its {tmp} marks.
        for (std::string& argument : arguments)
        {
            argument = Replace(argument, "{tmp}", _folder.Path().string());
        }
        return GameProcess::RunBuilt(GAME, std::move(arguments), _folder / run, Environment());
    }

    std::map<std::string, std::string> Environment() const
    {
        // The dummy SDL drivers let the game run on a machine with no display or sound device.
        return {{"SOLITAIRE_ASSETS", SOLITAIRE_ASSETS_DIR},
                {"SDL_AUDIODRIVER", "dummy"},
                {"SDL_VIDEODRIVER", "dummy"},
                {"HOME", _folder.Path().string()},
                {"XDG_CONFIG_HOME", (_folder / "config").string()},
                {"XDG_DATA_HOME", (_folder / "data").string()}};
    }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // game run reads it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(_folder / name) << text; }

    TempFolder _folder;
};

// One row of the refusal table: a label for the trace, arguments that may contain {tmp}, and a
// fragment the error line must contain.
struct Refusal
{
    const char* Name;
    std::vector<std::string> Arguments;
    const char* Says;
};

TEST_F(CommandLineTest, EachRefusalIsOneLineAndExitCodeTwo)
{
    std::filesystem::create_directories(_folder / "folder");
    // Cut off after the key, so the file exists but does not parse.
    Write("bad.json", "{ \"ads\": ");
    // A valid script, so that in the row using it only the missing --headless is left to complain
    // about.
    Write("script.txt", "frames 1\n");
    // The numeric rows sit just outside the limits: 99 and 16385 for a size from 100 to 16384,
    // 16385 for a safe area edge, and 0 and 2147483648 for a deal number, the latter one more than
    // a signed 32-bit integer holds.
    const std::vector<Refusal> refusals = {
        {"screenshot without --headless", {"--screenshot", "x.png"}, "--screenshot works only with --headless"},
        {"frames, script and dump without --headless",
         {"--frames", "3", "--script", "{tmp}/script.txt", "--dump", "d.json"},
         "--frames, --script and --dump work only with --headless"},
        {"size too small", {"--headless", "--size", "99x100"}, "--size must be WIDTHxHEIGHT"},
        {"size too large", {"--headless", "--size", "100x16385"}, "from 100 to 16384 pixels, not '100x16385'"},
        {"size with a sign", {"--headless", "--size", "+540x960"}, "--size must be"},
        {"size not a number", {"--headless", "--size", "540x9a0"}, "--size must be"},
        {"size of one side", {"--headless", "--size", "540"}, "--size must be"},
        {"settings folder", {"--headless", "--settings", "{tmp}/folder"}, "/folder' is a folder, not a file"},
        {"settings missing", {"--headless", "--settings", "{tmp}/absent.json"}, "/absent.json' does not exist"},
        {"settings not JSON", {"--headless", "--settings", "{tmp}/bad.json"}, "/bad.json' is not valid JSON"},
        {"script folder", {"--headless", "--script", "{tmp}/folder"}, "the script '"},
        {"script missing", {"--headless", "--script", "{tmp}/absent.txt"}, "cannot read the script '"},
        {"unknown scene",
         {"--headless", "--scene", "Nowhere"},
         "unknown scene 'Nowhere' (known: DevMenu, FreeCell, Gallery, Home, Klondike, LayoutEditor, Spider, "
         "Splash, TriPeaks)"},
        {"developer menu and a scene",
         {"--headless", "--dev", "--scene", "Home"},
         "--dev starts in the developer menu and cannot go with --scene"},
        {"safe area of three edges", {"--headless", "--safe-area", "80,40,0"}, "--safe-area must be TOP,BOTTOM"},
        {"safe area of five edges", {"--headless", "--safe-area", "80,40,0,0,9"}, "not '80,40,0,0,9'"},
        {"safe area negative", {"--headless", "--safe-area", "80,-40,0,0"}, "--safe-area must be"},
        {"safe area too large", {"--headless", "--safe-area", "16385,0,0,0"}, "from 0 to 16384"},
        {"safe area empty edge", {"--headless", "--safe-area", "80,,0,0"}, "--safe-area must be"},
        {"unknown option", {"--fullscreen"}, "--fullscreen"},
        {"deal zero", {"--headless", "--deal", "0"}, "--deal takes a deal number from 1 to 2147483647, not '0'"},
        {"deal too large", {"--headless", "--deal", "2147483648"}, "not '2147483648'"},
        {"deal not a number", {"--headless", "--deal", "7a"}, "--deal takes a deal number"},
    };
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.Name);
        std::vector<std::string> arguments = refusal.Arguments;
        // Added to each row, so even a run that is wrongly accepted writes its data in the
        // temporary folder.
        arguments.insert(arguments.end(), {"--data-dir", "{tmp}/data"});
        const GameProcess::Outcome outcome = Game(arguments);
        EXPECT_EQ(outcome.ExitCode, 2) << outcome.Err;
        // One newline in all: the message must end its line, and nothing may follow it.
        EXPECT_EQ(Lines(outcome.Err), 1) << outcome.Err;
        // A reverse search from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(outcome.Err.rfind("solitaire: error: ", 0), 0u) << outcome.Err;
        EXPECT_NE(outcome.Err.find(refusal.Says), std::string::npos) << outcome.Err;
    }
}

TEST_F(CommandLineTest, SizesAtTheLimitsAndSceneNamesInAnyCaseAreTaken)
{
    struct Accepted
    {
        const char* Size;
        const char* Scene;
        std::uint32_t Width;
        std::uint32_t Height;
    };
    // The rows use both limits, 100 and 16384, and spell the scene names in lower, upper and mixed
    // case.
    for (const Accepted& accepted :
         {Accepted{"100x100", "klondike", 100, 100}, Accepted{"2000x100", "FREECELL", 2000, 100},
          Accepted{"100x16384", "Home", 100, 16384}})
    {
        SCOPED_TRACE(accepted.Size);
        const GameProcess::Outcome outcome = Game({"--headless", "--scene", accepted.Scene, "--size", accepted.Size,
                                                   "--data-dir", "{tmp}/data", "--screenshot", "{tmp}/shot.png"});
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
        // The runs overwrite the same picture, but each expects a different size, so one left over
        // from the previous run would not pass.
        EXPECT_EQ(PngSize(_folder / "shot.png"), std::make_pair(accepted.Width, accepted.Height));
    }
}

// FreeCell deal 1 as every FreeCell program deals it, through --deal and the dump: the first column from the bottom
// is J♦ K♦ 2♠ 4♣ 3♠ 6♦ 6♠ (suits: spades 0, hearts 1, clubs 2, diamonds 3).
TEST_F(CommandLineTest, DealOneThroughTheCommandLineIsTheClassicDealOne)
{
    const GameProcess::Outcome outcome = Game(
        {"--headless", "--scene", "FreeCell", "--deal", "1", "--data-dir", "{tmp}/data", "--dump", "{tmp}/d.json"});
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    std::ifstream in(_folder / "d.json");
    // With exceptions off, a missing or broken dump gives a discarded value, which the next
    // assertion catches.
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["deal"], 1);
    std::vector<std::pair<int, int>> first;
    for (const auto& pile : dump["piles"])
    {
        // If no pile has this name the list stays empty and the comparison at the end fails.
        if (pile["name"] == "Column 0")
        {
            for (const auto& card : pile["cards"])
            {
                first.emplace_back(card["suit"].get<int>(), card["rank"].get<int>());
            }
        }
    }
    // Pairs of suit and rank, with 11 for the jack and 13 for the king: {3, 11} is J♦ and {0, 2}
    // is 2♠.
    const std::vector<std::pair<int, int>> classic = {{3, 11}, {3, 13}, {0, 2}, {2, 4}, {0, 3}, {3, 6}, {0, 6}};
    EXPECT_EQ(first, classic);
}

TEST_F(CommandLineTest, DevStartsInTheDeveloperMenu)
{
    // In spite of its name this file is the script; the dump goes to d.json.
    Write("dump.txt", "frames 1\n");
    const GameProcess::Outcome outcome = Game(
        {"--headless", "--dev", "--data-dir", "{tmp}/data", "--script", "{tmp}/dump.txt", "--dump", "{tmp}/d.json"});
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
    std::ifstream dump(_folder / "d.json");
    const std::string text{std::istreambuf_iterator<char>(dump), std::istreambuf_iterator<char>()};
    // A plain text search, so it depends on the single space the dump puts after the colon.
    EXPECT_NE(text.find("\"scene\": \"DevMenu\""), std::string::npos) << text;
}

TEST_F(CommandLineTest, HelpListsTheScenesAndTheExitCodes)
{
    const GameProcess::Outcome outcome = Game({"--help"});
    EXPECT_EQ(outcome.ExitCode, 0);
    // The help text joins the last name with "or", unlike the comma list in the unknown scene
    // error.
    EXPECT_NE(outcome.Out.find("DevMenu, FreeCell, Gallery, Home, Klondike, LayoutEditor, Spider, Splash or TriPeaks"),
              std::string::npos)
        << outcome.Out;
    EXPECT_NE(outcome.Out.find("--dev"), std::string::npos) << outcome.Out;
    EXPECT_NE(outcome.Out.find("Exit codes: 0"), std::string::npos) << outcome.Out;
}

TEST_F(CommandLineTest, InformationGoesToTheLogFileAndStderrGetsWarningsUnlessVerbose)
{
    // Valid JSON with a key the game does not know: it warns about the key and still runs to exit
    // code 0.
    Write("odd.json", R"({ "colour": "green" })");
    struct Case
    {
        bool Verbose;
        bool Warning;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}})
    {
        SCOPED_TRACE(std::string(c.Verbose ? "verbose" : "quiet") + (c.Warning ? " with a warning" : ""));
        // Removes the previous run's log, so the line found below must come from this run.
        std::filesystem::remove_all(_folder / "data");
        std::vector<std::string> arguments = {"--headless", "--scene", "Home", "--data-dir", "{tmp}/data"};
        if (c.Verbose)
        {
            arguments.push_back("--verbose");
        }
        if (c.Warning)
        {
            arguments.insert(arguments.end(), {"--settings", "{tmp}/odd.json"});
        }
        const GameProcess::Outcome outcome = Game(arguments);
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
        std::ifstream log(_folder / "data" / "logs" / "solitaire.log");
        const std::string logText{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
        EXPECT_NE(logText.find("[info] starting Solitaire"), std::string::npos) << logText;
        // Compares whether the line was found with whether it was expected, so the same check
        // proves its presence in a verbose run and its absence in a quiet one.
        EXPECT_EQ(outcome.Err.find("solitaire: info: starting Solitaire") != std::string::npos, c.Verbose)
            << outcome.Err;
        EXPECT_EQ(outcome.Err.find("solitaire: warning: SETTINGS: unknown key 'colour'") != std::string::npos,
                  c.Warning)
            << outcome.Err;
        if (!c.Verbose && !c.Warning)
        {
            // With neither option the error stream must be completely empty, which also catches
            // messages the two searches above do not look for.
            EXPECT_EQ(outcome.Err, "");
        }
    }
}

} // namespace
