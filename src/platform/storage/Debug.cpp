#include "platform/storage/Debug.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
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
constexpr std::size_t LOG_FILE_SIZE = std::size_t{1024} * 1024;
constexpr std::size_t LOG_FILE_COUNT = 3;
// The dump reads problems once per script step; a cap keeps a noisy loop from growing memory without bound.
constexpr std::size_t MAX_RECENT_PROBLEMS = 200;

struct LogState
{
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::deque<std::string> recentProblems;
};

LogState& State()
{
    static LogState state;
    return state;
}

std::shared_ptr<spdlog::logger> MakeLogger(std::vector<spdlog::sink_ptr> sinks)
{
    auto logger = std::make_shared<spdlog::logger>(LOGGER_NAME, sinks.begin(), sinks.end());
    logger->set_pattern(LOG_PATTERN);
    logger->set_level(spdlog::level::debug);
    // Lines must be on disk when the process is killed; the log is small, so flushing each line is cheap.
    logger->flush_on(spdlog::level::debug);
    return logger;
}

std::shared_ptr<spdlog::logger> ConsoleLogger()
{
    return MakeLogger({std::make_shared<spdlog::sinks::stderr_color_sink_mt>()});
}

std::shared_ptr<spdlog::logger> CurrentLogger()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.logger)
    {
        state.logger = ConsoleLogger();
    }
    return state.logger;
}

} // namespace

void Debug::Init(const std::filesystem::path& logDirectory, bool console)
{
    std::vector<spdlog::sink_ptr> sinks;
    if (console)
    {
        sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    }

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
            sinks.push_back(
                std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), LOG_FILE_SIZE, LOG_FILE_COUNT));
        }
        catch (const spdlog::spdlog_ex& ex)
        {
            fileProblem = ex.what();
        }
    }

    if (sinks.empty())
    {
        // Neither console nor file: a log that goes nowhere would hide the reason, so keep the console.
        sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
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
