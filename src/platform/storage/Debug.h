#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

// The development log: console (stderr) and <dir>/solitaire.log, rotating at 1 MiB with 3 old files kept.
// Usable before Init (console only) and from any thread.
class Debug
{
public:
    static void Init(const std::filesystem::path& logDirectory, bool console = true); // safe to call again (re-targets)
    static void Shutdown();

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Warning and error lines since the last call (the automation dump's "log" field); cleared by the call.
    static std::vector<std::string> TakeRecentProblems();

private:
    static void RememberProblem(std::string_view level, std::string_view message);
};

} // namespace Platform
