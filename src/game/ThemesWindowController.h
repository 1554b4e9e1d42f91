#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Kerrowan::Controller
{

class GameManager;

// Opens the themes window from the settings window and returns there when it closes, through the game
// controller's window mechanism (sounds, Appear/Disappear, the 0.42 s follow-up).
class ThemesWindowController : public Platform::Component
{
public:
    ThemesWindowController();

    Platform::Ref<GameManager> GameManagerComponent;
    Platform::Ref<Platform::GameObject> ThemesLayer;
    Platform::Ref<Platform::GameObject> CardLayer;

    void OnClickThemesBtn();           // settings window: close it, open the themes window 0.42 s later
    void OnClickThemesLayerCloseBtn(); // themes window: close it, reopen the settings window

private:
    void OnThemesAppearing();
    Platform::Routine SwitchFromSettings();

    const float _windowAnimationTime = 0.42f;
};

} // namespace Kerrowan::Controller
