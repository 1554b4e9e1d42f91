#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace Platform
{

// Work that must not hold up a frame (a long search), done on one worker thread of its own, jobs one after another
// in the order they were handed over. What a job gives back runs on the main thread between frames, through
// MainThreadQueue as the HTTP client's completions do; a cancelled job gives nothing back, even when it had
// finished already.
class BackgroundWork
{
public:
    using Completion = std::function<void()>;

    // What a job sees while it runs on the worker thread.
    class Context
    {
    public:
        explicit Context(std::shared_ptr<std::atomic<bool>> cancelled) : _cancelled(std::move(cancelled)) {}
        bool IsCancelled() const { return _cancelled->load(); }
        // The flag itself, for code that watches it on its own (a search looks at it before every step).
        const std::atomic<bool>& CancelFlag() const { return *_cancelled; }
        // Hands `task` to the main thread now, ahead of the job's end (progress); dropped once cancelled.
        void Post(Completion task) const;

    private:
        std::shared_ptr<std::atomic<bool>> _cancelled;
    };

    // The work returns what the main thread runs once it is done (may be empty).
    using Work = std::function<Completion(const Context& context)>;

    // A handed-over job: cancelling it stops it at the work's next look at the flag and drops what it gives back.
    class Job
    {
    public:
        Job() = default;
        void Cancel();
        bool IsCancelled() const { return _cancelled && _cancelled->load(); }
        explicit operator bool() const { return _cancelled != nullptr; }

    private:
        friend class BackgroundWork;
        std::shared_ptr<std::atomic<bool>> _cancelled;
    };

    static Job Run(Work work);
    // Jobs handed over whose work has not ended, queued or running.
    static int Pending();
    // Waits until no job is pending, at most `limit`; false when some still is.
    static bool WaitIdle(std::chrono::milliseconds limit);
    // Cancels every job, queued or running, and waits for the running one to end (the engine's reset and end).
    static void CancelAll();
};

} // namespace Platform
