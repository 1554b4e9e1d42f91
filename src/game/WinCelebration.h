#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>
#include <vector>

namespace Kerrowan::Controller
{

class Card;
class CardLogic;

// The moment of a win, before the win's windows: the cards leap off the foundations one after another (from the
// kings down, a pile at a time in turn) and bounce away across the table while stars burst over it, about a second
// and a half. A tap anywhere, Escape, Space or Enter skip to the end. The cards go back to their piles when it ends,
// under the window that follows. TriPeaks, which has no foundations, sends its waste.
class WinCelebration : public Platform::Component
{
public:
    static constexpr float LAUNCH_SECONDS = 1.0f; // from the first card off to the last
    static constexpr float SECONDS = 1.5f;        // the whole celebration

    Platform::Ref<CardLogic> Logic;
    // Over the table while it plays, with its burst of stars: takes the tap that skips it.
    Platform::Ref<Platform::GameObject> Layer;

    // Plays, then calls `then`; calls it at once when there is no card to send.
    void Play(std::function<void()> then);
    bool IsPlaying() const { return static_cast<bool>(_routine); }
    // Also in the frame it ended in, so the key that skipped it is not taken again by the windows that follow.
    bool IsPlayingOrJustEnded() const;
    void Skip(); // ends it now: the cards back, `then` called

    void Update() override;
    void OnDestroy() override;

private:
    struct Flight
    {
        Platform::Ref<Card> FlyingCard;
        float Start = 0;     // seconds after the first launch
        float VelocityX = 0; // canvas units per second
        float VelocityY = 0;
        bool Launched = false;
    };

    Platform::Routine Cascade();
    void Finish();
    std::vector<Card*> CardsToSend() const;

    Platform::RoutineHandle _routine;
    std::vector<Flight> _flights;
    std::function<void()> _then;
    long _endedFrame = -1;
};

} // namespace Kerrowan::Controller
