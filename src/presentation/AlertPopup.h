#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "presentation/Popup.h"

#include <string>

namespace Kerrowan::Controller
{

// A popup with a title, a text, a button and a close button, all of which close it.
class AlertPopup : public Popup
{
public:
    static constexpr const char* CLOSE_BUTTON_NAME = "CloseButton";

    Platform::Ref<Platform::Text> titleText; // set in the scene
    Platform::Ref<Platform::Text> bodyText;

    void OnButtonPressed();
    void OnCloseButtonPressed();
    void SetTitle(const std::string& text);
    void SetText(const std::string& text);
    // Shows or hides the object named "CloseButton": this popup's own, else the first active one of the scene.
    void SetCloseButtonEnabled(bool value);
};

} // namespace Kerrowan::Controller
