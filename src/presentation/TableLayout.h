#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <functional>

namespace Kerrowan::Controller
{

class CardLogic;

// Lays a game's table out for the screen it has, and again whenever the screen changes shape (a window resized, a
// phone turned, the safe area moved): the scene's arrangement places the piles for either hand from the room there
// is and answers the scale the table takes; the rules engine then moves every pile and card to its new place. A
// change that comes while a card is dragged or flying waits until the card has landed, so neither is cut short.
// The table (the component's own object) hangs from its top centre; its height follows the room's live height,
// which the banner's slot shortens while a banner is shown.
class TableLayout : public Platform::Component
{
public:
    // Gets the table's room in canvas units with the banner's height kept free, places the piles in table units and
    // answers the scale: canvas units per table unit.
    using Arrangement = std::function<float(Platform::Vector2 room)>;

    Arrangement Arrange;
    Platform::Ref<CardLogic> Logic;
    Platform::Ref<Platform::GameObject> Room; // the table's room on the screen, between the bars
    float FrameHeight = 0; // canvas units of the safe area's height that are not the table's: bars, banner

    // Arranges at once for the screen as it is; the scene calls it when its piles are made.
    void ArrangeNow();

    void Update() override;

    float Scale() const { return _scale; }

private:
    Platform::Vector2 CurrentRoom() const;
    bool IsBusy() const;
    void FollowRoomHeight();

    Platform::Vector2 _laidRoom{-1, -1};
    float _scale = 1;
};

} // namespace Kerrowan::Controller
