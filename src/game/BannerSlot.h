#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <vector>

class AdsManager;

namespace Kerrowan::Controller
{

// The banner's place at the bottom of a game scene. It is open while the app's banner is on screen: the banner
// lies over it, and the bottom bar and what rides on it sit above. While no banner is shown (before the first one
// has loaded, after the no-adverts reward) it is closed: the bar goes down to the bottom edge and the table takes
// the height. The scene is built closed; the slot slides open and shut on game time.
class BannerSlot : public Platform::Component
{
public:
    static constexpr float SLIDE_SECONDS = 0.25f;

    float Height = 0;                                        // the banner's height, canvas units
    Platform::Ref<Platform::GameObject> Slot;                // the place itself; it draws nothing of its own
    Platform::Ref<Platform::GameObject> Table;               // its lower edge follows the slot's upper edge
    std::vector<Platform::Ref<Platform::GameObject>> Riders; // moved up by the opening

    void Start() override;
    void OnDestroy() override;

    float Opening() const { return _opening; } // 0 closed, Height open

private:
    void Follow(bool slide);
    void Apply(float opening);
    Platform::Routine Slide(float from, float to);
    void StopListening();

    struct Base
    {
        Platform::Ref<Platform::GameObject> Object;
        float Value = 0; // a rider's anchored y, the table's height, with the slot closed
    };
    std::vector<Base> _riders;
    float _tableHeight = 0;
    float _opening = 0;
    float _target = 0;
    Platform::RoutineHandle _slide;
    Platform::Ref<AdsManager> _listenedAds;
    int _listener = 0;
};

} // namespace Kerrowan::Controller
