#pragma once

#include "presentation/BaseScene.h"

namespace Kerrowan::Controller
{

// The home scene's own behaviour: the back key (Escape on the desktop) asks whether to leave the app, in a popup,
// and closes the open popup when there is one.
class HomeController : public BaseScene
{
public:
    static constexpr const char* QUIT_POPUP = "QuitPopup";
    static constexpr const char* QUIT_BUTTON = "Panel/QuitButton";

    void Update() override;
    void OpenQuitPopup();
};

} // namespace Kerrowan::Controller
