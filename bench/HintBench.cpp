#include "../tests/hints/KlondikeHintTable.h"

#include "platform/core/Random.h"

#include <benchmark/benchmark.h>

namespace
{

// One list generation on a dealt table with a part of the stock already turned over.
void BM_KlondikeHintsOnAMidGameTable(benchmark::State& state)
{
    Platform::Random::InitState(7);
    HintTestSupport::KlondikeHintTable<> table;
    table.Logic->Shuffle(false);
    for (int i = 0; i < 10; ++i)
    {
        table.Logic->OnClickPack();
    }
    for (auto _ : state)
    {
        table.Hints->UpdateAvailableForDragCards(false);
        benchmark::DoNotOptimize(table.Hints->Hints.data());
    }
    state.counters["hints"] = static_cast<double>(table.Hints->Hints.size());
}
BENCHMARK(BM_KlondikeHintsOnAMidGameTable)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
