/*
 * Builds the developer menu: a shaded background, a title, a hint and a grid sized for the scenes
 * registered at that moment. The entries are collected first, because their number decides the
 * rows, the content size and the scale. The manager then receives the entries, the grid and a
 * function that makes one tile; Build itself makes no tiles. The overlay comes last, since its
 * button calls back into the manager.
 */
#include "editor/DevMenuScene.h"

#include "editor/EditorWidgets.h"
#include "editor/PreviewScenesManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kerrowan
{

using namespace Platform;

namespace
{

// Scene is the key looked up in the scene manager, Name the caption on the tile and Icon a sprite
// path. Key and caption may differ, as for "LayoutEditor".
struct KnownScene
{
    const char* Scene;
    const char* Name;
    const char* Icon;
};

// In the menu's order; any other registered scene follows with the generic icon.
const KnownScene KNOWN_SCENES[] = {
    {"Home", "Home", "Sprites/UI/icon_home"},
    {"Klondike", "Klondike", "Sprites/Cards/Classic/heart1"},
    {"Spider", "Spider", "Sprites/Cards/Classic/spade1"},
    {"FreeCell", "FreeCell", "Sprites/Cards/Classic/diamond1"},
    {"TriPeaks", "TriPeaks", "Sprites/Cards/Classic/club1"},
    {"LayoutEditor", "Layout editor", "Sprites/UI/icon_layouts"},
    {"Gallery", "Gallery", "Sprites/UI/icon_rules"},
};
constexpr const char* OTHER_SCENE_ICON = "Sprites/UI/icon_new_game";

// In the 300 units of height the icon takes 30 to 200 from the top and the name 210 to 280; a
// lower tile would push the name up into the icon.
constexpr Vector2 TILE_SIZE{470, 300};
constexpr Vector2 TILE_GAP{40, 36};
constexpr Vector2 ICON_SIZE{170, 170};
// Height kept above the grid: the title takes 0 to 100 and the hint 110 to 200, which leaves 50
// units before the first row.
constexpr float TITLE_BLOCK = 250;
constexpr float FILL = 0.85f; // of the window, at most, when the menu is shown larger

std::vector<PreviewScene> MenuEntries()
{
    std::vector<PreviewScene> entries;
    // Starting with the menu's own name keeps the second loop from adding a tile for the menu
    // itself.
    std::vector<std::string> listed{DevMenuScene::NAME};
    for (const KnownScene& known : KNOWN_SCENES)
    {
        if (SceneManager::HasScene(known.Scene))
        {
            entries.push_back({Resources::LoadSprite(known.Icon), known.Name, known.Scene});
            listed.emplace_back(known.Scene);
        }
    }
    for (const std::string& scene : SceneManager::SceneNames())
    {
        if (std::find(listed.begin(), listed.end(), scene) == listed.end())
        {
            entries.push_back({Resources::LoadSprite(OTHER_SCENE_ICON), scene, scene});
        }
    }
    return entries;
}

// The menu button: a tile whose icon is the button's picture, the name under it.
PreviewSceneItem* BuildSceneButton(GameObject* parent)
{
    GameObject* tile = GameObject::Create("SceneButton", parent);
    // The tile is returned inactive, so whoever calls this function has to activate it.
    tile->SetActive(false);
    tile->Transform().SetSizeDelta(TILE_SIZE);
    // Dark tiles: the white icons and the white cards both stand out on them.
    EditorWidgets::Picture(EditorWidgets::Fill("Panel", tile), "Sprites/UI/panel", Color::Hex(0x0B1A12, 0.78f), 64);
    GameObject* icon = GameObject::Create("Icon", tile);
    icon->Transform().Place({0.5f, 1}, {0.5f, 1}, {0, -30}, ICON_SIZE);
    Image* picture = EditorWidgets::Picture(icon, "", Color::White());
    picture->SetPreserveAspect(true);
    GameObject* name = EditorWidgets::Box("Name", tile, {20, TILE_SIZE.y - 90}, {TILE_SIZE.x - 40, 70});
    auto* item = tile->AddComponent<PreviewSceneItem>();
    // The text starts empty because no scene is known here; the caption has to be set through Txt.
    item->Txt = EditorWidgets::Label("Text", name, "", 42, Color::White(), true);
    auto* button = tile->AddComponent<Button>();
    button->SetTargetGraphic(picture);
    item->Btn = button;
    return item;
}

// The manager must exist before this call and stay alive as long as the button can be tapped: the
// click handler keeps a plain pointer to it.
GameObject* BuildOverlay(PreviewScenesManager* manager)
{
    // A root of its own: the menu keeps it across loads, so it is drawn over the scene opened from the menu.
    GameObject* overlay = GameObject::Create("PreviewSceneBtnsCanvas");
    overlay->Transform().Stretch();
    GameObject* pill = GameObject::Create("ForceOpenPreviewScene", overlay);
    pill->Transform().Place({1, 0.5f}, {1, 0.5f}, {-12, 0}, {250, 84});
    Image* background = EditorWidgets::Picture(pill, "Sprites/UI/button", Color::Hex(0x10161C, 0.78f), 40);
    GameObject* icon = GameObject::Create("Icon", pill);
    icon->Transform().Place({0, 0.5f}, {0, 0.5f}, {18, 0}, {52, 52});
    EditorWidgets::Picture(icon, "Sprites/UI/icon_home", Color::White())->SetRaycastTarget(false);
    // The 82 units on the left clear the icon, which ends at 18 + 52 = 70; with 14 on the right,
    // 154 of the 250 units remain for the text.
    EditorWidgets::Label("Caption", pill, "DEV MENU", 30, Color::White(), true, TextAnchor::MiddleLeft)
        ->Transform()
        .Stretch(82, 0, 14, 0);
    auto* button = pill->AddComponent<Button>();
    button->SetTargetGraphic(background);
    button->OnClick().AddListener([manager] { manager->ForceOpenPreviewScene(); });
    return overlay;
}

} // namespace

void DevMenuScene::Build(Scene& /*scene*/)
{
    GameObject* root = EditorWidgets::SceneRoot("DevMenu");
    EditorWidgets::Picture(EditorWidgets::Fill("Shade", root), "", Color::Black().WithAlpha(0.25f))
        ->SetRaycastTarget(false);

    const std::vector<PreviewScene> entries = MenuEntries();
    const Vector2 canvas = Canvas::Size();
    const int columns = canvas.x > canvas.y ? 4 : 2;
    // Rounds up, so that a part-filled last row counts: 7 entries in 4 columns give (7 + 3) / 4 =
    // 2 rows, and no entries give 0.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    // There is one gap fewer than tiles: 4 columns and 2 rows need 4 * 470 + 3 * 40 = 2000 by 2 *
    // 300 + 36 = 636. The max keeps an empty menu from getting a negative gap.
    const Vector2 gridSize{static_cast<float>(columns) * TILE_SIZE.x + static_cast<float>(columns - 1) * TILE_GAP.x,
                           static_cast<float>(rows) * TILE_SIZE.y +
                               static_cast<float>(std::max(0, rows - 1)) * TILE_GAP.y};
    GameObject* content = GameObject::Create("Content", root);
    const Vector2 contentSize{gridSize.x, TITLE_BLOCK + gridSize.y};
    content->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, contentSize);
    // Content of 2000 by 886 on a 3000 by 2000 canvas has ratios of 1.5 and about 2.26, so the
    // scale is 0.85 * 1.5 = 1.275. If the smaller ratio is under about 1.18, the scale stays 1.
    const float scale = std::max(1.0f, FILL * std::min(canvas.x / contentSize.x, canvas.y / contentSize.y));
    content->Transform().SetLocalScale({scale, scale, 1});

    GameObject* title = EditorWidgets::Box("Title", content, {0, 0}, {gridSize.x, 100});
    EditorWidgets::Label("Text", title, "DEVELOPER MENU", 64, Color::White(), true);
    GameObject* hint = EditorWidgets::Box("Hint", content, {0, 110}, {gridSize.x, 90});
    EditorWidgets::Label("Text", hint, "Open any scene. Four fingers on the screen, or DEV MENU, bring you back.", 32,
                         Color::White().WithAlpha(0.8f));

    GameObject* grid = EditorWidgets::Box("ScenesContainer", content, {0, TITLE_BLOCK}, gridSize);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    // Columns, cell size and spacing must be the values gridSize was worked out from, or the tiles
    // would not match their box.
    layout->SetColumns(columns);
    layout->SetCellSize(TILE_SIZE);
    layout->SetSpacing(TILE_GAP);

    auto* manager = GameObject::Create("PreviewScenesManager", root)->AddComponent<PreviewScenesManager>();
    manager->PreviewScene = NAME;
    manager->Scenes = entries;
    manager->SceneButton = &BuildSceneButton;
    manager->ScenesContainer = grid;
    manager->PreviewSceneBtnsCanvas = BuildOverlay(manager);
}

} // namespace Kerrowan
