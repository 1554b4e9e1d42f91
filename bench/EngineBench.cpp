/*
 * Two benchmarks time Engine::Frame over the same scene: one passes a callback that draws into an
 * offscreen renderer, the other passes none, so the gap between them shows what drawing adds. Each
 * sets the data path and screen size and registers the scene before loading it, all outside the
 * timed loop. The engine is driven through static calls, so each run resets it before and after to
 * keep its scene from the next.
 */
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Platform;

namespace
{

constexpr int IMAGES = 150;
constexpr int TEXTS = 30;

// A table-like canvas: a background, 150 card-sized images in rows, 30 labels.
void BuildBenchScene(Scene&)
{
    GameObject* root = GameObject::Create("Root");
    root->Transform().Stretch();
    auto* background = root->AddComponent<Image>();
    background->SetSprite(Resources::LoadSprite("Sprites/Backgrounds/Green"));
    background->SetColor(Color::Hex(0x1E5A32));
    const char* suits[] = {"spade", "heart", "club", "diamond"};
    for (int i = 0; i < IMAGES; ++i)
    {
        GameObject* card = GameObject::Create("Card" + std::to_string(i), root);
        // Ten cards to a row, with i / 10 as whole-number division: card 23 is column 3, row 2, so
        // x = 20 + 312 = 332 and y = -200 - 200 = -400. The steps of 104 and 100 are smaller than
        // the 150 x 210 card, so neighbours overlap.
        card->Transform().Place({0, 1}, {0, 1}, {20.0f + static_cast<float>(i % 10) * 104, -200.0f - (i / 10) * 100.0f},
                                {150, 210});
        auto* image = card->AddComponent<Image>();
        // 4 and 13 share no factor, so the first 52 cards have different names and card 52 is
        // spade1 again; card 14 is club2.
        image->SetSprite(
            Resources::LoadSprite(std::string("Sprites/Cards/Classic/") + suits[i % 4] + std::to_string(i % 13 + 1)));
    }
    for (int i = 0; i < TEXTS; ++i)
    {
        GameObject* label = GameObject::Create("Label" + std::to_string(i), root);
        label->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 40.0f + static_cast<float>(i) * 50}, {1000, 50});
        auto* text = label->AddComponent<Text>();
        text->SetText("Score " + std::to_string(i * 37) + "  Moves " + std::to_string(i));
        text->SetFontSize(40);
    }
}

void BM_FrameWithOffscreenRender(benchmark::State& state)
{
    Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
    Engine::Reset();
    Engine::SetScreenSize(1080, 1920);
    SceneManager::RegisterScene("EngineBench", &BuildBenchScene);
    SceneManager::LoadScene("EngineBench");
    auto renderer = Renderer::CreateOffscreen(1080, 1920);
    // Holds the renderer by reference, so no frame may be run with it after the renderer is
    // released.
    auto draw = [&renderer] { renderer->RenderFrame(); };
    Engine::Frame(1.0f / 60.0f, draw); // textures and texts made once, as in a running game
    for (auto _ : state)
    {
        Engine::Frame(1.0f / 60.0f, draw);
    }
    renderer.reset();
    Engine::Reset();
}
BENCHMARK(BM_FrameWithOffscreenRender)->Unit(benchmark::kMillisecond);

void BM_FrameWithoutRender(benchmark::State& state)
{
    Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
    Engine::Reset();
    Engine::SetScreenSize(1080, 1920);
    SceneManager::RegisterScene("EngineBench", &BuildBenchScene);
    SceneManager::LoadScene("EngineBench");
    for (auto _ : state)
    {
        Engine::Frame(1.0f / 60.0f);
    }
    Engine::Reset();
}
// Shown in microseconds, the drawing benchmark in milliseconds: convert before comparing.
BENCHMARK(BM_FrameWithoutRender)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
