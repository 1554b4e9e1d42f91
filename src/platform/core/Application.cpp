/*
 * Keeps process-wide application facts: the quit flag, the data folders, the frame rate setting
 * and the network state. The quit flag stands alone as an atomic that signal handlers, threads and
 * the frame loop share, while the rest lives in one state object built on first use. Folder paths
 * are worked out when first asked for and then kept, unless a setter has supplied one.
 */
#include "platform/core/Application.h"

#include "platform/storage/DataFolder.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <optional>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#ifndef SOLITAIRE_VERSION
#define SOLITAIRE_VERSION "0.0.0"
#endif

namespace Platform
{

namespace
{

// Outside the state object: a signal handler may set it, so it must be a lock-free atomic that needs no
// initialisation at run time.
std::atomic<bool> quitRequested = false;
static_assert(std::atomic<bool>::is_always_lock_free);

// Does nothing but store to the lock-free atomic, because a handler can interrupt code that holds
// a lock or is allocating memory.
void QuitOnSignal(int)
{
    quitRequested.store(true);
}

struct ApplicationState
{
    std::optional<std::filesystem::path> dataPath;
    std::optional<std::filesystem::path> persistentDataPath;
    int targetFrameRate = -1;
    // Holds a NetworkReachability value, or -1 for no override. It is the only atomic member; the
    // paths and the frame rate have no protection between threads.
    std::atomic<int> reachabilityOverride = -1;
};

ApplicationState& State()
{
    static ApplicationState state;
    return state;
}

std::filesystem::path DefaultDataPath()
{
#ifdef __ANDROID__
    // The package's assets: SDL reads a relative path from there.
    return {};
#else
    std::filesystem::path base;
    // SDL allocates this string and the caller must free it. If SDL gives null, base stays empty
    // and the result is the relative path "assets".
    if (char* folder = SDL_GetBasePath())
    {
        base = folder;
        SDL_free(folder);
    }
    return base / "assets";
#endif
}

} // namespace

void Application::Quit()
{
    quitRequested.store(true);
}

bool Application::IsQuitRequested()
{
    return quitRequested.load();
}

void Application::ClearQuitRequest()
{
    quitRequested.store(false);
}

void Application::QuitOnTerminationSignals()
{
    struct sigaction action = {};
    action.sa_handler = &QuitOnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action once the handler is entered, separately for each
    // signal: a second SIGTERM ends the process, but a SIGINT after one SIGTERM still only sets
    // the flag. SA_RESTART lets restartable system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
    {
        sigaction(signal, &action, nullptr);
    }
}

const std::filesystem::path& Application::DataPath()
{
    ApplicationState& state = State();
    if (!state.dataPath)
    {
        state.dataPath = DefaultDataPath();
    }
    // The reference points into the shared state, so a later SetDataPath changes what a holder of
    // it sees.
    return *state.dataPath;
}

void Application::SetDataPath(std::filesystem::path path)
{
    State().dataPath = std::move(path);
}

bool Application::AssetsArePackaged()
{
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

const std::filesystem::path& Application::PersistentDataPath()
{
    ApplicationState& state = State();
    if (!state.persistentDataPath)
    {
        state.persistentDataPath = DataFolder::Choose(DataFolder::OfThisDevice());
    }
    return *state.persistentDataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path)
{
    State().persistentDataPath = std::move(path);
}

std::string Application::Version()
{
    return SOLITAIRE_VERSION;
}

int Application::TargetFrameRate()
{
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int fps)
{
    State().targetFrameRate = fps;
}

const char* NetworkReachabilityName(NetworkReachability state)
{
    switch (state)
    {
    case NetworkReachability::NotReachable:
        return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "NotReachable";
}

void Application::SetInternetReachabilityOverride(std::optional<NetworkReachability> state)
{
    State().reachabilityOverride = state ? static_cast<int>(*state) : -1;
}

NetworkReachability Application::InternetReachability()
{
    // The atomic is read once into a local, so the test and the cast see the same value even if
    // another thread changes the override. NotReachable is 0 and therefore counts as forced.
    if (const int forced = State().reachabilityOverride; forced >= 0)
    {
        return static_cast<NetworkReachability>(forced);
    }
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
    {
        return NetworkReachability::NotReachable;
    }
    NetworkReachability result = NetworkReachability::NotReachable;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next)
    {
        // getifaddrs may list an interface without an address, so this test must come before
        // sa_family is read.
        if (!entry->ifa_addr)
        {
            continue;
        }
        const int family = entry->ifa_addr->sa_family;
        // IFF_UP means the interface is enabled and IFF_RUNNING that it is operational; a network
        // card with its cable unplugged can have the first without the second.
        const bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        if ((family == AF_INET || family == AF_INET6) && up && !(entry->ifa_flags & IFF_LOOPBACK))
        {
            result = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    freeifaddrs(interfaces);
    return result;
}

} // namespace Platform
