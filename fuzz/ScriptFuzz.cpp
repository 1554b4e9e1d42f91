// The automation script, run line by line on a headless game that goes on from input to input as one long session:
// any text is a command that runs or a refusal with its reason. Commands that write files, restart the game or send
// reports are left out, and so are waits longer than a few frames (the range check of the numbers has its tests).

#include "FuzzSupport.h"
#include "app/AppRunner.h"
#include "app/ScriptRunner.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace
{

std::unique_ptr<AppRunner>& Runner()
{
    static std::unique_ptr<AppRunner> runner;
    return runner;
}

void StartGame()
{
    AppOptions options;
    options.Scene = "Klondike";
    options.Headless = true;
    options.DataDir = FuzzSupport::Folder() / "data";
    options.AssetsDir = SOLITAIRE_ASSETS_DIR;
    options.Seed = 1;
    Runner() = std::make_unique<AppRunner>(options);
    if (Runner()->Start() != 0)
    {
        std::fprintf(stderr, "the game did not start\n");
        std::abort();
    }
}

// Lines that would leave the session (files, restarts, reports) or run for long.
bool Skipped(const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    std::string argument;
    words >> command >> argument;
    if (command == "dump" || command == "screenshot" || command == "restart" || command == "report")
    {
        return true;
    }
    if (command == "wait" || command == "frames")
    {
        char* end = nullptr;
        const double number = std::strtod(argument.c_str(), &end);
        return end != argument.c_str() && number > (command == "wait" ? 0.5 : 30.0);
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::filesystem::create_directories(FuzzSupport::Folder() / "data");
    StartGame();
    // Never destroyed: at exit the engine's state may be gone before it. Kept reachable, so it is no leak.
    std::atexit(
        []
        {
            static AppRunner* const kept = Runner().release();
            (void)kept;
        });
    Platform::Debug::Init(FuzzSupport::Folder() / "logs", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScriptRunner script(*Runner());
    std::istringstream lines{std::string(FuzzSupport::Text(data, size))};
    std::string line;
    for (int count = 0; count < 64 && std::getline(lines, line); ++count)
    {
        if (Skipped(line))
        {
            continue;
        }
        std::string error;
        if (!script.Execute(line, &error))
        {
            FUZZ_REQUIRE(!error.empty());
        }
        if (Platform::Application::IsQuitRequested())
        {
            // The game's own exit: start it again, as a player would.
            Runner()->Stop();
            StartGame();
        }
    }
    FuzzSupport::ForgetProblems();
    return 0;
}
