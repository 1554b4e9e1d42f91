// The CPU of one frame of the real Klondike table at 540 x 960, drawn as the software window draws it (only the
// rectangles that changed): a frame at rest, a frame of a drag, a frame of the clock's tick.
#include "app/AppRunner.h"
#include "app/StateDump.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The game on a data folder of its own, past its first play, with a renderer that draws every frame.
class Table
{
public:
    Table()
    {
        _data = std::filesystem::temp_directory_path() / "solitaire-frame-bench";
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        Platform::PlayerPrefs::Open(_data / "prefs.db");
        Platform::PlayerPrefs::SetInt("FirstPlay", 1);
        Platform::PlayerPrefs::Close();
        AppOptions options;
        options.Scene = "Klondike";
        options.Headless = true;
        options.DataDir = _data;
        options.AssetsDir = SOLITAIRE_ASSETS_DIR;
        options.Seed = 1;
        options.Width = WIDTH;
        options.Height = HEIGHT;
        _runner = std::make_unique<AppRunner>(options);
        _runner->Start();
        _renderer = Platform::Renderer::CreateOffscreen(WIDTH, HEIGHT);
        _renderer->SetPartialRedraw(true);
        Driver().DrawEveryFrame([this] { _renderer->RenderFrame(); });
        Driver().Wait(1); // dealt and drawn once
    }
    ~Table()
    {
        Driver().DrawEveryFrame({});
        _runner->Stop();
        std::filesystem::remove_all(_data);
    }

    Platform::HeadlessDriver& Driver() { return *_runner->Driver(); }

    // The pixels redrawn per frame since `Mark`.
    void Mark() { _mark = _renderer->Count(); }
    void Report(benchmark::State& state) const
    {
        const auto& now = _renderer->Count();
        const double frames = static_cast<double>(state.iterations());
        state.counters["pixels/frame"] = static_cast<double>(now.PixelsDrawn - _mark.PixelsDrawn) / frames;
        state.counters["textures/frame"] = static_cast<double>(now.TexturesMade - _mark.TexturesMade) / frames;
        state.counters["settled layers"] = static_cast<double>(now.SettledLayersMade - _mark.SettledLayersMade);
        state.counters["graphics/frame"] = static_cast<double>(now.DrawingsMade - _mark.DrawingsMade) / frames;
        state.counters["drawn anew/frame"] = static_cast<double>((now.DrawingsMade - _mark.DrawingsMade) -
                                                                 (now.DrawingsRepeated - _mark.DrawingsRepeated)) /
                                             frames;
    }

    // The world centre of the top card of a pile.
    static Platform::Vector2 TopCard(const std::string& pile)
    {
        auto* logic = StateDump::FindCardLogic();
        for (auto* deck : logic->AllDeckArray)
        {
            if (StateDump::PileName(*logic, *deck) == pile && deck->GetTopCard() != nullptr)
            {
                return Platform::HeadlessDriver::CenterOf(*deck->GetTopCard()->Owner());
            }
        }
        return {};
    }

private:
    std::filesystem::path _data;
    std::unique_ptr<AppRunner> _runner;
    std::unique_ptr<Platform::Renderer> _renderer;
    Platform::Renderer::Counters _mark;
};

void BM_FrameAtRest(benchmark::State& state)
{
    Table table;
    table.Mark();
    for (auto _ : state)
    {
        table.Driver().Frames(1);
    }
    table.Report(state);
}
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMicrosecond);

// A card held and moved a few pixels a frame, as a finger moves it.
void BM_FrameOfADrag(benchmark::State& state)
{
    Table table;
    const Platform::Vector2 from = Table::TopCard("Column 0");
    table.Driver().PointerDown(from);
    table.Driver().PointerMove(from + Platform::Vector2{0, -30});
    int step = 0;
    table.Mark();
    for (auto _ : state)
    {
        const float offset = static_cast<float>(step++ % 40);
        Platform::Input::QueuePointer(
            Platform::PointerAction::Move,
            Platform::Canvas::WorldToScreen(from + Platform::Vector2{offset * 8, -40 - offset * 12}), 0);
        table.Driver().Frames(1);
    }
    table.Report(state);
    table.Driver().PointerUp(from);
}
BENCHMARK(BM_FrameOfADrag)->Unit(benchmark::kMicrosecond);

// The clock's label changes, nothing else does: each tick shows a time it has not shown before, as the real clock
// does, so its text is set and drawn anew every frame.
void BM_FrameOfAClockTick(benchmark::State& state)
{
    Table table;
    Platform::GameObject* label = Platform::GameObject::Find("Time/Value");
    auto* text = label != nullptr ? label->GetComponent<Platform::Text>() : nullptr;
    if (text == nullptr)
    {
        state.SkipWithError("no clock label");
        return;
    }
    int second = 0;
    table.Mark();
    for (auto _ : state)
    {
        ++second;
        const int seconds = second % 60;
        text->SetText(std::to_string(second / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds));
        table.Driver().Frames(1);
    }
    table.Report(state);
}
BENCHMARK(BM_FrameOfAClockTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
