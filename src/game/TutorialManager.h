#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string>

namespace Kerrowan::Controller
{

class GameManager;

// Shows the tutorial on the first play and remembers, shared by every scene, that it was closed once.
class TutorialManager : public Platform::Component
{
public:
    static inline const std::string FIRST_PLAY = "FirstPlay";

    Platform::Ref<GameManager> GameManagerComponent; // set in the scene

    void Start() override;
    void CloseTutorial(); // bound to the tutorial's close button
    bool IsHasKey() const;

private:
    Platform::Routine ShowTutorialWhenFirstPlay();
};

} // namespace Kerrowan::Controller
