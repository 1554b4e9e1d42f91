#include "GameDriver.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A first start builds the font cache, which takes long in a sanitizer build.
constexpr auto PATIENCE = std::chrono::seconds(60);

// One font cache for every game the harness starts, kept between runs: a fresh one per folder would be built anew
// by every first start.
std::string FontCache()
{
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / "solitaire-crash-cache";
    std::filesystem::create_directories(cache);
    return cache.string();
}

} // namespace

GameDriver::GameDriver(const std::filesystem::path& work, const std::filesystem::path& data)
    : _work(work), _data(data), _pipe(work / "script.pipe")
{
    std::filesystem::create_directories(_work);
}

GameDriver::~GameDriver()
{
    Kill();
}

bool GameDriver::Start(const std::string& scene, unsigned seed)
{
    Kill();
    // Nothing of an earlier game: a dump it wrote before it was killed must not pass for one of this game.
    std::filesystem::remove_all(_work);
    std::filesystem::create_directories(_work);
    if (::mkfifo(_pipe.c_str(), 0600) != 0)
    {
        return false;
    }
    // Both ends held here before the game starts: its open finds a writer at once, whatever the moment, and writes
    // never fail for want of a reader. Not inherited: a game started by another chain must not hold this pipe.
    _script = ::open(_pipe.c_str(), O_RDWR | O_CLOEXEC);
    if (_script < 0)
    {
        return false;
    }
    _process = std::make_unique<GameProcess>(
        std::vector<std::string>{"--headless", "--scene", scene, "--seed", std::to_string(seed), "--data-dir",
                                 _data.string(), "--script", _pipe.string()},
        _work / "run",
        std::map<std::string, std::string>{{"SOLITAIRE_ASSETS", SOLITAIRE_ASSETS_DIR},
                                           {"SDL_AUDIODRIVER", "dummy"},
                                           {"HOME", _work.string()},
                                           {"XDG_CACHE_HOME", FontCache()},
                                           {"XDG_CONFIG_HOME", (_work / "config").string()}});
    _process->StartBuilt(SOLITAIRE_BINARY);
    return true;
}

bool GameDriver::Send(const std::string& commands)
{
    if (_script < 0 || !_process || _process->HasEnded())
    {
        return false;
    }
    const std::string text = commands + "\n";
    std::size_t written = 0;
    while (written < text.size())
    {
        const ssize_t wrote = ::write(_script, text.data() + written, text.size() - written);
        if (wrote <= 0)
        {
            if (wrote < 0 && errno == EINTR)
            {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::optional<nlohmann::json> GameDriver::Run(const std::string& commands)
{
    const std::filesystem::path dump = _work / ("dump-" + std::to_string(++_dumps) + ".json");
    const std::filesystem::path done = _work / ("dump-" + std::to_string(_dumps) + ".done");
    // The marker is dumped after the dump: once it is there, the dump is whole.
    if (!Send(commands + "\ndump " + dump.string() + "\ndump " + done.string()))
    {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (std::filesystem::exists(done))
        {
            std::ifstream in(dump);
            nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
            std::filesystem::remove(dump);
            std::filesystem::remove(done);
            if (state.is_discarded())
            {
                return std::nullopt;
            }
            return state;
        }
        if (_process->HasEnded())
        {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

void GameDriver::Kill()
{
    if (_script >= 0)
    {
        ::close(_script);
        _script = -1;
    }
    if (_process)
    {
        _process->SendSignal(SIGKILL);
        _process->Wait(PATIENCE);
        _process.reset();
    }
}

void GameDriver::KillNow() const
{
    if (const GameProcess* process = _process.get())
    {
        process->SendSignal(SIGKILL);
    }
}

GameProcess::Outcome GameDriver::Finish()
{
    if (_script >= 0)
    {
        ::close(_script);
        _script = -1;
    }
    GameProcess::Outcome outcome;
    if (_process)
    {
        outcome = _process->Wait(PATIENCE);
        _process.reset();
    }
    return outcome;
}
