/*
 * Takes the game from parsed options to a running scene and back to nothing. Start finds the
 * assets, locks the data folder, opens the log, preferences and settings, then loads the scene;
 * Run adds the signal handlers and plays it headless or in a window. Stop closes what Start
 * opened, and Restart is the two in a row. The started flag links them: a Start that fails closes
 * what it opened itself and leaves the flag unset, so Stop has nothing to do.
 */
#include "app/AppRunner.h"

#include "app/SaveProblemNotice.h"
#include "editor/EditorScenes.h"
#include "game/DealRequest.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/render/WindowDriver.h"
#include "platform/services/Services.h"
#include "platform/storage/AppSettings.h"
#include "platform/storage/AssetFile.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "scenes/SceneRegistry.h"
#include "services/AppServices.h"

#include <chrono>
#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace
{

constexpr const char* WINDOW_TITLE = "Solitaire";
// Also decides in Start whether the app services are made before the scene is loaded.
constexpr const char* FIRST_SCENE = "Splash";
// Every generated assets folder has it; a folder without it is not the game's.
constexpr const char* ASSETS_MARK = "manifest.txt";
constexpr const char* WINDOW_ICON = "Icons/hicolor/128x128/apps/" SOLITAIRE_APP_ID ".png";

// The link names the running program itself, so the answer does not depend on the folder it was
// started from. If it cannot be read, the current folder stands in, or an empty path if that fails
// too.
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

// The separator goes in only once something is joined: "a" and "b" give "a, b", and an empty list
// gives an empty text.
std::string JoinNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
    {
        joined += joined.empty() ? name : ", " + name;
    }
    return joined;
}

bool HoldsAssets(const std::filesystem::path& folder)
{
    return Platform::AssetFile::Exists(folder / ASSETS_MARK);
}

} // namespace

AppRunner::AppRunner(AppOptions options) : _options(std::move(options))
{
}

AppRunner::~AppRunner()
{
    Stop();
}

// The first source that applies supplies the whole list of candidates, with no falling back to the
// next. A wrong folder in SOLITAIRE_ASSETS is therefore an error even when good assets lie beside
// the program.
int AppRunner::FindAssets()
{
    std::vector<std::filesystem::path> candidates;
    const char* fromEnvironment = std::getenv("SOLITAIRE_ASSETS");
    if (Platform::Application::AssetsArePackaged())
    {
        candidates = {Platform::Application::DataPath()};
    }
    else if (!_options.AssetsDir.empty())
    {
        candidates = {_options.AssetsDir};
    }
    else if (fromEnvironment != nullptr && *fromEnvironment != '\0')
    {
        candidates = {fromEnvironment};
    }
    else
    {
        const std::filesystem::path programFolder = ExecutableFolder();
        // The path is tidied as text only, without touching the disk, so the error message shows
        // it without its "..".
        candidates = {programFolder / "assets", (programFolder / SOLITAIRE_DATA_FROM_BIN).lexically_normal()};
    }
    for (const std::filesystem::path& candidate : candidates)
    {
        if (HoldsAssets(candidate))
        {
            Platform::Application::SetDataPath(candidate);
            return 0;
        }
    }
    std::vector<std::string> looked;
    for (const std::filesystem::path& candidate : candidates)
    {
        looked.push_back(candidate.empty() ? std::string("the app's package") : candidate.string());
    }
    Platform::Debug::LogError(std::string("cannot find the game's pictures and sounds (a folder with ") + ASSETS_MARK +
                              "); looked in " + JoinNames(looked) + ". Set SOLITAIRE_ASSETS to that folder");
    return 2;
}

// The assets are checked first, so a start without them creates no data folder.
int AppRunner::PrepareFolders()
{
    if (const int missing = FindAssets(); missing != 0)
    {
        return missing;
    }

    if (!_options.DataDir.empty())
    {
        Platform::Application::SetPersistentDataPath(_options.DataDir);
    }
    const std::filesystem::path& data = Platform::Application::PersistentDataPath();
    std::error_code error;
    std::filesystem::create_directories(data, error);
    // Creating a folder that already exists is no error, so its access is tested separately.
    // Search permission (X_OK) counts too: without it no file inside could be opened.
    if (error || !std::filesystem::is_directory(data) || ::access(data.c_str(), R_OK | W_OK | X_OK) != 0)
    {
        const std::string reason = error ? error.message() : "not a writable folder";
        Platform::Debug::LogError("cannot use the data folder '" + data.string() + "': " + reason);
        return 2;
    }
    return 0;
}

// Gives 0, ALREADY_RUNNING, or 2 for anything else that prevents the start. Each early return must
// close what is open by then, because Stop does nothing until the started flag is set.
int AppRunner::Start()
{
    Platform::Debug::SetVerbose(_options.Verbose);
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
    // Only a lock held by another copy refuses the start. The warning waits until the log is open.
    if (lock == Platform::DataFolderLock::Result::Unavailable)
    {
        Platform::Debug::LogWarning("DATA: " + _dataLock.Error() + "; running without the lock on the folder");
    }
    Platform::PlayerPrefs::Open(data / "prefs.db");

    // A file named on the command line must be there; the default one may be missing. Load says what is wrong.
    const bool named = !_options.SettingsFile.empty();
    if (!Platform::AppSettings::Load(named ? _options.SettingsFile : Platform::AppSettings::DefaultPath(), named))
    {
        Platform::PlayerPrefs::Close();
        _dataLock.Release();
        return 2;
    }
    // Any other value, such as "auto", sets no override.
    if (_options.Network == "online")
    {
        Platform::Application::SetInternetReachabilityOverride(
            Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    else if (_options.Network == "offline")
    {
        Platform::Application::SetInternetReachabilityOverride(Platform::NetworkReachability::NotReachable);
    }
    const auto clockSeed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    // A given seed is set again by Restart, so the random numbers begin the same way each time;
    // without one, each start takes the clock.
    Platform::Random::InitState(_options.Seed.value_or(clockSeed));
    Platform::AudioSystem::Init();

    if (_options.Deal && !_dealAsked)
    {
        Kerrowan::Controller::DealRequest::Set({*_options.Deal, false, {}});
        _dealAsked = true;
    }
    // The scenes must be registered before the name is looked up, or every name would be unknown.
    Kerrowan::RegisterAllScenes();
    Kerrowan::RegisterEditorScenes();
    if (!Platform::SceneManager::HasScene(_options.Scene))
    {
        Platform::Debug::LogError("unknown scene '" + _options.Scene +
                                  "' (known: " + JoinNames(Platform::SceneManager::SceneNames()) + ")");
        Platform::AudioSystem::Shutdown();
        Platform::PlayerPrefs::Close();
        _dataLock.Release();
        return 2;
    }
    // From here on Stop does the closing; a failure added below this line must not close things by
    // hand as those above do.
    _started = true;
    if (_options.SafeArea)
    {
        const SafeAreaInsets& insets = *_options.SafeArea;
        Platform::Canvas::SetSafeAreaInsets(static_cast<float>(insets.Top), static_cast<float>(insets.Bottom),
                                            static_cast<float>(insets.Left), static_cast<float>(insets.Right));
    }
    else
    {
        // The insets belong to Canvas, not to this runner, so ones set by an earlier start are
        // removed.
        Platform::Canvas::ClearSafeArea();
    }
    // The canvas has its size before the scene lays itself out.
    if (_options.Headless)
    {
        _driver = std::make_unique<Platform::HeadlessDriver>(_options.Width, _options.Height);
    }
    else
    {
        // Only the size is set here: the window opens later, in Run, and the driver pointer stays
        // null.
        Platform::Engine::SetScreenSize(_options.Width, _options.Height);
    }
    Platform::Debug::Log("starting " + std::string(WINDOW_TITLE) + " " + Platform::Application::Version() +
                         " in the scene '" + _options.Scene + "'");
    // Every scene finds the adverts, the reports and the remote values in place: the splash makes them as the
    // game begins; a start in another scene makes them first, as the splash would have.
    if (_options.Scene != FIRST_SCENE)
    {
        AppServices::Create();
    }
    Platform::SceneManager::LoadScene(_options.Scene);
    SaveProblemNotice::Install();
    return 0;
}

// The frames, the script hook and the screenshot run in that order, and the first failure gives
// the exit code. Without a headless driver, as after a windowed start, the answer is 2.
int AppRunner::RunHeadless()
{
    if (!_driver)
    {
        return 2;
    }
    // A negative number of frames runs none.
    _driver->Frames(std::max(0, _options.Frames));
    if (!_options.Script.empty() || !_options.Dump.empty())
    {
        if (!ScriptHook)
        {
            Platform::Debug::LogError("--script and --dump are not available in this build");
            return 2;
        }
        if (const int code = ScriptHook(*this, *_driver); code != 0)
        {
            return code;
        }
    }
    if (!_options.Screenshot.empty() && !_driver->Screenshot(_options.Screenshot))
    {
        Platform::Debug::LogError("cannot write the screenshot '" + _options.Screenshot.string() + "'");
        return 1;
    }
    return 0;
}

int AppRunner::Run()
{
    // Before the window's video starts, so SDL keeps these handlers instead of installing its own.
    Platform::Application::QuitOnTerminationSignals();
    // No Stop is needed on failure: Start has already closed what it opened.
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
        Platform::WindowDriver::SetIcon(Platform::Application::DataPath() / WINDOW_ICON);
        // Zeros leave the size to the driver. Passing the default 540 by 960 would look like a
        // size the player had asked for.
        code = _options.SizeGiven ? Platform::WindowDriver::Run(WINDOW_TITLE, _options.Width, _options.Height)
                                  : Platform::WindowDriver::Run(WINDOW_TITLE, 0, 0);
    }
    // After a window run the engine is already down, so its Shutdown is called a second time here
    // and has to bear that.
    Stop();
    return code;
}

void AppRunner::Stop()
{
    if (!_started)
    {
        return;
    }
    // Cleared first, so a second call, such as the destructor's after Run, does nothing.
    _started = false;
    Kerrowan::Controller::DealRequest::Clear();
    // The engine goes while the services, audio and preferences are still there, so what the scene
    // does on quitting can use them. The lock is released after the preferences close, or another
    // copy could open them too early.
    Platform::Engine::Shutdown();
    Platform::Engine::Reset();
    // Requests still in flight are abandoned: closing the app never waits for a server.
    Platform::Services::Shutdown();
    _driver.reset();
    Platform::AudioSystem::Shutdown();
    Platform::PlayerPrefs::Close();
    _dataLock.Release();
    // A quit request left standing would end the next start at once.
    Platform::Application::ClearQuitRequest();
}

// The same options serve again, except the deal: its flag outlives Stop, so it is not asked for
// twice. On a runner that is not started this is a plain Start.
int AppRunner::Restart()
{
    Stop();
    return Start();
}
