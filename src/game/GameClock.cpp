/*
 * Keeps a game's time, moves and score and writes each change to its label. CountMove starts the
 * Tick routine on the host; Tick adds the seconds and takes the thirty-second cost through
 * AddScore, until Stop ends it and leaves the counts as they are. The handle _timeCoroutine marks
 * a running clock, so while it is set no second routine is started.
 */
#include "game/GameClock.h"

#include "platform/core/Saturating.h"
#include "table/Public.h"

#include <utility>

namespace Kerrowan::Controller
{

using Model::Config::Public;

namespace
{

std::string TwoDigits(int value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

void SetLabel(const Platform::Ref<Platform::Text>& label, std::string text)
{
    if (label)
    {
        label->SetText(std::move(text));
    }
}

} // namespace

GameClock::GameClock(Platform::Component& host) : _host(host)
{
}

void GameClock::SetLabels(Platform::Ref<Platform::Text> time, Platform::Ref<Platform::Text> score,
                          Platform::Ref<Platform::Text> steps)
{
    _timeLabel = std::move(time);
    _scoreLabel = std::move(score);
    _stepsLabel = std::move(steps);
}

std::string GameClock::FormatTime(int seconds)
{
    // 3725 seconds leave 125 after the whole hour, so 2 minutes and 5 seconds, shown as "02:05".
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

int GameClock::WinScore(int score, int seconds)
{
    return Platform::SaturatingAdd(score, seconds > 0 ? Public::SCORE_NUMBER / seconds : 0);
}

std::string GameClock::TimeText() const
{
    return _timeLabel ? _timeLabel->GetText() : FormatTime(_timeCount);
}

void GameClock::Reset(int32_t time, int32_t steps, int32_t score)
{
    _timeCount = time;
    ShowTime();
    _stepCount = steps;
    SetLabel(_stepsLabel, std::to_string(_stepCount));
    _scoreCount = score;
    SetLabel(_scoreLabel, std::to_string(_scoreCount));
    Stop();
}

void GameClock::CountMove()
{
    _stepCount = Platform::SaturatingAdd(_stepCount, 1);
    SetLabel(_stepsLabel, std::to_string(_stepCount));
    // Tests for a missing routine, not for the first step, so a game continued at 40 moves starts
    // its clock on move 41.
    if (_stepCount >= 1 && !_timeCoroutine)
    {
        _timeCoroutine = _host.StartCoroutine(Tick());
    }
}

void GameClock::AddScore(int value)
{
    _scoreCount = Platform::SaturatingAdd(_scoreCount, value);
    if (_scoreCount < 0)
    {
        _scoreCount = 0;
    }
    SetLabel(_scoreLabel, std::to_string(_scoreCount));
}

void GameClock::Stop()
{
    if (_timeCoroutine)
    {
        _host.StopCoroutine(_timeCoroutine);
        // Without clearing the handle, IsRunning would stay true and CountMove could not start the
        // clock again.
        _timeCoroutine = {};
    }
}

void GameClock::ShowTime()
{
    SetLabel(_timeLabel, FormatTime(_timeCount));
}

Platform::Routine GameClock::Tick()
{
    while (true)
    {
        co_await Platform::WaitForSeconds{1.0f};
        _timeCount = Platform::SaturatingAdd(_timeCount, 1);
        // Tested after the increment, so the cost falls at 30, 60 and 90 seconds; a game continued
        // at 45 next pays at 60.
        if (_timeCount % 30 == 0)
        {
            AddScore(Public::SCORE_OVER_THIRTY_SECONDS_DECREASE);
        }
        ShowTime();
    }
}

} // namespace Kerrowan::Controller
