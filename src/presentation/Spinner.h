#pragma once

#include "platform/core/Component.h"

namespace Kerrowan::Controller
{

// Turns its object round in steady steps while it is shown: a ring of dots that says "working".
class Spinner : public Platform::Component
{
public:
    int Steps = 12; // places per turn; one dot of the ring each
    float SecondsPerTurn = 1.0f;

    void OnEnable() override;
    void Update() override;

private:
    float _elapsed = 0;
};

} // namespace Kerrowan::Controller
