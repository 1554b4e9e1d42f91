/*
 * Registers the game's popups by name, each with a function that builds it under a given parent.
 * All of them share BuildAlert and differ only in their names and buttons. The AlertPopup
 * component on the root ties a popup together: it holds the title and body labels and receives the
 * presses of every button.
 */
#include "scenes/PopupPrefabs.h"

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/AlertPopup.h"
#include "scenes/WindowFactory.h"

namespace Kerrowan
{

using namespace Platform;
using Controller::AlertPopup;

namespace
{

constexpr Vector2 PANEL_SIZE{900, 620};
constexpr Vector2 BUTTON_SIZE{380, 124};
constexpr float BUTTON_Y = 60;
constexpr float CLOSE_SIZE = 96;

// Plain pointers, filled from string literals below. SecondaryCaption is read only when Secondary
// is not null.
struct PopupButtons
{
    const char* Primary;
    const char* PrimaryCaption;
    const char* Secondary; // none when null
    const char* SecondaryCaption;
};

GameObject* BuildAlert(GameObject* parent, const std::string& name, const PopupButtons& buttons)
{
    GameObject* root = WindowFactory::CreateObject(name, parent);
    root->AddComponent<CanvasGroup>();
    root->AddComponent<Animator>()->SetController(AnimatorController::Popup());
    auto* popup = root->AddComponent<AlertPopup>();

    GameObject* panel = WindowFactory::CreatePlaced("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, PANEL_SIZE);
    WindowFactory::AddImage(panel, "Sprites/UI/panel", Color::White(), 64);

    GameObject* title = WindowFactory::CreatePlaced("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -70}, {720, 90});
    // Title and body start empty; the popup component keeps the labels so that the words can be
    // set after building.
    popup->titleText = WindowFactory::AddLabel(title, "", 58, Palette::Ink, true);
    GameObject* body = WindowFactory::CreatePlaced("Body", panel, {0.5f, 1}, {0.5f, 1}, {0, -190}, {760, 200});
    popup->bodyText = WindowFactory::AddLabel(body, "", 40, Palette::SoftInk);
    popup->bodyText->SetWrap(true);

    // With two buttons the accent colour moves to the secondary one on the left: in the quit popup
    // STAY stands out and QUIT is neutral. A lone button takes the accent and the middle.
    const bool two = buttons.Secondary != nullptr;
    Button* primary = WindowFactory::CreateButton(
        buttons.Primary, panel, buttons.PrimaryCaption, two ? Palette::Neutral : Palette::Accent,
        [popup] { popup->OnButtonPressed(); }, BUTTON_SIZE);
    // At 380 wide, centres at 200 and -200 leave 20 between the buttons and keep them inside the
    // panel's half width of 450.
    primary->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {two ? 200.0f : 0.0f, BUTTON_Y}, BUTTON_SIZE);
    if (two)
    {
        // Takes the same path as the close cross, not the primary button's OnButtonPressed.
        Button* secondary = WindowFactory::CreateButton(
            buttons.Secondary, panel, buttons.SecondaryCaption, Palette::Accent,
            [popup] { popup->OnCloseButtonPressed(); }, BUTTON_SIZE);
        secondary->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {-200, BUTTON_Y}, BUTTON_SIZE);
    }

    // Centred 44 inside the top-right corner with a half size of 48, so the circle reaches 4
    // beyond the panel's edges.
    GameObject* close = WindowFactory::CreatePlaced(AlertPopup::CLOSE_BUTTON_NAME, panel, {1, 1}, {0.5f, 0.5f},
                                                    {-44, -44}, {CLOSE_SIZE, CLOSE_SIZE});
    Image* circle = WindowFactory::AddImage(close, "Sprites/UI/circle", Palette::Neutral.WithAlpha(0.18f));
    GameObject* cross = WindowFactory::CreatePlaced("Icon", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    WindowFactory::AddImage(cross, "Sprites/UI/icon_close", Palette::SoftInk)->SetRaycastTarget(false);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->SetTargetGraphic(circle);
    WindowFactory::Bind(closeButton, [popup] { popup->OnCloseButtonPressed(); });
    return root;
}

} // namespace

void PopupPrefabs::RegisterAll()
{
    Prefab::Register(ALERT,
                     [](GameObject* parent) {
                         return BuildAlert(parent, ALERT, {"Button", "OK", nullptr, nullptr});
                     });
    Prefab::Register(QUIT,
                     [](GameObject* parent) {
                         return BuildAlert(parent, QUIT, {"QuitButton", "QUIT", "StayButton", "STAY"});
                     });
    // The header's DAILY_PLAY_BUTTON and DAILY_CONTINUE_BUTTON paths spell out "Panel" and these
    // button names, so a rename has to be made in both places.
    Prefab::Register(
        DAILY_DEAL,
        [](GameObject* parent) {
            return BuildAlert(parent, DAILY_DEAL, {"DailyPlayButton", "DAILY DEAL", "DailyContinueButton", "CONTINUE"});
        });
}

} // namespace Kerrowan
