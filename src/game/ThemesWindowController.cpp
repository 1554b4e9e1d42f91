/*
 * Leads from the settings window to the themes window and back. Opening runs in steps: a coroutine
 * waits a frame and closes the settings window, then a delayed call by name shows the themes
 * layer. Closing reverses this in the callback given to DisappearWindow.
 */
#include "game/ThemesWindowController.h"

#include "game/GameManager.h"
#include "platform/storage/Debug.h"

namespace Kerrowan::Controller
{

ThemesWindowController::ThemesWindowController()
{
    // Invoke in SwitchFromSettings asks for the method by this string, so the two spellings must
    // agree.
    RegisterMethod("OnThemesAppearing", [this] { OnThemesAppearing(); });
}

void ThemesWindowController::OnClickThemesBtn()
{
    StartCoroutine(SwitchFromSettings());
}

Platform::Routine ThemesWindowController::SwitchFromSettings()
{
    // The press that got us here finishes its frame before the settings window starts to leave.
    co_await Platform::NextFrame{};
    // Tested after the wait, since the reference is first used in the later frame.
    if (!GameManagerComponent)
    {
        Platform::Debug::LogWarning("--> ThemesWindowController. No game controller");
        co_return;
    }
    GameManagerComponent->OnClickSettingLayerCloseBtn();
    // The delay leaves the settings window its 0.42 s to go before the next one appears.
    Invoke("OnThemesAppearing", _windowAnimationTime);
}

void ThemesWindowController::OnThemesAppearing()
{
    if (!ThemesLayer || !GameManagerComponent)
    {
        return;
    }
    ThemesLayer->SetActive(true);
    // Whichever of this call and the settings follow-up comes first, the table stays hidden under the window.
    if (CardLayer)
    {
        CardLayer->SetActive(false);
    }
    GameManagerComponent->AppearWindow(ThemesLayer.Get());
}

void ThemesWindowController::OnClickThemesLayerCloseBtn()
{
    if (!ThemesLayer || !GameManagerComponent)
    {
        return;
    }
    GameManagerComponent->DisappearWindow(ThemesLayer.Get(),
                                          [this]
                                          {
                                              // Both references are tested again because this
                                              // callback may run well after the click.
                                              if (ThemesLayer)
                                              {
                                                  ThemesLayer->SetActive(false);
                                              }
                                              if (GameManagerComponent)
                                              {
                                                  GameManagerComponent->OnClickSettingBtn();
                                              }
                                          });
}

} // namespace Kerrowan::Controller
