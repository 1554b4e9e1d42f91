/*
 * Hands pictures to worker threads that start on demand and end once the waiting list is empty.
 * Queue puts a picture in two lists: workers drain one, and ReleaseQueued empties the other to let
 * go of the pixels. One lock guards the shared state, but decoding and releasing pixels run
 * outside it.
 */
#include "platform/render/PictureDecoder.h"

#include "platform/render/Sprite.h"

#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform
{

namespace
{

struct DecoderState
{
    std::mutex Lock;
    std::deque<std::shared_ptr<Sprite>> Waiting;
    std::vector<std::shared_ptr<Sprite>> Queued; // every picture queued since the last release
    std::vector<std::thread> Workers;
    int Running = 0;

    ~DecoderState()
    {
        // Destroying a thread that is still joinable would terminate the program.
        for (std::thread& worker : Workers)
        {
            worker.join();
        }
    }
};

DecoderState& State()
{
    static DecoderState state;
    return state;
}

void Work()
{
    DecoderState& s = State();
    for (;;)
    {
        std::shared_ptr<Sprite> next;
        {
            const std::lock_guard lock(s.Lock);
            if (s.Waiting.empty())
            {
                // Counted down under the same lock that found the list empty, so a picture queued
                // next sees the lower count and can start a worker.
                --s.Running;
                return;
            }
            next = std::move(s.Waiting.front());
            s.Waiting.pop_front();
        }
        next->DecodeQueued();
    }
}

// Joins the threads of workers that have ended. Called with the lock held.
void JoinEnded(DecoderState& s)
{
    // A worker lowers the count during its last hold of the lock, so at zero joining here cannot
    // deadlock.
    if (s.Running == 0)
    {
        for (std::thread& worker : s.Workers)
        {
            worker.join();
        }
        s.Workers.clear();
    }
}

} // namespace

void PictureDecoder::Queue(const std::shared_ptr<Sprite>& sprite, float scale)
{
    if (!sprite || !sprite->QueueDecode(scale))
    {
        return;
    }
    DecoderState& s = State();
    const std::lock_guard lock(s.Lock);
    s.Waiting.push_back(sprite);
    s.Queued.push_back(sprite);
    JoinEnded(s);
    if (s.Running < MAX_WORKERS)
    {
        ++s.Running;
        s.Workers.emplace_back(Work);
    }
}

void PictureDecoder::ReleaseQueued()
{
    DecoderState& s = State();
    std::vector<std::shared_ptr<Sprite>> queued;
    {
        const std::lock_guard lock(s.Lock);
        if (s.Queued.empty())
        {
            return;
        }
        queued.swap(s.Queued);
        s.Waiting.clear();
        JoinEnded(s);
    }
    for (const auto& sprite : queued)
    {
        sprite->ReleasePixels();
    }
}

void PictureDecoder::Shutdown()
{
    DecoderState& s = State();
    std::vector<std::thread> workers;
    {
        const std::lock_guard lock(s.Lock);
        s.Waiting.clear();
        workers.swap(s.Workers);
    }
    // Joined without the lock, which a worker needs to find the list empty and end.
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    ReleaseQueued();
    const std::lock_guard lock(s.Lock);
    s.Running = 0;
}

} // namespace Platform
