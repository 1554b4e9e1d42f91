#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Kerrowan::Controller
{

// Shrinks a scene's fixed-size content (its own rectangle, laid out for a portrait phone) until it fits its parent,
// the safe area, whatever the screen's shape; it never grows past its own size. Wider or taller screens show more
// background around it.
class ContentFit : public Platform::Component
{
public:
    void Awake() override;
    void Update() override;

private:
    void Fit();
    Platform::Vector2 _fittedRoom{-1, -1};
};

} // namespace Kerrowan::Controller
