/*
 * Runs jobs one at a time on a thread that is started on demand, and hands their results back
 * through the main thread's queue. Run gives each job a fresh cancel flag; the Job handle, the
 * queue entry, the Context and any posted task share it, so setting it once reaches the job at
 * whatever stage it is. One mutex guards the queue, the counter and the state flags, and is
 * released while work runs, so that jobs can be added or cancelled meanwhile.
 */
#include "platform/core/BackgroundWork.h"

#include "platform/core/MainThreadQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Platform
{

namespace
{

struct Entry
{
    BackgroundWork::Work Work;
    std::shared_ptr<std::atomic<bool>> Cancelled;
};

class Worker
{
public:
    ~Worker()
    {
        {
            const std::lock_guard lock(_lock);
            _stopping = true;
            for (Entry& entry : _queue)
            {
                entry.Cancelled->store(true);
            }
        }
        // Joined outside the lock, because the loop must take it to see _stopping and return.
        if (_thread.joinable())
        {
            _thread.join();
        }
    }

    void Add(Entry entry)
    {
        {
            const std::lock_guard lock(_lock);
            _queue.push_back(std::move(entry));
            ++_pending;
            // Assigning to a std::thread that is still joinable terminates the program, so the
            // ended one is joined first.
            if (_ended && _thread.joinable())
            {
                _thread.join(); // it has let go of the lock and has only its return left
            }
            if (!_thread.joinable())
            {
                _ended = false;
                _thread = std::thread([this] { Loop(); });
            }
        }
    }

    int Pending()
    {
        const std::lock_guard lock(_lock);
        return _pending;
    }

    bool WaitIdle(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(_lock);
        return _idle.wait_for(lock, limit, [this] { return _pending == 0; });
    }

    void CancelAll()
    {
        std::unique_lock lock(_lock);
        for (Entry& entry : _queue)
        {
            entry.Cancelled->store(true);
        }
        // The running job has already left the queue, so the loop above does not reach its flag.
        if (_running)
        {
            _running->store(true);
        }
        // Has no time limit, and must not be called from a job: that job stays counted until it
        // returns, so the wait would never end.
        _idle.wait(lock, [this] { return _pending == 0; });
    }

private:
    void Loop()
    {
        std::unique_lock lock(_lock);
        while (true)
        {
            // With nothing left to do the thread ends: a game that is not searching runs on its main thread alone.
            if (_stopping || _queue.empty())
            {
                _ended = true;
                return;
            }
            Entry entry = std::move(_queue.front());
            _queue.pop_front();
            _running = entry.Cancelled;
            lock.unlock();
            if (!entry.Cancelled->load())
            {
                const BackgroundWork::Context context(entry.Cancelled);
                if (BackgroundWork::Completion done = entry.Work(context))
                {
                    context.Post(std::move(done));
                }
            }
            // Frees what the work captured before the job stops counting as pending, and without
            // the lock, so a captured object's destructor may call back into this class.
            entry = {};
            lock.lock();
            _running.reset();
            --_pending;
            _idle.notify_all();
        }
    }

    std::mutex _lock;
    std::condition_variable _idle;
    std::deque<Entry> _queue;
    std::shared_ptr<std::atomic<bool>> _running;
    // Counts from Add until the work has ended: with one job running and two queued it is 3, while
    // _queue holds 2.
    int _pending = 0;
    bool _stopping = false;
    bool _ended = false; // the thread has left its loop, and is to be joined before another starts
    std::thread _thread;
};

Worker& TheWorker()
{
    static Worker worker;
    return worker;
}

} // namespace

void BackgroundWork::Context::Post(Completion task) const
{
    if (!task || IsCancelled())
    {
        return;
    }
    // Cancelled between the post and the frame that runs it (the table changed meanwhile): dropped there too.
    MainThreadQueue::Post(
        [cancelled = _cancelled, task = std::move(task)]
        {
            if (!cancelled->load())
            {
                task();
            }
        });
}

void BackgroundWork::Job::Cancel()
{
    if (_cancelled)
    {
        _cancelled->store(true);
    }
}

BackgroundWork::Job BackgroundWork::Run(Work work)
{
    Job job;
    job._cancelled = std::make_shared<std::atomic<bool>>(false);
    // Empty work is never queued or counted, yet the returned Job holds a flag and so tests true.
    if (work)
    {
        TheWorker().Add({std::move(work), job._cancelled});
    }
    return job;
}

int BackgroundWork::Pending()
{
    return TheWorker().Pending();
}

bool BackgroundWork::WaitIdle(std::chrono::milliseconds limit)
{
    return TheWorker().WaitIdle(limit);
}

void BackgroundWork::CancelAll()
{
    TheWorker().CancelAll();
}

} // namespace Platform
