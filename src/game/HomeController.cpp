/*
 * Turns the back key into one of two outcomes: with a popup open the key closes that popup, with
 * none open it asks whether to leave the app. The question is itself a popup, so a second press
 * takes it away again instead of quitting.
 */
#include "game/HomeController.h"

#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "presentation/AlertPopup.h"

namespace Kerrowan::Controller
{

using namespace Platform;

void HomeController::Update()
{
    if (!Input::GetKeyDown(KeyCode::Escape))
    {
        return;
    }
    if (!currentPopups.empty())
    {
        CloseCurrentPopup();
        return;
    }
    OpenQuitPopup();
}

void HomeController::OpenQuitPopup()
{
    OpenPopup<AlertPopup>(QUIT_POPUP,
                          [](AlertPopup* popup)
                          {
                              popup->SetTitle("LEAVE SOLITAIRE?");
                              popup->SetText("Your games are saved and will be waiting for you.");
                              // A popup without this child, or with no Button on it, still opens
                              // with its texts; nothing is hooked up then.
                              GameObject* button = popup->Owner()->FindChild(QUIT_BUTTON);
                              if (Button* quit = button != nullptr ? button->GetComponent<Button>() : nullptr)
                              {
                                  quit->OnClick().AddListener([] { Application::Quit(); });
                              }
                          });
}

} // namespace Kerrowan::Controller
