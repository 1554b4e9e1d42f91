// What a solitaire program costs, measured from outside as a desktop runs it: exec → first frame (the game's own
// stamp, see FrameStats) and exec → its window mapped, resident memory and threads at 5 s, the CPU of three refused
// drags (per drag, and the first apart from the later ones) and of 10 s idle with the clock running. The game itself
// or a peer to compare with.
//
//   ProcessBench --subject game --binary build/solitaire            a window on $DISPLAY
//   ProcessBench --subject game --binary build/solitaire --headless the headless run to its first screenshot
//   ProcessBench --subject kpat|sol                                 KPatience, AisleRiot (Debian's packages)
//   ... --home DIR                                                   the program's home, kept across runs
//
// A program starts as a player starts it: as an ordinary account, so when the benchmark runs as root the program
// runs as "nobody" (some libraries act otherwise for root: libX11 keeps no compose cache for it). Without --home it
// starts as on a fresh account, with an empty home of its own.
//
// Needs an X display of its own (scripts/bench starts Xvfb) and xdotool for the pointer. Prints one "name value"
// line per figure.
#include "platform/storage/PlayerPrefs.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto RESIDENT_AT = std::chrono::seconds(5);
constexpr int DRAGS = 3;
constexpr int DRAG_STEPS = 20;
constexpr auto SETTLE = std::chrono::milliseconds(1200);
constexpr auto IDLE = std::chrono::seconds(10);

struct Point
{
    double X = 0; // fractions of the window
    double Y = 0;
};

struct Account
{
    uid_t Uid = 0;
    gid_t Gid = 0;
    std::string Name;
};

// How to start a program and where its cards are, in fractions of its window.
struct Subject
{
    std::vector<std::string> Command;
    std::vector<std::pair<std::string, std::string>> Environment;
    Point DragFrom; // the top card of the first column
    Point DragTo;   // the empty table below the columns: a refused drop
    Point Stock;    // a tap that is a move, so the clock runs
    bool Stamps = false;
    std::optional<Account> RunAs; // when the benchmark runs as root
};

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The CPU of a process's threads, in nanoseconds (the scheduler's own count, not clock ticks), sampled often, so a
// thread that ends (the audio device's, when it closes) keeps what it used.
class CpuWatch
{
public:
    explicit CpuWatch(pid_t pid) : _pid(pid) {}

    void Sample()
    {
        std::error_code error;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(_pid) + "/task", error))
        {
            std::ifstream in(task.path() / "schedstat");
            long long running = 0;
            if (in >> running)
            {
                _threads[task.path().filename().string()] = running;
            }
        }
    }
    long long TotalNs() const
    {
        long long total = 0;
        for (const auto& [thread, running] : _threads)
        {
            total += running;
        }
        return total;
    }
    // Sleeps, sampling every few milliseconds.
    void SleepFor(Clock::duration duration)
    {
        const auto until = Clock::now() + duration;
        while (Clock::now() < until)
        {
            Sample();
            std::this_thread::sleep_for(std::min<Clock::duration>(SAMPLE_EVERY, until - Clock::now()));
        }
        Sample();
    }

private:
    static constexpr auto SAMPLE_EVERY = std::chrono::milliseconds(10);
    pid_t _pid;
    std::map<std::string, long long> _threads;
};

std::optional<long> StatusField(pid_t pid, const std::string& field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
    {
        if (line.rfind(field + ":", 0) == 0)
        {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return std::nullopt;
}

// The program under measure, ended with the benchmark when that is interrupted.
volatile pid_t s_child = 0;

void StopChildAndExit(int signal)
{
    if (s_child > 0)
    {
        kill(s_child, SIGTERM);
    }
    _exit(128 + signal);
}

pid_t Start(const Subject& subject)
{
    const pid_t child = fork();
    if (child == 0)
    {
        if (subject.RunAs &&
            (setgroups(0, nullptr) != 0 || setgid(subject.RunAs->Gid) != 0 || setuid(subject.RunAs->Uid) != 0))
        {
            _exit(126);
        }
        for (const auto& [name, value] : subject.Environment)
        {
            setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        for (const std::string& word : subject.Command)
        {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        const int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    s_child = child;
    return child;
}

void Stop(pid_t child, pid_t measured)
{
    if (measured > 0 && measured != child)
    {
        kill(measured, SIGTERM);
    }
    kill(child, SIGTERM);
    for (int i = 0; i < 50; ++i)
    {
        if (waitpid(child, nullptr, WNOHANG) == child)
        {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// The first frame's stamp, from the file the game writes when SOLITAIRE_FRAME_STATS names it.
std::optional<long long> FirstFrameNs(const fs::path& stats)
{
    std::ifstream in(stats);
    std::string word;
    long long value = -1;
    while (in >> word >> value)
    {
        if (word == "first-frame-ns" && value > 0)
        {
            return value;
        }
    }
    return std::nullopt;
}

long long SteadyNs(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

bool Xdotool(const std::vector<std::string>& words)
{
    std::string command = "xdotool";
    for (const std::string& word : words)
    {
        command += " " + word;
    }
    return std::system(command.c_str()) == 0;
}

std::string At(Window window, int width, int height, Point point)
{
    return "mousemove --window " + std::to_string(window) + " " + std::to_string(static_cast<int>(point.X * width)) +
           " " + std::to_string(static_cast<int>(point.Y * height));
}

// Press on the card, move it in steps of a 60 Hz pointer, let go over the empty table.
void Drag(Window window, int width, int height, const Subject& subject)
{
    std::vector<std::string> words{At(window, width, height, subject.DragFrom), "mousedown 1", "sleep 0.05"};
    for (int step = 1; step <= DRAG_STEPS; ++step)
    {
        const double t = static_cast<double>(step) / DRAG_STEPS;
        const Point at{subject.DragFrom.X + (subject.DragTo.X - subject.DragFrom.X) * t,
                       subject.DragFrom.Y + (subject.DragTo.Y - subject.DragFrom.Y) * t};
        words.push_back(At(window, width, height, at));
        words.emplace_back("sleep 0.016");
    }
    words.emplace_back("mouseup 1");
    Xdotool(words);
}

pid_t WindowPid(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
    {
        return 0;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr && count == 1)
    {
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr)
    {
        XFree(data);
    }
    return pid;
}

// Waits for the first top-level window to be mapped; none after 30 s.
std::optional<Window> WaitForWindow(Display* display, Clock::time_point& mappedAt)
{
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    const int fd = ConnectionNumber(display);
    while (Clock::now() < deadline)
    {
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
            {
                mappedAt = Clock::now();
                return event.xmap.window;
            }
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 1000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    return std::nullopt;
}

int RunWindow(const Subject& subject, const fs::path& stats)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "ProcessBench: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto started = Clock::now();
    const pid_t child = Start(subject);
    Clock::time_point mappedAt;
    const std::optional<Window> window = WaitForWindow(display, mappedAt);
    if (!window)
    {
        std::fprintf(stderr, "ProcessBench: no window appeared\n");
        Stop(child, 0);
        return 1;
    }
    std::printf("window-ms %.1f\n", Milliseconds(mappedAt - started));
    pid_t measured = WindowPid(display, *window);
    if (measured <= 0)
    {
        measured = child;
    }

    std::this_thread::sleep_until(started + RESIDENT_AT);
    if (subject.Stamps)
    {
        if (const auto first = FirstFrameNs(stats))
        {
            std::printf("first-frame-ms %.1f\n", static_cast<double>(*first - SteadyNs(started)) / 1e6);
        }
    }
    std::printf("rss-mb %.1f\n", static_cast<double>(StatusField(measured, "VmRSS").value_or(0)) / 1024);
    std::printf("anon-mb %.1f\n", static_cast<double>(StatusField(measured, "RssAnon").value_or(0)) / 1024);
    std::printf("threads %ld\n", StatusField(measured, "Threads").value_or(0));

    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, *window, &root, &x, &y, &width, &height, &border, &depth);
    CpuWatch cpu(measured);
    cpu.Sample();
    const long long beforeDrags = cpu.TotalNs();
    long long afterFirst = beforeDrags;
    for (int drag = 0; drag < DRAGS; ++drag)
    {
        Drag(*window, static_cast<int>(width), static_cast<int>(height), subject);
        cpu.SleepFor(SETTLE);
        if (drag == 0)
        {
            afterFirst = cpu.TotalNs();
        }
    }
    const long long afterDrags = cpu.TotalNs();
    std::printf("drag-cpu-ms %.2f\n", static_cast<double>(afterDrags - beforeDrags) / 1e6 / DRAGS);
    // The first drag also pays for what a program loads at its first press (the game: its sound library).
    std::printf("first-drag-cpu-ms %.2f\n", static_cast<double>(afterFirst - beforeDrags) / 1e6);
    std::printf("later-drag-cpu-ms %.2f\n", static_cast<double>(afterDrags - afterFirst) / 1e6 / (DRAGS - 1));

    Xdotool({At(*window, static_cast<int>(width), static_cast<int>(height), subject.Stock), "click 1"});
    cpu.SleepFor(std::chrono::seconds(2));
    const long long beforeIdle = cpu.TotalNs();
    cpu.SleepFor(IDLE);
    std::printf("idle-cpu-ms %.2f\n", static_cast<double>(cpu.TotalNs() - beforeIdle) / 1e6);

    Stop(child, measured);
    XCloseDisplay(display);
    return 0;
}

int RunHeadless(const Subject& subject, const fs::path& stats)
{
    const auto started = Clock::now();
    const pid_t child = Start(subject);
    int status = 0;
    waitpid(child, &status, 0);
    const auto ended = Clock::now();
    if (const auto first = FirstFrameNs(stats))
    {
        std::printf("first-frame-ms %.1f\n", static_cast<double>(*first - SteadyNs(started)) / 1e6);
    }
    std::printf("run-ms %.1f\n", Milliseconds(ended - started));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

// Whether the account reaches a program named by its path, and the folder beside it (the game's assets). A program
// under root's own home is out of its reach.
bool CanRun(const Account& account, const std::string& program)
{
    if (program.find('/') == std::string::npos)
    {
        return true; // found on the PATH, where every account looks
    }
    const pid_t child = fork();
    if (child == 0)
    {
        const std::string folder = fs::path(program).parent_path().string();
        const bool reached = setgroups(0, nullptr) == 0 && setgid(account.Gid) == 0 && setuid(account.Uid) == 0 &&
                             access(program.c_str(), X_OK) == 0 &&
                             access(folder.empty() ? "." : folder.c_str(), R_OK | X_OK) == 0;
        _exit(reached ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void OwnTree(const fs::path& folder, const Account& account)
{
    std::error_code error;
    if (!fs::exists(folder, error))
    {
        return;
    }
    if (lchown(folder.c_str(), account.Uid, account.Gid) != 0)
    {
        std::fprintf(stderr, "ProcessBench: cannot give %s to %s\n", folder.c_str(), account.Name.c_str());
    }
    if (!fs::is_directory(folder, error) || fs::is_symlink(folder, error))
    {
        return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    {
        if (lchown(entry.path().c_str(), account.Uid, account.Gid) != 0)
        {
            std::fprintf(stderr, "ProcessBench: cannot give %s to %s\n", entry.path().c_str(), account.Name.c_str());
        }
    }
}

// A data folder where the first play is behind the player: the table, not the tutorial.
void PrepareData(const fs::path& data)
{
    fs::remove_all(data);
    fs::create_directories(data);
    Platform::PlayerPrefs::Open(data / "prefs.db");
    Platform::PlayerPrefs::SetInt("FirstPlay", 1);
    Platform::PlayerPrefs::Close();
}

} // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    signal(SIGINT, StopChildAndExit);
    signal(SIGTERM, StopChildAndExit);
    std::string subjectName;
    std::string binary;
    fs::path keptHome;
    bool headless = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string word = argv[i];
        if (word == "--subject" && i + 1 < argc)
        {
            subjectName = argv[++i];
        }
        else if (word == "--binary" && i + 1 < argc)
        {
            binary = argv[++i];
        }
        else if (word == "--headless")
        {
            headless = true;
        }
        else if (word == "--home" && i + 1 < argc)
        {
            keptHome = fs::absolute(argv[++i]);
        }
    }
    const fs::path work = fs::temp_directory_path() / ("solitaire-process-bench-" + std::to_string(getpid()));
    const fs::path stats = work / "frame-stats.txt";
    const fs::path home = keptHome.empty() ? work / "home" : keptHome;
    fs::create_directories(home);
    fs::permissions(home, fs::perms::owner_all);
    Subject subject;
    if (geteuid() == 0)
    {
        if (const passwd* nobody = getpwnam("nobody"); nobody != nullptr)
        {
            subject.RunAs = Account{nobody->pw_uid, nobody->pw_gid, nobody->pw_name};
        }
    }
    if (subjectName == "game" && !binary.empty())
    {
        PrepareData(work / "data");
        subject.Command = {binary, "--scene", "Klondike", "--seed", "1", "--data-dir", (work / "data").string()};
        if (headless)
        {
            subject.Command.insert(subject.Command.end(), {"--headless", "--screenshot", (work / "shot.png").string()});
        }
        subject.Environment = {{"SOLITAIRE_FRAME_STATS", stats.string()}, {"SDL_AUDIODRIVER", "dummy"}};
        subject.DragFrom = {0.083, 0.264};
        subject.DragTo = {0.5, 0.73};
        subject.Stock = {0.915, 0.144};
        subject.Stamps = true;
    }
    else if (subjectName == "kpat")
    {
        // KPatience needs a session bus, or it ends at once.
        subject.Command = {"dbus-run-session", "--", "/usr/games/kpat", "--gametype", "klondike"};
        subject.DragFrom = {0.078, 0.475};
        subject.DragTo = {0.52, 0.875};
        subject.Stock = {0.078, 0.216};
    }
    else if (subjectName == "sol")
    {
        subject.Command = {"/usr/games/sol", "--variation", "klondike"};
        subject.DragFrom = {0.07, 0.50};
        subject.DragTo = {0.5, 0.89};
        subject.Stock = {0.07, 0.24};
    }
    else
    {
        std::fprintf(stderr, "usage: ProcessBench --subject game|kpat|sol [--binary GAME] [--headless]\n");
        return 2;
    }
    // A home of its own (empty unless --home keeps one), so its own settings; no desktop session.
    subject.Environment.emplace_back("HOME", home.string());
    subject.Environment.emplace_back("XDG_RUNTIME_DIR", home.string());
    subject.Environment.emplace_back("XDG_CONFIG_HOME", (home / ".config").string());
    if (subject.RunAs && !CanRun(*subject.RunAs, subject.Command.front()))
    {
        std::fprintf(stderr, "ProcessBench: %s cannot run %s; it runs as root\n", subject.RunAs->Name.c_str(),
                     subject.Command.front().c_str());
        subject.RunAs.reset();
    }
    if (subject.RunAs)
    {
        // The program writes its stamp, its data and its settings as the account it runs as.
        for (const fs::path& mine : {work, work / "data", home})
        {
            OwnTree(mine, *subject.RunAs);
        }
    }
    const int code = headless ? RunHeadless(subject, stats) : RunWindow(subject, stats);
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return code;
}
