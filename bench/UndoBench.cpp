#include "app/StateDump.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/SceneRegistry.h"
#include "table/CardLogic.h"
#include "undo/UndoData.h"
#include "undo/UndoPerformer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{

// One undo on the real Klondike scene with a history of 100 moves: the table is cleared and rebuilt
// from the newest snapshot. The move that the undo takes back is made again outside the timing.
void BM_KlondikeUndo(benchmark::State& state)
{
    const auto data = std::filesystem::temp_directory_path() / "solitaire-undo-bench";
    std::filesystem::remove_all(data);
    Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
    Platform::PlayerPrefs::Open(data / "prefs.db");
    Platform::PlayerPrefs::SetInt("FirstPlay", 1);
    Platform::Random::InitState(3);
    Platform::Engine::SetScreenSize(540, 960);
    Kerrowan::RegisterAllScenes();
    Platform::SceneManager::LoadScene("Klondike");
    Platform::Engine::Frame(1.0f / 60);
    auto* logic = StateDump::FindCardLogic();
    auto* undo = dynamic_cast<Kerrowan::Controller::UndoPerformer*>(logic->UndoPerformerComponent.Get());
    undo->IsCountable = false;
    for (int move = 0; move < 100; ++move)
    {
        logic->OnClickPack();
    }
    for (auto _ : state)
    {
        undo->Undo(false);
        state.PauseTiming();
        logic->OnClickPack();
        state.ResumeTiming();
    }
    state.counters["states"] = static_cast<double>(undo->StatesData().States.size());
    Platform::Engine::Reset();
    Platform::PlayerPrefs::Close();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_KlondikeUndo)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
