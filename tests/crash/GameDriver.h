#pragma once

#include "cli/GameProcess.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The game binary run headless on a data folder, fed its automation script one command at a time through a pipe, so
// each command can be chosen from the state the game dumped after the one before: random play that stays legal.
class GameDriver
{
public:
    GameDriver(const std::filesystem::path& work, const std::filesystem::path& data);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Starts the game in the scene; false when it did not take its script within a few seconds.
    bool Start(const std::string& scene, unsigned seed);
    // Runs the commands, then dumps the state; nothing once the game is gone (killed, or ended).
    std::optional<nlohmann::json> Run(const std::string& commands);
    // Hands the commands over without waiting for them; false once the game is gone.
    bool Send(const std::string& commands);
    void Kill();
    // SIGKILL from another thread, at any moment: the game dies where it is; Run then says it is gone.
    void KillNow() const;
    // Ends the game by closing its script (it quits as a player would); the outcome of the process.
    GameProcess::Outcome Finish();
    bool Running() const { return _process != nullptr; }

private:
    std::filesystem::path _work;
    std::filesystem::path _data;
    std::filesystem::path _pipe;
    std::unique_ptr<GameProcess> _process;
    int _script = -1;
    int _dumps = 0;
};
