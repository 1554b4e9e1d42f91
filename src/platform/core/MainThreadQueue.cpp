/*
 * Holds a mutex-guarded list of tasks that Post fills from any thread and Drain empties on the
 * main thread, running the tasks themselves outside the lock.
 */
#include "platform/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace Platform
{

namespace
{

struct QueueState
{
    std::mutex Lock;
    std::vector<std::function<void()>> Tasks;
    std::function<void()> Wake;
};

QueueState& State()
{
    static QueueState state;
    return state;
}

} // namespace

void MainThreadQueue::Post(std::function<void()> task)
{
    QueueState& s = State();
    std::function<void()> wake;
    {
        const std::lock_guard lock(s.Lock);
        s.Tasks.push_back(std::move(task));
        // Copied under the lock but called after it is released, so a handler that uses the queue
        // does not block on the mutex this thread holds.
        wake = s.Wake;
    }
    if (wake)
    {
        wake();
    }
}

int MainThreadQueue::Drain()
{
    QueueState& s = State();
    std::vector<std::function<void()>> tasks;
    {
        const std::lock_guard lock(s.Lock);
        tasks.swap(s.Tasks);
    }
    // A task may post again; that one waits for the next frame.
    for (auto& task : tasks)
    {
        task();
    }
    return static_cast<int>(tasks.size());
}

bool MainThreadQueue::HasPending()
{
    QueueState& s = State();
    const std::lock_guard lock(s.Lock);
    return !s.Tasks.empty();
}

void MainThreadQueue::Clear()
{
    QueueState& s = State();
    // Declared outside the locked block, so the tasks and whatever they captured are destroyed
    // after the mutex is released.
    std::vector<std::function<void()>> dropped;
    {
        const std::lock_guard lock(s.Lock);
        dropped.swap(s.Tasks);
    }
}

void MainThreadQueue::SetWakeHandler(std::function<void()> wake)
{
    QueueState& s = State();
    const std::lock_guard lock(s.Lock);
    s.Wake = std::move(wake);
}

} // namespace Platform
