#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

// The development log: <dir>/solitaire.log with every line, rotating at 1 MiB with 3 old files kept, and the console
// (stderr) with warnings and errors only, as "solitaire: warning: ..." — unless verbose, when it shows every line.
// Usable before Init (console only) and from any thread.
class Debug
{
public:
    static void Init(const std::filesystem::path& logDirectory, bool console = true); // safe to call again (re-targets)
    static void Shutdown();
    static void SetVerbose(bool verbose); // also info lines on the console; kept across Init

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Warning and error lines since the last call (the automation dump's "log" field); cleared by the call.
    static std::vector<std::string> TakeRecentProblems();

private:
    static void RememberProblem(std::string_view level, std::string_view message);
};

} // namespace Platform
