#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>

namespace Kerrowan::Controller
{

class AudioController;

// The one way a game scene's window layers come and go: the window sound, the animator's "Appear" or "Disappear"
// trigger, and a follow-up once the hide animation has played (0.42 s on game time). Its routines run on the host
// component, so a follow-up never outlives the controller.
class WindowRouter
{
public:
    static constexpr float WINDOW_ANIMATION_TIME = 0.42f;

    explicit WindowRouter(Platform::Component& host);

    void SetAudio(Platform::Ref<AudioController> audio) { _audio = audio; }
    AudioController* Audio() const { return _audio.Get(); }
    void SetTable(Platform::Ref<Platform::GameObject> cardLayer) { _cardLayer = cardLayer; }

    void Appear(Platform::GameObject* window);
    void Disappear(Platform::GameObject* window, std::function<void()> onDisappear);

    // The table hidden, the layer shown and appearing.
    void Open(const Platform::Ref<Platform::GameObject>& layer);
    // The layer disappears; then it is hidden and the table shown again.
    void CloseToTable(const Platform::Ref<Platform::GameObject>& layer);
    // `action` after `seconds` of game time (0: the next frame's routines).
    void After(float seconds, std::function<void()> action);

    // Each skips an absent object.
    static void Show(const Platform::Ref<Platform::GameObject>& object, bool active);
    static bool IsShown(const Platform::Ref<Platform::GameObject>& object);

private:
    static Platform::Routine InvokeAction(std::function<void()> action, float time);

    Platform::Component& _host;
    Platform::Ref<AudioController> _audio;
    Platform::Ref<Platform::GameObject> _cardLayer;
};

} // namespace Kerrowan::Controller
