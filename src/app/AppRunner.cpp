#include "app/AppRunner.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/render/WindowDriver.h"
#include "platform/storage/AppSettings.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/SceneRegistry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace
{

constexpr const char* WINDOW_TITLE = "Solitaire";

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
    {
        return std::filesystem::current_path(error);
    }
    return exe.parent_path();
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
    {
        joined += joined.empty() ? name : ", " + name;
    }
    return joined;
}

} // namespace

AppRunner::AppRunner(AppOptions options) : _options(std::move(options))
{
}

AppRunner::~AppRunner()
{
    Stop();
}

int AppRunner::PrepareFolders()
{
    std::filesystem::path assets = _options.AssetsDir;
    if (assets.empty())
    {
        const char* fromEnvironment = std::getenv("SOLITAIRE_ASSETS");
        assets = fromEnvironment != nullptr && *fromEnvironment != '\0' ? std::filesystem::path(fromEnvironment)
                                                                        : ExecutableFolder() / "assets";
    }
    Platform::Application::SetDataPath(assets);

    if (!_options.DataDir.empty())
    {
        Platform::Application::SetPersistentDataPath(_options.DataDir);
    }
    const std::filesystem::path& data = Platform::Application::PersistentDataPath();
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (error || !std::filesystem::is_directory(data) || ::access(data.c_str(), R_OK | W_OK | X_OK) != 0)
    {
        const std::string reason = error ? error.message() : "not a writable folder";
        std::fprintf(stderr, "solitaire: cannot use the data folder '%s': %s\n", data.c_str(), reason.c_str());
        return 2;
    }
    return 0;
}

int AppRunner::Start()
{
    if (const int failed = PrepareFolders(); failed != 0)
    {
        return failed;
    }
    const std::filesystem::path& data = Platform::Application::PersistentDataPath();
    // Before the log and the preferences are opened: a second copy must not write either.
    const Platform::DataFolderLock::Result lock = _dataLock.Acquire(data);
    if (lock == Platform::DataFolderLock::Result::TakenByOther)
    {
        std::fprintf(stderr, "solitaire: the game is already running on the data folder '%s'\n", data.c_str());
        return ALREADY_RUNNING;
    }
    Platform::Debug::Init(data / "logs");
    if (lock == Platform::DataFolderLock::Result::Unavailable)
    {
        Platform::Debug::LogWarning("DATA: " + _dataLock.Error() + "; running without the lock on the folder");
    }
    Platform::PlayerPrefs::Open(data / "prefs.db");

    const std::filesystem::path settings =
        _options.SettingsFile.empty() ? Platform::AppSettings::DefaultPath() : _options.SettingsFile;
    if (!Platform::AppSettings::Load(settings))
    {
        std::fprintf(stderr, "solitaire: the settings file '%s' is not a JSON object\n", settings.c_str());
        Platform::PlayerPrefs::Close();
        _dataLock.Release();
        return 2;
    }
    const auto clockSeed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    Platform::Random::InitState(_options.Seed.value_or(clockSeed));
    Platform::AudioSystem::Init();

    Kerrowan::RegisterAllScenes();
    if (!Platform::SceneManager::HasScene(_options.Scene))
    {
        std::fprintf(stderr, "solitaire: unknown scene '%s' (known: %s)\n", _options.Scene.c_str(),
                     JoinNames(Platform::SceneManager::SceneNames()).c_str());
        Platform::AudioSystem::Shutdown();
        Platform::PlayerPrefs::Close();
        _dataLock.Release();
        return 2;
    }
    _started = true;
    // The canvas has its size before the scene lays itself out.
    if (_options.Headless)
    {
        _driver = std::make_unique<Platform::HeadlessDriver>(_options.Width, _options.Height);
    }
    else
    {
        Platform::Engine::SetScreenSize(_options.Width, _options.Height);
    }
    Platform::Debug::Log("starting " + std::string(WINDOW_TITLE) + " " + Platform::Application::Version() +
                         " in the scene '" + _options.Scene + "'");
    Platform::SceneManager::LoadScene(_options.Scene);
    return 0;
}

int AppRunner::RunHeadless()
{
    if (!_driver)
    {
        return 2;
    }
    _driver->Frames(std::max(0, _options.Frames));
    if (!_options.Script.empty() || !_options.Dump.empty())
    {
        if (!ScriptHook)
        {
            std::fprintf(stderr, "solitaire: --script and --dump are not available in this build\n");
            return 2;
        }
        if (const int code = ScriptHook(*this, *_driver); code != 0)
        {
            return code;
        }
    }
    if (!_options.Screenshot.empty() && !_driver->Screenshot(_options.Screenshot))
    {
        std::fprintf(stderr, "solitaire: cannot write the screenshot '%s'\n", _options.Screenshot.c_str());
        return 1;
    }
    return 0;
}

int AppRunner::Run()
{
    if (const int failed = Start(); failed != 0)
    {
        return failed;
    }
    int code = 0;
    if (_options.Headless)
    {
        code = RunHeadless();
    }
    else
    {
        // The window driver shuts the engine down itself, before its renderer goes.
        code = Platform::WindowDriver::Run(WINDOW_TITLE, _options.Width, _options.Height);
    }
    Stop();
    return code;
}

void AppRunner::Stop()
{
    if (!_started)
    {
        return;
    }
    _started = false;
    Platform::Engine::Shutdown();
    Platform::Engine::Reset();
    _driver.reset();
    Platform::AudioSystem::Shutdown();
    Platform::PlayerPrefs::Close();
    _dataLock.Release();
    Platform::Application::ClearQuitRequest();
}

int AppRunner::Restart()
{
    Stop();
    return Start();
}
