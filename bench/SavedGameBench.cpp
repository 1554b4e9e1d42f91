// The saved game of a long game, as the game keeps it: a 500-move Klondike and Spider game played on the real
// scenes; its save against a plain write of the same bytes into the same store (and into a file); the Continue that
// puts it back; the start to the Continue window against a start of the same folder with nothing saved; the peak
// memory of a process that starts and continues it. One "figure value unit [budget]" line each, for scripts/bench.
//
//   SavedGameBench [--repeats N]      SOLITAIRE_BENCH_KEEP=1 keeps the played folders

#include "app/AppRunner.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "platform/core/GameObject.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "table/CardLogic.h"
#include "table/IGameController.h"
#include "undo/SavedGameSerializer.h"
#include "undo/UndoPerformer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

struct Variant
{
    const char* Scene;
    const char* Key;
    const char* Figure;
};

constexpr Variant VARIANTS[] = {{"Klondike", "KlondikeLastGame", "klondike"}, {"Spider", "SpiderLastGame", "spider"}};
constexpr int MOVES = 500;
constexpr int MAX_FRAMES_TO_SHOW = 600;

int repeats = 9;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Timed(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i)
    {
        const Clock::time_point start = Clock::now();
        work();
        times.push_back(Since(start));
    }
    return Median(times);
}

void Figure(const std::string& name, double value, const char* unit, const char* budget = "")
{
    std::printf("%s %.3g %s%s%s\n", name.c_str(), value, unit, *budget != 0 ? " " : "", budget);
    std::fflush(stdout);
}

AppOptions Options(const std::filesystem::path& folder, const char* scene)
{
    AppOptions options;
    options.Scene = scene;
    options.Headless = true;
    options.DataDir = folder;
    options.AssetsDir = SOLITAIRE_ASSETS_DIR;
    options.Seed = 7;
    return options;
}

// The commands, one per line; false at the first that cannot run (a move the table refused, which is fine here).
bool Run(AppRunner& runner, const std::string& commands)
{
    std::istringstream lines(commands);
    return ScriptRunner(runner).Run(lines, "bench") == 0;
}

Kerrowan::Controller::UndoPerformer* Undo()
{
    Kerrowan::Controller::CardLogic* logic = StateDump::FindCardLogic();
    return logic != nullptr ? dynamic_cast<Kerrowan::Controller::UndoPerformer*>(logic->UndoPerformerComponent.Get())
                            : nullptr;
}

bool Shown(const char* layer)
{
    const Platform::GameObject* object = Platform::GameObject::Find(layer);
    return object != nullptr && object->ActiveInHierarchy();
}

// Frames until `done`; false when it never came.
bool FramesUntil(AppRunner& runner, const std::function<bool()>& done)
{
    for (int frame = 0; frame < MAX_FRAMES_TO_SHOW && !done(); ++frame)
    {
        runner.Driver()->Frames(1);
    }
    return done();
}

void StoreFirstPlay(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    Platform::PlayerPrefs::Open(folder / "prefs.db");
    Platform::PlayerPrefs::SetInt("FirstPlay", 1);
    Platform::PlayerPrefs::Close();
}

// Random legal moves, the listed ones by drag and the stock, until the history holds `moves` snapshots; the count.
std::size_t PlayMoves(AppRunner& runner, std::size_t moves, bool klondike)
{
    std::mt19937 random(20261224);
    for (std::size_t tries = 0; tries < moves * 8; ++tries)
    {
        const nlohmann::json state = StateDump::Capture();
        const std::size_t states = state["undo"]["states"].get<std::size_t>();
        if (states >= moves)
        {
            return states;
        }
        const nlohmann::json& hints = state["hints"];
        // Klondike's stock turns for ever; Spider's deals five times, so it waits for a table without moves.
        if (!hints.empty() && (!klondike || random() % 5 != 0))
        {
            const auto& hint = hints[random() % hints.size()];
            Run(runner, "drag " + hint[0].get<std::string>() + " " + std::to_string(hint[1].get<int>()) + " " +
                            hint[2].get<std::string>() + "\nwait 0.4");
        }
        else
        {
            Run(runner, "tapcard Stock -1\nwait 0.3");
        }
    }
    return StateDump::Capture()["undo"]["states"].get<std::size_t>();
}

// A start that continues the saved game: the start to the Continue window and the Continue to the restored table.
struct ContinuedStart
{
    double StartMs = 0;
    double ContinueMs = 0;
    double PeakBeforeQuitMb = 0; // of the process, up to the restored table: before the save the quit makes
    bool Offered = false;
    bool Restored = false;
};

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

ContinuedStart StartAndContinue(const std::filesystem::path& folder, const char* scene)
{
    ContinuedStart result;
    AppRunner runner(Options(folder, scene));
    const Clock::time_point start = Clock::now();
    if (runner.Start() != 0)
    {
        return result;
    }
    runner.Driver()->Frames(1);
    result.Offered = FramesUntil(runner, [] { return Shown("ContinueLayer"); });
    result.StartMs = Since(start);
    if (!result.Offered)
    {
        result.PeakBeforeQuitMb = PeakMegabytes();
        runner.Stop();
        return result;
    }
    const auto restored = []
    {
        Kerrowan::Controller::UndoPerformer* undo = Undo();
        return !Shown("ContinueLayer") && undo != nullptr && undo->StatesData().States.size() >= MOVES / 2;
    };
    const Clock::time_point tap = Clock::now();
    Run(runner, "tap ContinueYesBtn");
    for (int frame = 0; frame < MAX_FRAMES_TO_SHOW && !restored(); ++frame)
    {
        runner.Driver()->Frames(1);
    }
    result.ContinueMs = Since(tap);
    result.Restored = restored();
    result.PeakBeforeQuitMb = PeakMegabytes();
    runner.Stop();
    return result;
}

// A start of the folder with nothing saved: to its first frame, which deals.
void CopyWithoutSave(const std::filesystem::path& saved, const std::filesystem::path& folder, const char* key)
{
    std::filesystem::remove_all(folder);
    std::filesystem::copy(saved, folder, std::filesystem::copy_options::recursive);
    Platform::PlayerPrefs::Open(folder / "prefs.db");
    Platform::PlayerPrefs::DeleteKey(key);
    Platform::PlayerPrefs::Close();
}

double StartWithoutSave(const std::filesystem::path& saved, const std::filesystem::path& folder, const char* scene,
                        const char* key)
{
    CopyWithoutSave(saved, folder, key);
    AppRunner runner(Options(folder, scene));
    const Clock::time_point start = Clock::now();
    if (runner.Start() != 0)
    {
        return 0;
    }
    runner.Driver()->Frames(1);
    const double elapsed = Since(start);
    runner.Stop();
    return elapsed;
}

// The peak resident memory of a process of its own that starts on the folder and continues the game, if there is one:
// up to the restored table, and with the save its quit makes.
struct Peaks
{
    double Continued = 0;
    double Quit = 0;
};

Peaks PeakOfAContinue(const char* self, const std::filesystem::path& folder, const char* scene)
{
    const std::string command = std::string(self) + " --continue-once '" + folder.string() + "' " + scene;
    Peaks peaks;
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr)
    {
        return peaks;
    }
    if (std::fscanf(child, "peak-mb %lf %lf", &peaks.Continued, &peaks.Quit) != 2)
    {
        peaks = {};
    }
    pclose(child);
    return peaks;
}

int ContinueOnce(const std::filesystem::path& folder, const char* scene)
{
    const ContinuedStart run = StartAndContinue(folder, scene);
    std::printf("peak-mb %.1f %.1f\n", run.PeakBeforeQuitMb, PeakMegabytes());
    return run.Restored ? 0 : 1;
}

void Measure(const char* self, const Variant& variant, const std::filesystem::path& work)
{
    const std::string name = variant.Figure;
    const std::filesystem::path saved = work / (name + "-saved");
    StoreFirstPlay(saved);
    std::string text;
    {
        AppRunner runner(Options(saved, variant.Scene));
        if (runner.Start() != 0)
        {
            std::fprintf(stderr, "%s: the game did not start\n", variant.Scene);
            return;
        }
        Run(runner, "frames 2\nwait 1");
        const std::size_t snapshots = PlayMoves(runner, MOVES, name == "klondike");
        Figure(name + "-snapshots", static_cast<double>(snapshots), "");
        Run(runner, "pause\nresume"); // the save a phone's pause makes, with the table's temporary snapshot
        text = Platform::PlayerPrefs::GetString(variant.Key);
        Figure(name + "-saved-kb", static_cast<double>(text.size()) / 1024.0, "KB");

        Kerrowan::Controller::UndoPerformer* undo = Undo();
        const Kerrowan::Controller::IGameController* game = StateDump::FindCardLogic()->GameManagerComponent.Get();
        // Turn about, so a checkpoint of the store's log or the machine's load falls on both alike. The two texts
        // differ in length (the pause's has the temporary snapshot, the save's has not), so each write replaces the
        // other whole, as the save of a move replaces the last; the very same bytes again would leave SQLite's
        // unchanged pages unwritten and measure nothing.
        std::vector<double> saves;
        std::vector<double> plains;
        std::vector<double> plainCpu;
        for (int i = 0; i < repeats; ++i)
        {
            Clock::time_point start = Clock::now();
            undo->SaveGame(game->TimeCount(), game->StepCount(), game->ScoreCount());
            saves.push_back(Since(start));
            start = Clock::now();
            const double cpuBefore = ThreadCpuMs();
            Platform::PlayerPrefs::SetString(variant.Key, text);
            plains.push_back(Since(start));
            plainCpu.push_back(ThreadCpuMs() - cpuBefore);
        }
        const double save = Median(saves);
        const double plain = Median(plains);
        const double file = Timed([&] { Platform::AtomicFile::Write(work / "plain.json", text); });
        const double write =
            Timed([&] { text = Kerrowan::Controller::SavedGameSerializer::Serialize(undo->StatesData()); });
        const double read = Timed([&] { Kerrowan::Controller::SavedGameSerializer::Deserialize(text); });
        Figure(name + "-save-ms", save, "ms");
        Figure(name + "-plain-store-write-ms", plain, "ms");
        Figure(name + "-plain-store-write-cpu-ms", Median(plainCpu), "ms", "(of it, on the processor)");
        Figure(name + "-plain-file-write-ms", file, "ms");
        Figure(name + "-save-over-plain-write", save / plain, "x", "(budget <= 3)");
        Figure(name + "-save-over-plain-file-write", save / file, "x", "(the same bytes written whole to a file)");
        Figure(name + "-text-write-ms", write, "ms");
        Figure(name + "-text-read-ms", read, "ms");
        runner.Stop();
    }

    StartAndContinue(saved, variant.Scene); // the caches the first start fills, as after an earlier start
    std::vector<double> withSave;
    std::vector<double> without;
    std::vector<double> continues;
    for (int round = 0; round < repeats; ++round)
    {
        const ContinuedStart run = StartAndContinue(saved, variant.Scene);
        if (!run.Restored)
        {
            std::fprintf(stderr, "%s: the saved game was %s\n", variant.Scene,
                         run.Offered ? "not restored" : "not offered");
            return;
        }
        withSave.push_back(run.StartMs);
        continues.push_back(run.ContinueMs);
        without.push_back(StartWithoutSave(saved, work / (name + "-fresh"), variant.Scene, variant.Key));
    }
    Figure(name + "-start-without-save-ms", Median(without), "ms");
    Figure(name + "-start-to-continue-window-ms", Median(withSave), "ms");
    Figure(name + "-continue-window-over-plain-start-ms", Median(withSave) - Median(without), "ms", "(budget < 100)");
    Figure(name + "-continue-ms", Median(continues), "ms",
           "(budget < 60; from the tap to the restored table, the window's close run at once)");
    const Peaks continued = PeakOfAContinue(self, saved, variant.Scene);
    CopyWithoutSave(saved, work / (name + "-fresh"), variant.Key);
    const Peaks fresh = PeakOfAContinue(self, work / (name + "-fresh"), variant.Scene);
    Figure(name + "-start-without-save-peak-mb", fresh.Continued, "MB");
    Figure(name + "-continue-peak-mb", continued.Continued, "MB", "(budget < 60)");
    Figure(name + "-continue-and-quit-save-peak-mb", continued.Quit, "MB");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--continue-once") == 0)
    {
        return ContinueOnce(argv[2], argv[3]);
    }
    if (argc == 3 && std::strcmp(argv[1], "--repeats") == 0)
    {
        repeats = std::max(1, std::atoi(argv[2]));
    }
    std::string folder = (std::filesystem::temp_directory_path() / "saved-game-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
    {
        std::perror("SavedGameBench: a work folder");
        return 1;
    }
    for (const Variant& variant : VARIANTS)
    {
        Measure(argv[0], variant, folder);
    }
    // SOLITAIRE_BENCH_KEEP: the played folders stay, to continue them by hand or under a memory profiler.
    if (std::getenv("SOLITAIRE_BENCH_KEEP") != nullptr)
    {
        std::fprintf(stderr, "SavedGameBench: the folders are kept in %s\n", folder.c_str());
    }
    else
    {
        std::filesystem::remove_all(folder);
    }
    return 0;
}
