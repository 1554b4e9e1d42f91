#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string>

namespace Kerrowan::Controller
{

// A change of scene through a colour: the screen darkens to the colour over half the duration, the scene is replaced,
// and it brightens again over the other half. The fade lives on a screen-overlay canvas kept across the load, which
// blocks touches while it is up and goes once the fade is done.
class Transition : public Platform::Component
{
public:
    static constexpr const char* OBJECT_NAME = "Transition";
    static constexpr const char* CANVAS_NAME = "TransitionCanvas";
    static constexpr int SORTING_ORDER = 1000; // over every other overlay

    static Platform::Ref<Platform::GameObject> canvasObject; // the latest transition's canvas
    Platform::Ref<Platform::GameObject> m_overlay;           // the full-screen colour

    static void LoadLevel(const std::string& level, float duration, Platform::Color fadeColor);

    void Awake() override;

private:
    Platform::Routine Fade(std::string level, float duration, Platform::Color fadeColor);
    void SetOverlayAlpha(Platform::Color fadeColor, float alpha);

    // This transition's own canvas: a second transition started meanwhile takes `canvasObject` over, and each
    // must take away its own.
    Platform::Ref<Platform::GameObject> _canvas;
};

} // namespace Kerrowan::Controller
