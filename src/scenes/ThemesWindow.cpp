/*
 * Builds the themes window and registers its tiles with the scene's theme selector. Build
 * describes three rows as data, and for each one BuildRow places the tiles and appends them, with
 * their preview sprites, to the matching group of the selector. A tile holds the parts the
 * selector works with but no click action of its own. The window controller is made after the
 * rows, and the close and open buttons call it.
 */
#include "scenes/ThemesWindow.h"

#include "game/GameManager.h"
#include "game/ThemesWindowController.h"
#include "platform/render/Resources.h"
#include "platform/ui/Animator.h"
#include "presentation/CardShirtManager.h"
#include "presentation/VisualiseElement.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameWindows.h"

#include <string>
#include <vector>

namespace Kerrowan
{

using namespace Platform;
using Controller::GameVisual;
using Controller::VisualiseElement;

namespace
{

constexpr float PANEL_WIDTH = 960;
constexpr float PANEL_HEIGHT = 1330;
constexpr float TILE_GAP = 24;
constexpr float TILE_INSET = 14;
constexpr float CHECK_SIZE = 76;
constexpr float ROW_TOP = -160; // top of the first row's caption, from the panel's top edge
// A row object is 56 + 200 + 24 = 280 high, which leaves 40 between rows. Tops lie at -160, -480
// and -800, so the last row ends at -1080 in a panel of 1330; the close button, 130 high and 64
// up, reaches 194 from the bottom.
constexpr float ROW_STEP = 320; // caption + tiles + gap
constexpr float CAPTION_HEIGHT = 56;
constexpr Color TILE_COLOR = Color::Hex(0xEEF2F0);

struct Row
{
    const char* Name; // object name of the row
    const char* Caption;
    const char* Folder; // preview folder under Sprites/Previews/
    // Each name is used three times: as the tile's object name, as its ElementName and as the last
    // part of the preview's path. A renamed theme therefore needs a preview of the same name.
    std::vector<std::string> Themes;
};

// x and y give the tile's centre, measured from the middle of the row's top edge.
VisualiseElement* CreateTile(GameObject* row, const std::string& theme, float x, float y)
{
    GameObject* tile = WindowFactory::CreatePlaced(theme, row, {0.5f, 1}, {0.5f, 0.5f}, {x, y},
                                                   {ThemesWindow::TILE_SIZE, ThemesWindow::TILE_SIZE});
    Image* frame = WindowFactory::AddImage(tile, "Sprites/UI/button", TILE_COLOR, 40);
    auto* button = tile->AddComponent<Button>();
    button->SetTargetGraphic(frame);
    WindowFactory::Bind(button, nullptr); // the choice itself is bound by the theme selector

    GameObject* preview = GameObject::Create("Preview", tile);
    preview->Transform().Stretch(TILE_INSET, TILE_INSET, TILE_INSET, TILE_INSET);
    Image* previewImage = WindowFactory::AddImage(preview, "");
    // The preview lies over the tile's frame, so it must not take the pointer from the button; the
    // same goes for the check mark.
    previewImage->SetRaycastTarget(false);
    previewImage->SetPreserveAspect(true);

    // The badge's centre is 18 in from the tile's top right corner and half its size is 38, so it
    // sticks out by 20 on both sides.
    GameObject* check =
        WindowFactory::CreatePlaced("CheckMark", tile, {1, 1}, {0.5f, 0.5f}, {-18, -18}, {CHECK_SIZE, CHECK_SIZE});
    Image* checkImage = WindowFactory::AddImage(check, "Sprites/UI/checkmark_badge");
    checkImage->SetRaycastTarget(false);
    // No tile is marked when built; the mark is handed on through the element below.
    checkImage->SetEnabled(false);

    auto* animator = tile->AddComponent<Animator>();
    animator->SetController(AnimatorController::Action());

    auto* element = tile->AddComponent<VisualiseElement>();
    element->VisualImage = previewImage;
    element->CheckMark = checkImage;
    element->Anim = animator;
    element->Btn = button;
    element->ElementName = theme;
    return element;
}

void BuildRow(GameObject* panel, const Row& row, float top, GameVisual& visual)
{
    GameObject* rowObject =
        WindowFactory::CreatePlaced(row.Name, panel, {0.5f, 1}, {0.5f, 1}, {0, top},
                                    {PANEL_WIDTH - 88, CAPTION_HEIGHT + ThemesWindow::TILE_SIZE + 24});
    GameObject* caption =
        WindowFactory::CreatePlaced("Caption", rowObject, {0, 1}, {0, 1}, {0, 0}, {PANEL_WIDTH - 88, CAPTION_HEIGHT});
    WindowFactory::AddLabel(caption, row.Caption, 40, Palette::SoftInk, true, TextAnchor::MiddleLeft);

    // Four tiles span 4 * 200 + 3 * 24 = 872, exactly the row's width of 960 - 88, so a fifth
    // would stick out at both ends.
    const auto count = static_cast<float>(row.Themes.size());
    const float span = count * ThemesWindow::TILE_SIZE + (count - 1) * TILE_GAP;
    // The tile's centre: 56 for the caption, 16 of gap and half a tile make -172, so tiles end at
    // -272, inside the row.
    const float y = -(CAPTION_HEIGHT + 16 + ThemesWindow::TILE_SIZE / 2);
    for (std::size_t i = 0; i < row.Themes.size(); ++i)
    {
        // Centres the tiles as a group: four lie at -336, -112, 112 and 336, three at -224, 0 and
        // 224.
        const float x =
            -span / 2 + ThemesWindow::TILE_SIZE / 2 + static_cast<float>(i) * (ThemesWindow::TILE_SIZE + TILE_GAP);
        // Tile and preview are appended in the same pass, so one index finds both. Keep the two
        // lists in step.
        visual.Elements.emplace_back(CreateTile(rowObject, row.Themes[i], x, y));
        visual.Previews.push_back(
            Resources::LoadSprite(std::string("Sprites/Previews/") + row.Folder + "/" + row.Themes[i]));
    }
}

} // namespace

const std::vector<std::string>& ThemesWindow::BackgroundThemes()
{
    static const std::vector<std::string> themes = {"Green", "Blue", "Burgundy", "Wood"};
    return themes;
}

ThemesWindowParts ThemesWindow::Build(const GameSceneParts& parts, Controller::GameManager* gameManager,
                                      GameObject* settingPanel)
{
    ThemesWindowParts result;
    result.Window = WindowFactory::CreateWindow("ThemesLayer", parts.Windows, "THEMES", "", PANEL_HEIGHT, PANEL_WIDTH);
    result.Window.Body->Owner()->SetActive(false);

    Controller::CardShirtManager* themes = parts.Themes;
    const Row rows[] = {
        {"Backgrounds", "Table", "Backgrounds", BackgroundThemes()},
        {"Backs", "Card back", "Backs", {"Blue", "Red", "Green", "Pattern"}},
        {"Fronts", "Card face", "Fronts", {"Classic", "Large", "FourColor"}},
    };
    // Paired with rows by index, so the order must be the same in both, and the loop's count of 3
    // must match their length.
    GameVisual* groups[] = {&themes->BackgroundVisual, &themes->CardBackVisual, &themes->CardFrontVisual};
    for (int i = 0; i < 3; ++i)
    {
        // The selector exists before this window, so its lists are emptied first; leftover entries
        // would shift the indexes of the new tiles.
        groups[i]->Elements.clear();
        groups[i]->Previews.clear();
        BuildRow(result.Window.Panel, rows[i], ROW_TOP - static_cast<float>(i) * ROW_STEP, *groups[i]);
    }

    // Placed under Managers and not inside the window, so the controller's object does not depend
    // on the layer being active.
    GameObject* controllerObject = WindowFactory::CreateObject("ThemesWindowController", parts.Managers);
    auto* controller = controllerObject->AddComponent<Controller::ThemesWindowController>();
    controller->GameManagerComponent = gameManager;
    controller->ThemesLayer = result.Window.Layer;
    controller->CardLayer = parts.CardLayer;
    result.Controller = controller;

    // The button's action keeps a plain pointer to the controller, which must live as long as the
    // button can be pressed.
    Button* close = WindowFactory::CreateButton("ThemesLayerCloseBtn", result.Window.Panel, "CLOSE", Palette::Accent,
                                                [controller] { controller->OnClickThemesLayerCloseBtn(); }, {520, 130});
    close->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 64}, {520, 130});

    // Without a settings panel no opening button is made and OpenButton stays null, so callers
    // must check it before use.
    if (settingPanel != nullptr)
    {
        result.OpenButton = WindowFactory::CreateButton("ThemesBtn", settingPanel, "Themes", Palette::Secondary,
                                                        [controller] { controller->OnClickThemesBtn(); }, {360, 110});
        result.OpenButton->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, GameWindows::ThemesButtonPosition(),
                                                      {360, 110});
    }
    return result;
}

} // namespace Kerrowan
