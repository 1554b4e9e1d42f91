#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Animator.h"

namespace Kerrowan::Controller
{

class BaseScene;

// A window opened by a scene over a darkening panel, closed with an animation: "Close" plays, and the object goes
// DESTROY_DELAY seconds later.
class Popup : public Platform::Component
{
public:
    static constexpr float DESTROY_DELAY = 0.5f;
    static constexpr const char* CLOSE_STATE = "Close";

    Platform::Ref<BaseScene> parentScene; // the scene that opened it
    Platform::Event<> onOpen;             // when the popup starts
    Platform::Event<> onClose;
    Platform::Ref<Platform::Animator> animator; // the popup's own, taken when it is created

    void Awake() override;
    void Start() override;

    // Bound to buttons. A second call while the popup is closing does nothing.
    void Close();

protected:
    // Waits DESTROY_DELAY seconds, then destroys the popup object.
    virtual Platform::Routine DestroyPopup();

private:
    bool _closing = false;
};

} // namespace Kerrowan::Controller
