/*
 * Checks that the particles of a ParticleSystem are drawn as user-interface graphics, aged on
 * unscaled time and textured from the system's material. SetUp puts a motionless red emitter on a
 * black full-screen image, so the red value of a pixel in a saved screenshot tells whether a
 * particle covers it. The timing checks count frames against the particles' half-second life.
 */
#include "platform/EngineTestSupport.h"
#include "platform/TempFolder.h"

#include "platform/core/Application.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "presentation/UIParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using Kerrowan::Controller::UIParticleSystem;

namespace
{

// Particles that stay where they are born, at the screen's centre, red and 100 units wide for half a second.
class UIParticleSystemTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The tests load sprites from different data paths, so the cache is emptied before and
        // after each one.
        Resources::ClearCache();
        GameObject* root = GameObject::Create("Root");
        root->Transform().Stretch();
        root->AddComponent<Image>()->SetColor(Color::Black());
        GameObject* object = GameObject::Create("Stars", root);
        system = object->AddComponent<ParticleSystem>();
        ParticleSystem::Settings& settings = system->GetSettings();
        // With a rate of 0 particles come from Emit alone, which keeps the particle counts exact.
        settings.Rate = 0;
        settings.Speed = 0;
        settings.SpreadRadius = 0;
        settings.StartSize = 100;
        settings.EndSize = 100;
        settings.Lifetime = 0.5f;
        settings.StartColor = {1, 0, 0, 1};
        settings.EndTint = Color::White();
        graphic = object->AddComponent<UIParticleSystem>();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        Resources::ClearCache();
    }

    ParticleSystem* system = nullptr;
    UIParticleSystem* graphic = nullptr;
    TempFolder folder;
};

TEST_F(UIParticleSystemTest, EveryLiveParticleIsDrawnAsASquareOfItsSizeAndColour)
{
    auto renderer = Renderer::CreateOffscreen(1080, 1920);
    renderer->RenderFrame(); // none yet: the frame with one is still drawn anew
    system->Emit(1);
    renderer->RenderFrame();
    ASSERT_TRUE(renderer->SavePng(folder / "particles.png"));
    Application::SetDataPath(folder.Path());
    const auto shot = Resources::LoadSprite("particles");
    ASSERT_TRUE(shot);
    // Whatever its rotation, a square of side 100 covers 35 units around its centre and nothing 75 away.
    EXPECT_GT(shot->PixelAt(540 + 35, 960).r, 0.9f);
    // The square reaches 50 units at its sides and 50 times the root of 2, about 70.7, at its
    // corners, so 35 is inside and 75 outside at any angle.
    EXPECT_GT(shot->PixelAt(540, 960 - 35).r, 0.9f);
    EXPECT_LT(shot->PixelAt(540 + 75, 960).r, 0.1f);

    // Thirty-one frames are about 0.517 s, just past the lifetime of 0.5 s.
    Frames(31);
    EXPECT_EQ(system->ParticleCount(), 0);
    renderer->RenderFrame();
    ASSERT_TRUE(renderer->SavePng(folder / "after.png"));
    EXPECT_LT(Resources::LoadSprite("after")->PixelAt(540, 960).r, 0.1f) << "a dead particle is not drawn";
}

TEST_F(UIParticleSystemTest, ItDrivesTheSystemOnUnscaledTimeOnceSoAPausedGameStillSparkles)
{
    Engine::SetPaused(true);
    system->Emit(3);
    Frames(24); // 0.4 s of real time, none of game time
    // Advanced twice a frame, the particles would have aged 0.8 s by now and be gone; advanced
    // once, they have 0.1 s left. The eight frames that follow bring them to about 0.53 s.
    EXPECT_EQ(system->ParticleCount(), 3) << "the system's own clock does not run as well";
    Frames(8);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(UIParticleSystemTest, ItTakesThePictureFromTheRenderersMaterialAndGivesItsOwnBack)
{
    Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
    const auto star = Resources::LoadSprite("Sprites/UI/star");
    ASSERT_TRUE(star);
    GameObject* object = GameObject::Create("More");
    auto* other = object->AddComponent<ParticleSystem>();
    auto material = std::make_shared<Material>();
    material->SetTexture(Material::MAIN_TEXTURE, star);
    // The material must be on the system before the UIParticleSystem is added, because the texture
    // is checked right after AddComponent with no frame in between.
    other->SetRendererMaterial(material);
    auto* drawn = object->AddComponent<UIParticleSystem>();
    EXPECT_EQ(drawn->particleTexture, star);
    EXPECT_EQ(drawn->MainTexture(), star);
    EXPECT_EQ(other->GetSettings().Scaling, ParticleSystem::ScalingMode::Local);
    EXPECT_EQ(other->RendererMaterial(), drawn->GetMaterial());

    GameObject* lonely = GameObject::Create("Lonely");
    auto* alone = lonely->AddComponent<UIParticleSystem>();
    EXPECT_FALSE(alone->Enabled()) << "without a particle system it switches itself off";
}

} // namespace
