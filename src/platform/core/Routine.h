/*
 * Defines the coroutine type for timed routines, the values it can await and the id that names a
 * started one. Calling a routine function runs none of its body; the holder resumes it through
 * Handle(), and each await leaves its condition in the promise for the holder to read. A Routine
 * is the sole owner of its coroutine frame, so destroying it mid-wait also destroys the routine's
 * locals.
 */
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace Platform
{

// Awaitables of a Routine.
struct WaitForSeconds
{
    float Seconds;
};
struct WaitForSecondsRealtime
{
    float Seconds;
};
struct NextFrame
{
};
struct WaitForEndOfFrame
{
};
struct WaitWhile
{
    std::function<bool()> Predicate;
};

// A timed routine: a C++20 coroutine resumed by the frame loop. Start it with Component::StartCoroutine.
class Routine
{
public:
    enum class WaitKind
    {
        None,
        GameTime,
        RealTime,
        NextFrame,
        EndOfFrame,
        While
    };

    struct promise_type
    {
        WaitKind Kind = WaitKind::None;
        // Measured on Time::GameTime for GameTime and on Time::UnscaledTime for RealTime; other
        // kinds leave an old value here.
        float Until = 0;
        std::function<bool()> Predicate;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so IsDone can still ask it and Reset
        // destroys it exactly once.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Once a promise declares await_transform, co_await in the body accepts only types these
        // overloads take; a new kind of wait needs its own overload.
        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitWhile wait);
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    // Empties the source, so two Routines never destroy the same frame.
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    // An empty Routine counts as done; done() must not be called on a null handle.
    bool IsDone() const { return !_handle || _handle.done(); }
    std::coroutine_handle<promise_type> Handle() const { return _handle; }

private:
    void Reset()
    {
        if (_handle)
        {
            _handle.destroy();
            _handle = {};
        }
    }
    std::coroutine_handle<promise_type> _handle;
};

// Names a started routine; StopCoroutine takes it. Zero means none.
struct RoutineHandle
{
    unsigned long Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace Platform
