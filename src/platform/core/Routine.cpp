/*
 * Turns each co_await of a routine into a wait recorded in its promise: a kind, plus a deadline or
 * a predicate where needed. The overloads only record and suspend; whoever resumes the coroutine
 * has to check the condition.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"
#include "platform/storage/Debug.h"

#include <exception>
#include <string>

namespace Platform
{

void Routine::promise_type::unhandled_exception()
{
    // A routine that throws ends; the game goes on.
    try
    {
        // Rethrown only so that the handlers below can tell the exception's type.
        throw;
    }
    catch (const std::exception& error)
    {
        Debug::LogError(std::string("ROUTINE: stopped by an exception: ") + error.what());
    }
    catch (...)
    {
        Debug::LogError("ROUTINE: stopped by an unknown exception");
    }
    Kind = WaitKind::None;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait)
{
    Kind = WaitKind::GameTime;
    // An absolute time, fixed at the await: 2 seconds awaited at game time 10 gives 12.
    Until = Time::GameTime() + wait.Seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait)
{
    Kind = WaitKind::RealTime;
    Until = Time::UnscaledTime() + wait.Seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame)
{
    Kind = WaitKind::NextFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame)
{
    Kind = WaitKind::EndOfFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile wait)
{
    Kind = WaitKind::While;
    Predicate = std::move(wait.Predicate);
    return {};
}

} // namespace Platform
