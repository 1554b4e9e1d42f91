/*
 * Turns elapsed unscaled time into a stepped rotation: the time wraps at one full turn and is
 * floored to a whole step.
 */
#include "presentation/Spinner.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Kerrowan::Controller
{

void Spinner::OnEnable()
{
    _elapsed = 0;
}

void Spinner::Update()
{
    if (Steps < 1 || SecondsPerTurn <= 0)
    {
        return;
    }
    _elapsed = std::fmod(_elapsed + Platform::Time::UnscaledDeltaTime(), SecondsPerTurn);
    // With 12 steps and a turn of 1 s, 0.30 s gives floor(3.6) = 3, an angle of -90 degrees.
    const float step = std::floor(_elapsed / SecondsPerTurn * static_cast<float>(Steps));
    // Clockwise: rotations count counter-clockwise.
    Transform().SetLocalRotation(-360.0f * step / static_cast<float>(Steps));
    Platform::Engine::MarkAnimating();
}

} // namespace Kerrowan::Controller
