#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>

namespace Kerrowan::Controller
{

// A change of scene set up in the scene: the target, how long it takes and the colour it fades through.
class SceneTransition : public Platform::Component
{
public:
    std::string scene = "<Insert scene name>";
    float duration = 1; // seconds, half darkening and half brightening
    Platform::Color color = Platform::Color::Black();

    void PerformTransition();
};

} // namespace Kerrowan::Controller
