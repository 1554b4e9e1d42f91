#include "app/AppRunner.h"
#include "app/ScriptRunner.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

#ifndef SOLITAIRE_VERSION
#define SOLITAIRE_VERSION "0.0.0"
#endif

int main(int argc, char** argv)
{
    AppOptions options;
    CLI::App app{"Solitaire: Klondike, Spider, FreeCell and TriPeaks", "solitaire"};
    app.set_version_flag("--version", std::string("solitaire ") + SOLITAIRE_VERSION);

    std::string size = std::to_string(options.Width) + "x" + std::to_string(options.Height);
    std::string dataDir;
    std::string settings;
    std::string screenshot;
    std::string script;
    std::string dump;
    unsigned seed = 0;
    app.add_option("--scene", options.Scene, "Scene to start in")->capture_default_str();
    app.add_option("--size", size, "Window or canvas size in pixels, WxH")->capture_default_str();
    app.add_option("--data-dir", dataDir, "User data folder (preferences, saved games, log)");
    app.add_option("--settings", settings, "Settings file (JSON)");
    CLI::Option* seedOption = app.add_option("--seed", seed, "Seed of the random generator");
    app.add_flag("--headless", options.Headless, "Run without a window");
    app.add_option("--frames", options.Frames, "Headless: frames to run after the scene loaded")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--screenshot", screenshot, "Headless: write the last frame as PNG");
    app.add_option("--script", script, "Headless: run the commands of this file");
    app.add_option("--dump", dump, "Headless: write the state as JSON at the end");
    app.add_option("--network", options.Network, "Network state: auto (the machine's), online or offline")
        ->check(CLI::IsMember({"auto", "online", "offline"}))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::smatch parts;
    static const std::regex SIZE_PATTERN("^([0-9]{1,5})x([0-9]{1,5})$");
    if (!std::regex_match(size, parts, SIZE_PATTERN) || std::stoi(parts[1]) < 1 || std::stoi(parts[2]) < 1)
    {
        std::fprintf(stderr, "solitaire: --size must look like 540x960, not '%s'\n", size.c_str());
        return 2;
    }
    options.Width = std::stoi(parts[1]);
    options.Height = std::stoi(parts[2]);
    options.DataDir = dataDir;
    options.SettingsFile = settings;
    options.Screenshot = screenshot;
    options.Script = script;
    options.Dump = dump;
    if (seedOption->count() > 0)
    {
        options.Seed = seed;
    }
    AppRunner runner(std::move(options));
    runner.ScriptHook = [](AppRunner& self, Platform::HeadlessDriver&) { return ScriptRunner::RunOptions(self); };
    return runner.Run();
}
