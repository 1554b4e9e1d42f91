/*
 * Hands the target scene, duration and colour set on this component to Transition::LoadLevel.
 */
#include "presentation/SceneTransition.h"

#include "presentation/Transition.h"

namespace Kerrowan::Controller
{

void SceneTransition::PerformTransition()
{
    Transition::LoadLevel(scene, duration, color);
}

} // namespace Kerrowan::Controller
