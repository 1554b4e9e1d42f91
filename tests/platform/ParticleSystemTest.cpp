#include "EngineTestSupport.h"

#include "platform/ui/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{

class ParticleSystemTest : public EngineTest
{
protected:
    ParticleSystem* Make(bool looping)
    {
        GameObject* object = GameObject::Create("Burst");
        auto* system = object->AddComponent<ParticleSystem>();
        ParticleSystem::Settings& settings = system->GetSettings();
        settings.Duration = 1;
        settings.Looping = looping;
        settings.Rate = 0;
        settings.Bursts = {{0, 10}, {0.5f, 5}};
        settings.Lifetime = 0.25f;
        settings.MaxParticles = 12;
        return system;
    }
};

TEST_F(ParticleSystemTest, BurstsComeAtTheirTimesUpToTheLimitAndAOneOffCycleStops)
{
    struct Case
    {
        bool Looping;
        int SecondCycle; // particles just after the second cycle's first burst
    };
    for (const Case c : {Case{false, 0}, Case{true, 10}})
    {
        SCOPED_TRACE(c.Looping ? "looping" : "one cycle");
        Engine::Reset();
        ParticleSystem* system = Make(c.Looping);
        system->Play();
        Frames(1);
        EXPECT_EQ(system->ParticleCount(), 10);
        Frames(20); // 0.35 s: the first burst has lived out its quarter second
        EXPECT_EQ(system->ParticleCount(), 0);
        Frames(10); // past 0.5 s
        EXPECT_EQ(system->ParticleCount(), 5);
        Frames(31); // past 1 s
        EXPECT_EQ(system->ParticleCount(), c.SecondCycle);
        EXPECT_EQ(system->IsPlaying(), c.Looping);
        system->Clear();
        system->Emit(20);
        EXPECT_EQ(system->ParticleCount(), 12) << "never more than MaxParticles";
    }
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAnewEachTimeTheObjectIsShownAndSimulatingTakesTheClockOver)
{
    ParticleSystem* system = Make(false);
    system->GetSettings().PlayOnAwake = true;
    system->Owner()->SetActive(false);
    system->Owner()->SetActive(true);
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 10);
    Frames(70);
    EXPECT_FALSE(system->IsPlaying());
    system->Owner()->SetActive(false);
    system->Owner()->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());

    system->Simulate(0.1f);
    EXPECT_EQ(system->ParticleCount(), 10);
    Frames(60); // a simulated system no longer runs on its own
    EXPECT_EQ(system->ParticleCount(), 10);
    system->Simulate(0.3f);
    EXPECT_EQ(system->ParticleCount(), 0);
}

// Live particles ask for frames, at the drifting rate while nothing else animates, and for none once they are gone.
TEST_F(ParticleSystemTest, LiveParticlesDriftUnlessSomethingElseAnimates)
{
    ParticleSystem* system = Make(false);
    system->Play();
    Frames(1);
    ASSERT_GT(system->ParticleCount(), 0);
    EXPECT_TRUE(Engine::IsAnimating());
    EXPECT_TRUE(Engine::OnlyDrifting());
    Engine::MarkAnimating(); // a flight, say, in the same frame
    EXPECT_FALSE(Engine::OnlyDrifting());
    Frames(2);
    EXPECT_TRUE(Engine::OnlyDrifting());
    Frames(60); // the cycle is over and its particles have lived out their time
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(Engine::IsAnimating());
    EXPECT_FALSE(Engine::OnlyDrifting());
}

} // namespace
