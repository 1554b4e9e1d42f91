#pragma once

#include <functional>

namespace Platform
{

// Work handed to the main thread by worker threads (finished web requests, fetched configuration). The frame loop
// drains it at the start of every frame, in the window and the headless driver alike, so completions run between
// frames like every other callback and a headless run sees them at a fixed frame.
class MainThreadQueue
{
public:
    static void Post(std::function<void()> task); // any thread
    static int Drain();                           // main thread; runs what was posted before the call
    static bool HasPending();
    static void Clear(); // drops what was posted and not run (a reset engine)

    // Called on the posting thread after every post: the window driver wakes its idle event wait with it.
    static void SetWakeHandler(std::function<void()> wake);
};

} // namespace Platform
