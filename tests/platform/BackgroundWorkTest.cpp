#include "EngineTestSupport.h"

#include "platform/core/BackgroundWork.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using Platform::BackgroundWork;

namespace
{

using namespace std::chrono_literals;

class BackgroundWorkTest : public EngineTest
{
};

// What a job gives back runs in a frame, on the main thread, in the order the jobs were handed over; the work
// itself ran elsewhere.
TEST_F(BackgroundWorkTest, AnswersComeBackInFramesInTheOrderTheJobsWereGiven)
{
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> answers;
    std::atomic<int> offMain{0};
    for (const std::string name : {"first", "second", "third"})
    {
        BackgroundWork::Run(
            [&, name](const BackgroundWork::Context&) -> BackgroundWork::Completion
            {
                offMain += std::this_thread::get_id() != main ? 1 : 0;
                return [&, name]
                {
                    EXPECT_EQ(std::this_thread::get_id(), main);
                    answers.push_back(name);
                };
            });
    }
    ASSERT_TRUE(BackgroundWork::WaitIdle(10s));
    EXPECT_TRUE(answers.empty()) << "nothing comes back between frames";
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(offMain, 3);
    EXPECT_EQ(BackgroundWork::Pending(), 0);
}

// A job cancelled while it waits, while it runs, or after it finished but before its answer was taken gives
// nothing back; a running one sees its flag and stops.
TEST_F(BackgroundWorkTest, ACancelledJobGivesNothingBackWhereverItWas)
{
    std::atomic<bool> started{false};
    std::atomic<bool> sawCancel{false};
    int answered = 0;
    const auto answer = [&answered] { ++answered; };
    BackgroundWork::Job running = BackgroundWork::Run(
        [&](const BackgroundWork::Context& context) -> BackgroundWork::Completion
        {
            started = true;
            while (!context.IsCancelled())
            {
                std::this_thread::sleep_for(1ms);
            }
            sawCancel = context.CancelFlag().load();
            return answer;
        });
    BackgroundWork::Job queued = BackgroundWork::Run([&](const BackgroundWork::Context&) { return answer; });
    while (!started)
    {
        std::this_thread::sleep_for(1ms);
    }
    queued.Cancel();
    running.Cancel();
    ASSERT_TRUE(BackgroundWork::WaitIdle(10s));
    EXPECT_TRUE(sawCancel);

    BackgroundWork::Job finished = BackgroundWork::Run([&](const BackgroundWork::Context&) { return answer; });
    ASSERT_TRUE(BackgroundWork::WaitIdle(10s));
    finished.Cancel();
    Frames(2);
    EXPECT_EQ(answered, 0);
}

// Progress posted while a job runs arrives before its answer; a reset of the engine cancels what is still going
// and waits for it, so nothing of it comes back afterwards.
TEST_F(BackgroundWorkTest, ProgressComesFirstAndAResetLeavesNothingBehind)
{
    std::vector<int> seen;
    BackgroundWork::Run(
        [&seen](const BackgroundWork::Context& context) -> BackgroundWork::Completion
        {
            for (int step = 1; step <= 3; ++step)
            {
                context.Post([&seen, step] { seen.push_back(step); });
            }
            return [&seen] { seen.push_back(0); };
        });
    ASSERT_TRUE(BackgroundWork::WaitIdle(10s));
    Frames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));

    std::atomic<bool> started{false};
    BackgroundWork::Run(
        [&](const BackgroundWork::Context& context) -> BackgroundWork::Completion
        {
            started = true;
            while (!context.IsCancelled())
            {
                std::this_thread::sleep_for(1ms);
            }
            return [&seen] { seen.push_back(99); };
        });
    while (!started)
    {
        std::this_thread::sleep_for(1ms);
    }
    Platform::Engine::Reset();
    EXPECT_EQ(BackgroundWork::Pending(), 0) << "the reset waited for the running job";
    Frames(2);
    EXPECT_EQ(seen.back(), 0);
}

int ThreadsOfThisProcess()
{
    int threads = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        ++threads;
    }
    return threads;
}

// A game that is not searching runs on its main thread alone: the worker ends with its last job, and the next job
// starts one again.
TEST_F(BackgroundWorkTest, TheWorkerEndsWithItsLastJobAndComesBackForTheNext)
{
    ASSERT_TRUE(BackgroundWork::WaitIdle(5s));
    const int before = ThreadsOfThisProcess();
    std::vector<pid_t> workers; // the kernel's thread ids, which it does not hand out again soon
    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE(round);
        pid_t worker = 0;
        BackgroundWork::Run(
            [&worker](const BackgroundWork::Context&)
            {
                worker = gettid();
                return BackgroundWork::Completion();
            });
        ASSERT_TRUE(BackgroundWork::WaitIdle(5s));
        workers.push_back(worker);
        bool ended = false;
        for (int look = 0; look < 500 && !ended; ++look)
        {
            ended = ThreadsOfThisProcess() == before;
            if (!ended)
            {
                std::this_thread::sleep_for(10ms);
            }
        }
        EXPECT_TRUE(ended);
    }
    EXPECT_NE(workers[0], workers[1]);
}

} // namespace
