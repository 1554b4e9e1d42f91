#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

namespace Kerrowan::Controller
{

// The clock, the move counter and the score of a game, with their labels in the top bar. The clock starts with the
// first move, ticks once a second on game time and costs points every thirty seconds; the score never goes below
// zero. The routine runs on the host component, so it ends with it.
class GameClock
{
public:
    explicit GameClock(Platform::Component& host);

    // The labels of the top bar; any may be absent.
    void SetLabels(Platform::Ref<Platform::Text> time, Platform::Ref<Platform::Text> score,
                   Platform::Ref<Platform::Text> steps);

    // Time, moves and score as given (zero for a new deal, the saved ones for a continued game); the clock stops.
    void Reset(int32_t time, int32_t steps, int32_t score);
    void CountMove(); // one move more; the first one starts the clock
    void AddScore(int value);
    void Stop();

    int32_t Time() const { return _timeCount; }
    int32_t Steps() const { return _stepCount; }
    int32_t Score() const { return _scoreCount; }
    bool IsRunning() const { return static_cast<bool>(_timeCoroutine); }
    // The time as the top bar shows it.
    std::string TimeText() const;

    // "mm:ss" of the clock; hours are dropped.
    static std::string FormatTime(int seconds);
    // The score a win is worth: the score plus the time bonus (none at 0 seconds).
    static int WinScore(int score, int seconds);

private:
    Platform::Routine Tick();
    void ShowTime();

    Platform::Component& _host;
    Platform::Ref<Platform::Text> _timeLabel;
    Platform::Ref<Platform::Text> _scoreLabel;
    Platform::Ref<Platform::Text> _stepsLabel;
    Platform::RoutineHandle _timeCoroutine;
    int32_t _timeCount = 0;
    int32_t _stepCount = 0;
    int32_t _scoreCount = 0;
};

} // namespace Kerrowan::Controller
