#pragma once

#include "platform/core/Engine.h"

#include <chrono>
#include <functional>
#include <thread>

namespace TestSupport
{

// Runs frames until `done` holds, for work that finishes on another thread (a server's answer); gives up after a
// generous real-time limit so a broken test fails instead of hanging. Returns whether `done` held.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Platform::Engine::Frame(1.0f / 60.0f);
    }
    return true;
}

} // namespace TestSupport
