/*
 * Drives coroutines, named invokes and fixed steps through simulated frames and checks when each
 * of them runs. The helper component records the game time at which its routine resumes, so a test
 * can compare the records with the frames it has played. No real clock is involved: time moves
 * only as far as the frame lengths handed to the engine, so the order of frames, pauses and checks
 * is the whole timeline.
 */
#include "EngineTestSupport.h"

#include "platform/core/Routine.h"
#include "platform/core/Time.h"

using namespace Platform;

namespace
{
struct Timed : Component
{
    std::vector<float> Wakes;
    bool Done = false;
    Routine Wait(float seconds)
    {
        co_await WaitForSeconds{seconds};
        // Two records a frame apart: the first when the wait is over, the second after the extra
        // frame.
        Wakes.push_back(Time::GameTime());
        co_await NextFrame{};
        Wakes.push_back(Time::GameTime());
        Done = true;
    }
    void Run()
    {
        // Game time is not negative here, so -1 tells an invoked call from a routine's record.
        RegisterMethod("Run", [this] { Wakes.push_back(-1); });
    }
};
} // namespace

TEST_F(EngineTest, WaitForSecondsCountsGameTimeAndFreezesWhilePaused)
{
    auto* timed = GameObject::Create("T")->AddComponent<Timed>();
    timed->StartCoroutine(timed->Wait(0.5f));
    Frames(15, 0.02f); // 0.3 s
    Engine::SetPaused(true);
    Frames(100, 0.02f); // real time passes, game time does not
    EXPECT_TRUE(timed->Wakes.empty());
    Engine::SetPaused(false);
    // 0.3 s + 11 * 0.02 s = 0.52 s, just past the wait. The tolerance below allows for waking up
    // to one frame late.
    Frames(11, 0.02f);
    ASSERT_FALSE(timed->Wakes.empty());
    EXPECT_NEAR(timed->Wakes[0], 0.5f, 0.021f);
    Frames(2, 0.02f);
    EXPECT_TRUE(timed->Done);
}

TEST_F(EngineTest, RoutinesStopWithTheirObjectAndByHandle)
{
    auto* first = GameObject::Create("First")->AddComponent<Timed>();
    auto* second = GameObject::Create("Second")->AddComponent<Timed>();
    first->StartCoroutine(first->Wait(0.1f));
    RoutineHandle handle = second->StartCoroutine(second->Wait(0.1f));
    first->Owner()->SetActive(false);
    second->StopCoroutine(handle);
    // Switching the object back on must not revive the routine; 20 frames (0.33 s) would be ample
    // for its 0.1 s wait.
    first->Owner()->SetActive(true);
    Frames(20);
    EXPECT_TRUE(first->Wakes.empty());
    EXPECT_TRUE(second->Wakes.empty());
}

TEST_F(EngineTest, ZeroSecondWaitResumesOnTheNextFrame)
{
    auto* timed = GameObject::Create("T")->AddComponent<Timed>();
    timed->StartCoroutine(timed->Wait(0));
    EXPECT_TRUE(timed->Wakes.empty());
    Frames(1);
    // Only the first record: the second still waits for another frame.
    EXPECT_EQ(timed->Wakes.size(), 1u);
}

TEST_F(EngineTest, InvokeByNameRunsOnceCanBeCancelledAndReportsIsInvoking)
{
    auto* timed = GameObject::Create("T")->AddComponent<Timed>();
    timed->Run();
    timed->Invoke("Run", 0.42f);
    EXPECT_TRUE(timed->IsInvoking("Run"));
    Frames(24); // 0.4 s
    EXPECT_TRUE(timed->Wakes.empty());
    // 26 frames are 0.433 s, past the 0.42 s delay.
    Frames(2);
    EXPECT_EQ(timed->Wakes, std::vector<float>{-1});
    EXPECT_FALSE(timed->IsInvoking("Run"));

    timed->Invoke("Run", 0.1f);
    timed->CancelInvoke("Run");
    Frames(20);
    EXPECT_EQ(timed->Wakes.size(), 1u);
}

TEST_F(EngineTest, FixedUpdateRunsAtFiftyHertzOfGameTime)
{
    struct Counter : Component
    {
        int Steps = 0;
        void FixedUpdate() override { ++Steps; }
    };
    auto* counter = GameObject::Create("C")->AddComponent<Counter>();
    Frames(60); // one second
    // One step of slack, as sixty rounded frame lengths may fall just short of a step's boundary.
    EXPECT_NEAR(counter->Steps, 50, 1);
}

// The window's loop sleeps until the next wake. A component with fixed-rate steps of its own (the scene's second
// counter) has them at least once a second, and the wake goes once it shows it has none, or while the game is paused.
TEST_F(EngineTest, AFixedUpdateOfItsOwnWakesTheIdleLoopEverySecond)
{
    struct Counter : Component
    {
        void FixedUpdate() override {}
    };
    GameObject* object = GameObject::Create("C");
    object->AddComponent<Component>(); // plain: drops out after its first step
    Frames(2, Time::FixedDeltaTime());
    EXPECT_LT(Engine::SecondsUntilNextWake(), 0.0f);
    auto* counter = object->AddComponent<Counter>();
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::SecondsUntilNextWake(), 1.0f);
    Engine::SetPaused(true);
    // Read without a frame in between, so pausing has to cancel the wake at once.
    EXPECT_LT(Engine::SecondsUntilNextWake(), 0.0f);
    Engine::SetPaused(false);
    counter->SetEnabled(false);
    Frames(1, Time::FixedDeltaTime());
    EXPECT_LT(Engine::SecondsUntilNextWake(), 0.0f);
}
