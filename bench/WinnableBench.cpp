// "Winnable deals only" and the winnable mark, as the game runs them: how long the search takes to prove a random
// deal winnable (and how many deals it tries), and how long one look at a freshly dealt table takes, per game.

#include "game/WinnableDealSearch.h"
#include "game/WinnableWatcher.h"
#include "platform/core/RandomGenerator.h"
#include "solver/GameSolver.h"
#include "solver/SolverDeals.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace
{

using Kerrowan::Controller::GameSolver;
using Kerrowan::Controller::SolverDeals;
using Kerrowan::Controller::WinnableDealSearch;
using Kerrowan::Model::SolverTable;
using Kerrowan::Model::Enum::SolverGame;

// Rules of a game as the new-game window sets them: cells, draw or suits; TriPeaks on the layout dealt first.
SolverTable Deal(SolverGame game, int rule, std::uint32_t number)
{
    if (game != SolverGame::Tripeaks)
    {
        return SolverDeals::Numbered(game, number, rule);
    }
    static const std::vector<Kerrowan::Model::SolverSlot> slots = []
    {
        const auto layouts = Kerrowan::Controller::TripeaksLayoutContainer::LoadFromFile(
            std::filesystem::path(SOLITAIRE_ASSETS_DIR) / "Tripeaks" / "TripeaksLayoutContainer.json");
        layouts->SetDefaultLayout();
        return SolverDeals::Slots(*layouts->CurrentLayout->Infos);
    }();
    return SolverDeals::Numbered(game, number, rule, slots);
}

std::vector<WinnableDealSearch::Candidate> Candidates(SolverGame game, int rule, Platform::RandomGenerator& random)
{
    std::vector<WinnableDealSearch::Candidate> candidates;
    for (int i = 0; i < WinnableDealSearch::MOST_DEALS; ++i)
    {
        const auto number = static_cast<std::uint32_t>(random.Range(1, 1'000'001));
        candidates.push_back({number, Deal(game, rule, number)});
    }
    return candidates;
}

// One search per iteration, each over other random deals (a fixed sequence of seeds).
void BM_WinnableDealSearch(benchmark::State& state)
{
    const auto game = static_cast<SolverGame>(state.range(0));
    const int rule = static_cast<int>(state.range(1));
    Platform::RandomGenerator random(2024);
    double tried = 0;
    double proven = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const auto candidates = Candidates(game, rule, random);
        state.ResumeTiming();
        int given = 0;
        const WinnableDealSearch::Found found =
            WinnableDealSearch::FindProven(candidates, nullptr, [&given](int count) { given = count; });
        tried += given + 1;
        proven += found.Proven ? 1 : 0;
    }
    state.counters["deals tried"] = benchmark::Counter(tried, benchmark::Counter::kAvgIterations);
    state.counters["proven"] = benchmark::Counter(proven, benchmark::Counter::kAvgIterations);
}

// One look at a freshly dealt table with the mark's budget.
void BM_WinnableLook(benchmark::State& state)
{
    const auto game = static_cast<SolverGame>(state.range(0));
    const int rule = static_cast<int>(state.range(1));
    const auto solver = GameSolver::For(game);
    Kerrowan::Model::SolveBudget budget;
    budget.MaxStates = Kerrowan::Controller::WinnableWatcher::CHECK_STATES;
    std::uint32_t number = 1;
    double solved = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const SolverTable table = Deal(game, rule, number++);
        state.ResumeTiming();
        const auto result = solver->Solve(table, budget);
        solved += result.Outcome == Kerrowan::Model::Enum::SolveOutcome::Solved ? 1 : 0;
    }
    state.counters["solved"] = benchmark::Counter(solved, benchmark::Counter::kAvgIterations);
}

void Games(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"game", "rule"});
    bench->Args({static_cast<int>(SolverGame::Freecell), 4});
    bench->Args({static_cast<int>(SolverGame::Freecell), 1});
    bench->Args({static_cast<int>(SolverGame::Klondike), 1});
    bench->Args({static_cast<int>(SolverGame::Klondike), 3});
    bench->Args({static_cast<int>(SolverGame::Spider), 1});
    bench->Args({static_cast<int>(SolverGame::Spider), 2});
    bench->Args({static_cast<int>(SolverGame::Spider), 4});
    bench->Args({static_cast<int>(SolverGame::Tripeaks), 0});
}

BENCHMARK(BM_WinnableDealSearch)->Apply(Games)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WinnableLook)->Apply(Games)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

BENCHMARK_MAIN();
