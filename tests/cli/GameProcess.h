#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The game binary run as a player or a script would: its own process, with its stdout and stderr kept in files.
class GameProcess
{
public:
    struct Outcome
    {
        int ExitCode = -1; // -1 when it did not exit by itself
        int Signal = 0;    // the signal that ended it, if one did
        std::string Out;
        std::string Err;
    };

    // `environment` is added to this process's own (an empty value removes the variable).
    GameProcess(std::vector<std::string> arguments, std::filesystem::path workFolder,
                std::map<std::string, std::string> environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void Start(const std::filesystem::path& program);
    // A program this build made: a cross build runs it under its emulator.
    void StartBuilt(const std::filesystem::path& program);
    void SendSignal(int signal) const;
    // Whether the process has ended (by itself or by a signal); Wait then returns at once.
    bool HasEnded();
    // Waits for the end; after `limit` the process is killed and the outcome says so.
    Outcome Wait(std::chrono::seconds limit = std::chrono::seconds(60));

    // Start and Wait in one.
    static Outcome Run(const std::filesystem::path& program, std::vector<std::string> arguments,
                       const std::filesystem::path& workFolder, std::map<std::string, std::string> environment = {});
    static Outcome RunBuilt(const std::filesystem::path& program, std::vector<std::string> arguments,
                            const std::filesystem::path& workFolder,
                            std::map<std::string, std::string> environment = {});

private:
    void Launch(const std::string& launcher, const std::filesystem::path& program);
    static Outcome RunWith(const std::string& launcher, const std::filesystem::path& program,
                           std::vector<std::string> arguments, const std::filesystem::path& workFolder,
                           std::map<std::string, std::string> environment);

    std::vector<std::string> _arguments;
    std::filesystem::path _workFolder;
    std::map<std::string, std::string> _environment;
    int _pid = -1;
    int _endStatus = 0;
    bool _ended = false;
};
