#pragma once

#include "platform/storage/DataFolderLock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform
{
class HeadlessDriver;
}

// Pixels of the screen cut off each edge (a phone's notch, rounded corners, system bars).
struct SafeAreaInsets
{
    int Top = 0;
    int Bottom = 0;
    int Left = 0;
    int Right = 0;
};

struct AppOptions
{
    std::string Scene = "Splash";
    int Width = 540;
    int Height = 960;
    bool SizeGiven = false;             // --size named: a window opens at that size, not one that fits the screen
    std::filesystem::path DataDir;      // empty: the platform's user data folder
    std::filesystem::path SettingsFile; // empty: the default settings file
    // Empty: $SOLITAIRE_ASSETS, else "assets" beside the executable (a build), else the installed data folder.
    std::filesystem::path AssetsDir;
    std::optional<unsigned> Seed;
    std::optional<std::uint32_t> Deal; // the deal the first game scene deals, by its number
    bool Headless = false;
    int Frames = 1;
    std::filesystem::path Screenshot;
    std::filesystem::path Script;
    std::filesystem::path Dump;
    bool Verbose = false;                   // the log's information lines on stderr too
    std::string Network = "auto";           // "online" or "offline" decide the network state instead of the machine
    std::optional<SafeAreaInsets> SafeArea; // simulates a phone's cut-outs; none: the backend's own safe area
};

// Everything the program does after its options were parsed: folders, log, preferences, settings, scenes,
// then the headless or the window run.
class AppRunner
{
public:
    explicit AppRunner(AppOptions options);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    // The whole run; returns the process exit code.
    int Run();

    // Exit code of a start refused because another copy of the game runs on the same data folder.
    static constexpr int ALREADY_RUNNING = 3;

    // The steps of Run, for tests and the scripted driver.
    int Start();       // services and the first scene; 0 or an exit code
    int RunHeadless(); // --frames, the script hook, --screenshot
    void Stop();       // as a player closing the app: pause, quit, destroy everything; closes the services
    int Restart();     // Stop, then Start again on the same data folder
    Platform::HeadlessDriver* Driver() { return _driver.get(); }
    const AppOptions& Options() const { return _options; }

    // Integration point for --script and --dump: runs after --frames on the headless driver and returns the exit
    // code (0 = go on to --screenshot). Without it, asking for a script or a dump is an error.
    using HeadlessHook = std::function<int(AppRunner& runner, Platform::HeadlessDriver& driver)>;
    HeadlessHook ScriptHook;

private:
    int FindAssets();
    int PrepareFolders();

    AppOptions _options;
    Platform::DataFolderLock _dataLock;
    std::unique_ptr<Platform::HeadlessDriver> _driver;
    bool _started = false;
    bool _dealAsked = false; // --deal goes to the first start only: a restart continues the game instead
};
