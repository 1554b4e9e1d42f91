#include "platform/storage/Debug.h"

#include <spdlog/sinks/rotating_file_sink.h>
#ifdef __ANDROID__
#include <spdlog/sinks/android_sink.h>
#else
#include <spdlog/sinks/stdout_color_sinks.h>
#endif
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>
#include <mutex>

namespace Platform
{

namespace
{

constexpr const char* LOGGER_NAME = "solitaire";
constexpr const char* LOG_PATTERN = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";
constexpr const char* CONSOLE_PATTERN = "solitaire: %l: %v";
constexpr std::size_t LOG_FILE_SIZE = std::size_t{1024} * 1024;
constexpr std::size_t LOG_FILE_COUNT = 3;
// The dump reads problems once per script step; a cap keeps a noisy loop from growing memory without bound.
constexpr std::size_t MAX_RECENT_PROBLEMS = 200;

struct LogState
{
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::vector<spdlog::sink_ptr> consoles; // of the current logger, whose level follows `verbose`
    bool verbose = false;
    std::deque<std::string> recentProblems;
};

LogState& State()
{
    static LogState state;
    return state;
}

spdlog::level::level_enum ConsoleLevel(bool verbose)
{
    return verbose ? spdlog::level::debug : spdlog::level::warn;
}

// The console speaks to a person at a terminal: short lines, and only what needs attention unless asked. A phone's
// app has no terminal (its standard error goes nowhere): there the console is the system log, which adb shows.
spdlog::sink_ptr MakeConsole(bool verbose)
{
#ifdef __ANDROID__
    auto console = std::make_shared<spdlog::sinks::android_sink_mt>(LOGGER_NAME);
#else
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
#endif
    console->set_pattern(CONSOLE_PATTERN);
    console->set_level(ConsoleLevel(verbose));
    return console;
}

std::shared_ptr<spdlog::logger> MakeLogger(std::vector<spdlog::sink_ptr> sinks)
{
    auto logger = std::make_shared<spdlog::logger>(LOGGER_NAME, sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::debug);
    // Lines must be on disk when the process is killed; the log is small, so flushing each line is cheap.
    logger->flush_on(spdlog::level::debug);
    return logger;
}

std::shared_ptr<spdlog::logger> CurrentLogger()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.logger)
    {
        state.consoles = {MakeConsole(state.verbose)};
        state.logger = MakeLogger(state.consoles);
    }
    return state.logger;
}

} // namespace

void Debug::Init(const std::filesystem::path& logDirectory, bool console)
{
    bool verbose = false;
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        verbose = state.verbose;
    }
    std::vector<spdlog::sink_ptr> consoles;
    if (console)
    {
        consoles.push_back(MakeConsole(verbose));
    }
    std::vector<spdlog::sink_ptr> sinks = consoles;

    std::string fileProblem;
    std::error_code error;
    std::filesystem::create_directories(logDirectory, error);
    if (error)
    {
        fileProblem = error.message();
    }
    else
    {
        try
        {
            const std::filesystem::path file = logDirectory / "solitaire.log";
            auto sink =
                std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), LOG_FILE_SIZE, LOG_FILE_COUNT);
            sink->set_pattern(LOG_PATTERN);
            sinks.push_back(std::move(sink));
        }
        catch (const spdlog::spdlog_ex& ex)
        {
            fileProblem = ex.what();
        }
    }

    if (sinks.empty())
    {
        // Neither console nor file: a log that goes nowhere would hide the reason, so keep the console.
        consoles.push_back(MakeConsole(verbose));
        sinks = consoles;
    }
    std::shared_ptr<spdlog::logger> logger = MakeLogger(std::move(sinks));
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.logger)
        {
            state.logger->flush();
        }
        state.logger = std::move(logger);
        state.consoles = std::move(consoles);
    }
    if (!fileProblem.empty())
    {
        LogError("LOG: cannot write the log file in " + logDirectory.string() + ": " + fileProblem);
    }
}

void Debug::Shutdown()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.logger)
    {
        state.logger->flush();
    }
    state.logger.reset();
    state.consoles.clear();
}

void Debug::SetVerbose(bool verbose)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.verbose = verbose;
    for (const spdlog::sink_ptr& console : state.consoles)
    {
        console->set_level(ConsoleLevel(verbose));
    }
}

void Debug::Log(std::string_view message)
{
    CurrentLogger()->info("{}", message);
}

void Debug::LogWarning(std::string_view message)
{
    CurrentLogger()->warn("{}", message);
    RememberProblem("warning", message);
}

void Debug::LogError(std::string_view message)
{
    CurrentLogger()->error("{}", message);
    RememberProblem("error", message);
}

std::vector<std::string> Debug::TakeRecentProblems()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<std::string> problems(std::make_move_iterator(state.recentProblems.begin()),
                                      std::make_move_iterator(state.recentProblems.end()));
    state.recentProblems.clear();
    return problems;
}

void Debug::RememberProblem(std::string_view level, std::string_view message)
{
    std::string line;
    line.reserve(level.size() + 2 + message.size());
    line.append(level).append(": ").append(message);

    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.recentProblems.push_back(std::move(line));
    if (state.recentProblems.size() > MAX_RECENT_PROBLEMS)
    {
        state.recentProblems.pop_front();
    }
}

} // namespace Platform
