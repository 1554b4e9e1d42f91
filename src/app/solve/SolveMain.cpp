// solitaire-solve: numbered deals of one game, solved one per line.
//
//   solitaire-solve --game freecell|klondike|spider|tripeaks [--cells N] [--draw N] [--suits N] [--layout ID]
//                   --deals A-B [--threads N] [--budget-ms N] [--print-solution]

#include "solver/GameSolver.h"
#include "solver/SolverDeals.h"
#include "solver/SolverMoveText.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Kerrowan::Controller::GameSolver;
using Kerrowan::Controller::SolverDeals;
using Kerrowan::Controller::SolverMoveText;
using Kerrowan::Model::SolveBudget;
using Kerrowan::Model::SolveResult;
using Kerrowan::Model::SolverSlot;
using Kerrowan::Model::SolverTable;
using Kerrowan::Model::Enum::SolveOutcome;
using Kerrowan::Model::Enum::SolverGame;

// Enough for every FreeCell deal and most of the others; a search holds about 32 bytes per table it saw, so a
// thread needs some 320 MB at most.
constexpr std::uint64_t STATES_PER_DEAL = 10'000'000;
// This is 2147483647. ParseRange refuses anything above it, so its casts to 32 bits lose nothing.
constexpr std::uint32_t HIGHEST_DEAL = 0x7FFFFFFF;

// The command line parser writes straight into these fields, and an option left out keeps the
// default here. Of Cells, Draw and Suits, Rule picks the one that belongs to the chosen game.
struct Options
{
    std::string Game;
    int Cells = 4;
    int Draw = 1;
    int Suits = 4;
    int Layout = 0; // 0: the layout the game deals first
    std::string Deals;
    int Threads = 1;
    long long BudgetMs = 0;
    bool PrintSolution = false;
};

// Both ends are included, and ParseRange returns only ranges with First <= Last.
struct Range
{
    std::uint32_t First = 0;
    std::uint32_t Last = 0;
};

std::optional<Range> ParseRange(const std::string& text)
{
    const std::size_t dash = text.find('-');
    // Both sides need at least one character: "-5" has its dash at 0 and "5-" has nothing after
    // it, so both are refused.
    if (dash == std::string::npos || dash == 0 || dash + 1 == text.size())
    {
        return std::nullopt;
    }
    // stoul throws when it finds no digits or when the number is too large for its type; both
    // simply mean bad text here.
    try
    {
        std::size_t used = 0;
        const unsigned long first = std::stoul(text.substr(0, dash), &used);
        // stoul stops at the first character it cannot use, so the count has to reach the dash. In
        // "5x-9" it uses 1 character while the dash is at 2, which is refused.
        if (used != dash)
        {
            return std::nullopt;
        }
        const unsigned long last = std::stoul(text.substr(dash + 1), &used);
        // For "1-2-3" the second part is "2-3", of which only 1 of 3 characters is used. For
        // "1--5" stoul wraps the negative number to a huge one, which fails the upper limit.
        if (used != text.size() - dash - 1 || first > last || last > HIGHEST_DEAL)
        {
            return std::nullopt;
        }
        return Range{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)};
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

// The shipped layouts live with the game's assets: SOLITAIRE_ASSETS, else assets/ beside this program.
std::filesystem::path AssetsFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* assets = std::getenv("SOLITAIRE_ASSETS"); assets != nullptr && *assets != '\0')
    {
        return assets;
    }
    std::error_code error;
    // On Linux this link points to the running program. Where it cannot be read, the folder is
    // "assets" relative to the working directory.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("assets") : self.parent_path() / "assets";
}

// On failure the reason goes to stderr and the result is empty, which main turns into exit code 2.
std::optional<std::vector<SolverSlot>> LayoutSlots(int layoutId)
{
    const std::filesystem::path file = AssetsFolder() / "Tripeaks" / "TripeaksLayoutContainer.json";
    const auto container = Kerrowan::Controller::TripeaksLayoutContainer::LoadFromFile(file);
    if (layoutId == 0)
    {
        container->SetDefaultLayout();
    }
    else if (!container->SetCurrentLayout(layoutId))
    {
        std::cerr << "solitaire-solve: no TriPeaks layout " << layoutId << " in " << file.string() << "\n";
        return std::nullopt;
    }
    const auto* layout = container->CurrentLayout;
    if (layout == nullptr || !layout->Infos)
    {
        std::cerr << "solitaire-solve: no TriPeaks layouts in " << file.string() << "\n";
        return std::nullopt;
    }
    return SolverDeals::Slots(*layout->Infos);
}

// The table travels with its result because Print needs both to describe a move.
struct Deal
{
    std::uint32_t Number = 0;
    SolverTable Table;
    SolveResult Result;
};

// The rule the game's options give: free cells, draw or suits.
int Rule(SolverGame game, const Options& options)
{
    switch (game)
    {
    case SolverGame::Freecell:
        return options.Cells;
    case SolverGame::Klondike:
        return options.Draw;
    case SolverGame::Spider:
        return options.Suits;
    case SolverGame::Tripeaks:
        // TriPeaks has no numeric rule; its layout reaches the deal through the slots instead.
        break;
    }
    return 0;
}

// Results go to stdout and problems to stderr, so redirected results are not mixed with messages.
// Moves are numbered from 1.
void Print(const Deal& deal, bool printSolution)
{
    switch (deal.Result.Outcome)
    {
    case SolveOutcome::Solved:
        std::printf("deal %u: solved, %zu moves\n", deal.Number, deal.Result.Moves.size());
        break;
    case SolveOutcome::Impossible:
        std::printf("deal %u: impossible\n", deal.Number);
        break;
    case SolveOutcome::Unknown:
        std::printf("deal %u: unknown\n", deal.Number);
        break;
    }
    if (!deal.Result.Problem.empty())
    {
        std::fprintf(stderr, "solitaire-solve: deal %u: %s\n", deal.Number, deal.Result.Problem.c_str());
    }
    if (printSolution)
    {
        for (std::size_t i = 0; i < deal.Result.Moves.size(); ++i)
        {
            std::printf("  %zu. %s\n", i + 1, SolverMoveText::Describe(deal.Table, deal.Result.Moves[i]).c_str());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    CLI::App app{"Solves numbered deals of one solitaire game and prints one line per deal."};
    app.add_option("--game", options.Game, "freecell, klondike, spider or tripeaks")
        ->required()
        ->check(CLI::IsMember({"freecell", "klondike", "spider", "tripeaks"}));
    app.add_option("--cells", options.Cells, "FreeCell: free cells (1, 2 or 4; default 4)")
        ->check(CLI::IsMember({1, 2, 4}));
    app.add_option("--draw", options.Draw, "Klondike: cards turned per stock tap (1 or 3; default 1)")
        ->check(CLI::IsMember({1, 3}));
    app.add_option("--suits", options.Suits, "Spider: suits (1, 2 or 4; default 4)")->check(CLI::IsMember({1, 2, 4}));
    // The check refuses 0, so a Layout of 0 can only mean that the option was left out.
    app.add_option("--layout", options.Layout, "TriPeaks: layout id (default: the layout dealt first)")
        ->check(CLI::PositiveNumber);
    app.add_option("--deals", options.Deals, "deal numbers A-B, both included")->required();
    app.add_option("--threads", options.Threads, "deals solved at once (default 1)")->check(CLI::Range(1, 256));
    app.add_option("--budget-ms", options.BudgetMs, "time allowed per deal in ms; 0, the default, for no limit")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--print-solution", options.PrintSolution, "print each solution's moves");
    // This macro returns from main with the parser's own exit code after a bad option or a help
    // request.
    CLI11_PARSE(app, argc, argv);

    const std::optional<Range> range = ParseRange(options.Deals);
    if (!range)
    {
        std::cerr << "solitaire-solve: --deals takes A-B with 0 <= A <= B <= " << HIGHEST_DEAL << ", not \""
                  << options.Deals << "\"\n";
        return 2;
    }
    const std::map<std::string, SolverGame> games = {{"freecell", SolverGame::Freecell},
                                                     {"klondike", SolverGame::Klondike},
                                                     {"spider", SolverGame::Spider},
                                                     {"tripeaks", SolverGame::Tripeaks}};
    // The lookup cannot fail, because the check on --game admits just these four names.
    const SolverGame game = games.at(options.Game);
    std::vector<SolverSlot> slots;
    // The layout is read once, before any thread starts, and the solving threads then only read
    // the slots.
    if (game == SolverGame::Tripeaks)
    {
        std::optional<std::vector<SolverSlot>> layout = LayoutSlots(options.Layout);
        if (!layout)
        {
            return 2;
        }
        slots = std::move(*layout);
    }

    const int rule = Rule(game, options);
    SolveBudget budget;
    // The state limit holds even when the time limit is off, so a deal may end as unknown with
    // --budget-ms 0.
    budget.MaxStates = STATES_PER_DEAL;
    budget.MaxTime = std::chrono::milliseconds(options.BudgetMs);
    // Both ends count: 5-9 gives 9 - 5 + 1 = 5. The result is at least 1, so the ring below has a
    // slot and the modulo never divides by zero.
    const std::uint64_t count = std::uint64_t{range->Last} - range->First + 1;
    const auto started = std::chrono::steady_clock::now();

    std::uint64_t solved = 0;
    std::uint64_t impossible = 0;
    std::uint64_t unknown = 0;
    // Only the main thread calls this, in both branches below, so the three totals need no lock.
    const auto print = [&](const Deal& deal)
    {
        Print(deal, options.PrintSolution);
        solved += deal.Result.Outcome == SolveOutcome::Solved ? 1 : 0;
        impossible += deal.Result.Outcome == SolveOutcome::Impossible ? 1 : 0;
        unknown += deal.Result.Outcome == SolveOutcome::Unknown ? 1 : 0;
    };
    // Several workers run this at once. It reads the shared settings without changing them, and
    // each worker passes in its own solver. In the range 100-200, index 3 is deal 103.
    const auto solve = [&](const GameSolver& solver, std::uint64_t index)
    {
        Deal deal;
        deal.Number = static_cast<std::uint32_t>(range->First + index);
        deal.Table = SolverDeals::Numbered(game, deal.Number, rule, slots);
        deal.Result = solver.Solve(deal.Table, budget);
        return deal;
    };

    if (options.Threads == 1)
    {
        const auto solver = GameSolver::For(game);
        for (std::uint64_t i = 0; i < count; ++i)
        {
            print(solve(*solver, i));
        }
    }
    else
    {
        // Workers take the next deal; the lines come out in deal order as soon as each is known. Deals wait in a
        // ring until their line is printed, so a long range needs no memory per deal; a worker whose slot still
        // holds an unprinted deal waits.
        const std::uint64_t ring = std::min<std::uint64_t>(count, static_cast<std::uint64_t>(options.Threads) * 64);
        // With 4 threads and 1000 deals the ring has 256 slots. Index 300 uses slot 44 and has to
        // wait until 45 deals are printed, when 300 < 45 + 256 holds and index 44 has left the
        // slot.
        std::vector<Deal> deals(static_cast<std::size_t>(ring));
        std::vector<char> done(deals.size(), 0);
        // The atomic increment hands each index to exactly one worker.
        std::atomic<std::uint64_t> next{0};
        std::mutex mutex;
        std::condition_variable finished;
        // Changed only by the main thread, under the mutex, because workers read it. The main
        // thread may therefore read it without the lock.
        std::uint64_t printed = 0;
        const auto worker = [&]()
        {
            const auto solver = GameSolver::For(game);
            for (std::uint64_t i = next++; i < count; i = next++)
            {
                {
                    std::unique_lock lock(mutex);
                    // Waiting comes before solving, so the slot is free when the result is stored.
                    // The deal due to be printed next always passes this test, so the ring cannot
                    // lock up.
                    finished.wait(lock, [&] { return i < printed + deals.size(); });
                }
                // Solved without holding the mutex; otherwise the workers would run one at a time.
                Deal deal = solve(*solver, i);
                {
                    std::lock_guard lock(mutex);
                    deals[static_cast<std::size_t>(i % deals.size())] = std::move(deal);
                    done[static_cast<std::size_t>(i % deals.size())] = 1;
                }
                // The main thread and waiting workers share this condition variable. Waking just
                // one could pick a worker that still has to wait and leave the main thread asleep.
                finished.notify_all();
            }
        };
        std::vector<std::thread> threads;
        for (int t = 0; t < options.Threads; ++t)
        {
            threads.emplace_back(worker);
        }
        while (printed < count)
        {
            const std::size_t slot = static_cast<std::size_t>(printed % deals.size());
            Deal deal;
            {
                std::unique_lock lock(mutex);
                finished.wait(lock, [&] { return done[slot] != 0; });
                // The deal is moved out and its mark cleared under the lock, so the slot's next
                // deal is not mistaken for ready. Printing then happens unlocked, and slow output
                // does not hold up the workers.
                deal = std::move(deals[slot]);
                done[slot] = 0;
            }
            print(deal);
            {
                std::lock_guard lock(mutex);
                // Counted only after the slot is emptied, since this step lets a worker store the
                // deal one full ring later in it.
                ++printed;
            }
            finished.notify_all();
        }
        // Joining is required before the thread objects are destroyed, and the workers use local
        // variables of this block by reference.
        for (std::thread& thread : threads)
        {
            thread.join();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The casts match %llu, since the 64-bit type may be a different integer type on some
    // platforms.
    std::printf("solved %llu, impossible %llu, unknown %llu of %llu in %.2f s\n",
                static_cast<unsigned long long>(solved), static_cast<unsigned long long>(impossible),
                static_cast<unsigned long long>(unknown), static_cast<unsigned long long>(count), seconds);
    // Impossible and unknown deals also end with 0, so a calling script has to read the printed
    // lines.
    return 0;
}
