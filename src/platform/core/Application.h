#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform
{

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// The state's own name, as the log shows it ("NotReachable", ...).
const char* NetworkReachabilityName(NetworkReachability state);

class Application
{
public:
    // --- Lifecycle
    static void Quit(); // sets a flag the frame loop reads; safe from any thread and from a signal handler
    static bool IsQuitRequested();
    static void ClearQuitRequest();
    // SIGTERM, SIGHUP and SIGINT ask for a quit, so the frame loop ends and the game saves as when the player closes
    // it; a second such signal ends the process at once. Install before SDL's video starts, which then keeps these.
    static void QuitOnTerminationSignals();

    // --- Folders
    // The assets folder; default "assets" beside the executable, or on a phone the app's package (an empty path: the
    // assets are read through AssetFile, which finds relative paths there).
    static const std::filesystem::path& DataPath();
    static void SetDataPath(std::filesystem::path path);
    // True on a phone: the assets come with the app, and no other folder is looked for.
    static bool AssetsArePackaged();
    // User data: DataFolder's choice (the app's own folder on a phone; on the desktop $XDG_DATA_HOME/solitaire or
    // ~/.local/share/solitaire) unless set.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // --- Facts
    static std::string Version();
    static int TargetFrameRate(); // default -1 (= uncapped request)
    static void SetTargetFrameRate(int fps);
    // LocalAreaNetwork when a non-loopback interface is up, else NotReachable; the override when one is set.
    static NetworkReachability InternetReachability();
    // Tests and QA runs decide the network state instead of the machine's interfaces; nullopt gives it back.
    static void SetInternetReachabilityOverride(std::optional<NetworkReachability> state);
};

} // namespace Platform
