#include "scenes/TripeaksScene.h"

#include "game/TripeaksGameManager.h"
#include "hints/TripeaksHintManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/VisualiseElement.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/NewGameWindow.h"
#include "scenes/RulesTexts.h"
#include "scenes/TableBuilder.h"
#include "undo/TripeaksUndoPerformer.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksCardLogic.h"
#include "variants/tripeaks/TripeaksDeck.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kerrowan
{

using namespace Platform;
using namespace Controller;

namespace
{

constexpr int CARD_COUNT = 52;
constexpr Vector2 CARD_SIZE{TripeaksScene::CARD_WIDTH, TripeaksScene::CARD_HEIGHT};
constexpr Vector2 TOP_CENTRE{0.5f, 1};
constexpr float LAYOUT_TOP = 160; // from the top of the table to the top of the layout area
constexpr float ROW_GAP = 80;     // between the layout area and the waste row
constexpr float PILE_ROW_Y = -(LAYOUT_TOP + TripeaksScene::LAYOUT_HEIGHT + ROW_GAP + TripeaksScene::CARD_HEIGHT / 2);
// The stock fans to the left of its anchor, so each hand keeps the fan clear of the waste.
constexpr Vector2 WASTE_RIGHT{-110, PILE_ROW_Y};
constexpr Vector2 STOCK_RIGHT{230, PILE_ROW_Y};
constexpr Vector2 WASTE_LEFT{190, PILE_ROW_Y};
constexpr Vector2 STOCK_LEFT{-110, PILE_ROW_Y};
// The layout over its waste row; on a wide screen the waste row stands beside the layout. Both centred in the room.
constexpr float MARGIN = 20;
constexpr float ROW_HEIGHT = TripeaksScene::LAYOUT_HEIGHT + ROW_GAP + TripeaksScene::CARD_HEIGHT;
constexpr Vector2 CONTENT{1080, ROW_HEIGHT + 2 * MARGIN};
constexpr float SIDE_GAP = 60;
constexpr float PILES_WIDTH = 520; // waste and stock with the stock's fan, either hand
constexpr Vector2 WIDE_CONTENT{TripeaksScene::LAYOUT_WIDTH + SIDE_GAP + PILES_WIDTH + 2 * MARGIN,
                               TripeaksScene::LAYOUT_HEIGHT + 2 * MARGIN};
constexpr Vector2 PREVIEW_SIZE{400, 300};
constexpr Vector2 LAYOUTS_VIEW{860, 660};
constexpr int LAYOUT_COLUMNS = 2;
constexpr float LAYOUT_GAP = 40;
constexpr float LAYOUT_PADDING = 10;
constexpr float CHECK_MARK_SIZE = 84;

struct TripeaksPiles
{
    GameObject* Layout = nullptr;
    Deck* Waste = nullptr;
    Deck* Stock = nullptr;
};

float Arrange(const TripeaksPiles& piles, Vector2 room)
{
    const float narrow = TableBuilder::FitScale(room, CONTENT);
    const float wideScale = TableBuilder::FitScale(room, WIDE_CONTENT);
    if (wideScale > narrow)
    {
        // The layout at one side, waste and stock at the other.
        const float height = room.y / wideScale;
        const float y = -height / 2;
        const float half = TripeaksScene::LAYOUT_WIDTH / 2;
        const float layoutX = -(WIDE_CONTENT.x / 2 - MARGIN - half);
        const float pilesStart = layoutX + half + SIDE_GAP + TripeaksScene::CARD_WIDTH / 2;
        TableBuilder::Place(piles.Layout, {layoutX, y}, {-layoutX, y});
        // The right hand keeps the layout on the left, the waste next to it; the left hand mirrors it, and its
        // stock fans out towards the screen's edge.
        TableBuilder::Place(piles.Waste, {pilesStart, y}, {-pilesStart, y});
        TableBuilder::Place(piles.Stock, {pilesStart + (STOCK_RIGHT.x - WASTE_RIGHT.x), y},
                            {-pilesStart - (WASTE_LEFT.x - STOCK_LEFT.x), y});
        return wideScale;
    }
    // As high as the layout was on a phone, or centred in a shorter room.
    const float height = room.y / narrow;
    const float top = std::min(LAYOUT_TOP, (height - ROW_HEIGHT) / 2);
    const float rowY = -(top + TripeaksScene::LAYOUT_HEIGHT + ROW_GAP + TripeaksScene::CARD_HEIGHT / 2);
    const Vector2 layout{0, -(top + TripeaksScene::LAYOUT_HEIGHT / 2)};
    TableBuilder::Place(piles.Layout, layout, layout);
    TableBuilder::Place(piles.Waste, {WASTE_RIGHT.x, rowY}, {WASTE_LEFT.x, rowY});
    TableBuilder::Place(piles.Stock, {STOCK_RIGHT.x, rowY}, {STOCK_LEFT.x, rowY});
    return narrow;
}

WindowParts BuildGameLayer(GameObject* windows, TripeaksGameManager* gm)
{
    WindowParts w = NewGameWindow::Create(windows, "Start a new deal or replay this one.", 680);

    // The way to the layouts window: an icon with its caption, between the text and the deal buttons.
    GameObject* layouts =
        WindowFactory::CreatePlaced("LayoutSettingBtn", w.Panel, {0.5f, 1}, {0.5f, 1}, {0, -300}, {420, 110});
    Image* layoutsBackground = WindowFactory::AddImage(layouts, "Sprites/UI/button", Palette::Gold, 40);
    GameObject* icon = WindowFactory::CreatePlaced("Icon", layouts, {0, 0.5f}, {0, 0.5f}, {30, 0}, {70, 70});
    WindowFactory::AddImage(icon, "Sprites/UI/icon_layouts")->SetRaycastTarget(false);
    GameObject* caption = GameObject::Create("Caption", layouts);
    caption->Transform().Stretch(110, 0, 24, 0);
    WindowFactory::AddLabel(caption, "LAYOUTS", 42, Color::White(), true);
    auto* layoutsButton = layouts->AddComponent<Button>();
    layoutsButton->SetTargetGraphic(layoutsBackground);
    WindowFactory::Bind(layoutsButton, [gm] { gm->OnClickLayoutSettingBtn(); });

    NewGameWindow::AddDealButtons(w, gm);
    return w;
}

// One picture tile of the layouts window: the preview, its check mark in the corner, the whole tile a button.
VisualiseElement* BuildLayoutTile(GameObject* parent)
{
    const std::string name = "LayoutTile" + std::to_string(parent->Children().size() + 1);
    GameObject* tile = GameObject::Create(name, parent);
    tile->Transform().SetSizeDelta(PREVIEW_SIZE);
    Image* picture = WindowFactory::AddImage(tile, "");
    picture->SetPreserveAspect(true);
    GameObject* mark = WindowFactory::CreatePlaced("CheckMark", tile, {1, 1}, {0.5f, 0.5f}, {-30, -30},
                                                   {CHECK_MARK_SIZE, CHECK_MARK_SIZE});
    Image* checkMark = WindowFactory::AddImage(mark, "Sprites/UI/checkmark_badge");
    checkMark->SetRaycastTarget(false);

    auto* element = tile->AddComponent<VisualiseElement>();
    element->VisualImage = picture;
    element->CheckMark = checkMark;
    element->ElementName = name;
    auto* button = tile->AddComponent<Button>();
    button->SetTargetGraphic(picture);
    WindowFactory::Bind(button, nullptr);
    element->Btn = button;
    tile->SetActive(false);
    return element;
}

WindowParts BuildLayoutsWindow(GameObject* windows, TripeaksGameManager* gm, std::size_t layoutCount,
                               GameObject*& content)
{
    WindowParts w = WindowFactory::CreateWindow("LayoutsSettings", windows, "LAYOUTS",
                                                "Tap a layout to switch it on or off. New deals use the layouts "
                                                "that are on.",
                                                1220);
    // Two rows show at once; layouts saved by the layout editor can make more, and the grid scrolls.
    GameObject* viewport =
        WindowFactory::CreatePlaced("LayoutsViewport", w.Panel, {0.5f, 1}, {0.5f, 1}, {0, -290}, LAYOUTS_VIEW);
    WindowFactory::AddImage(viewport, "", Color::Clear());
    viewport->AddComponent<Mask>();
    const auto rows = static_cast<float>((layoutCount + LAYOUT_COLUMNS - 1) / LAYOUT_COLUMNS);
    const float gridHeight = rows * PREVIEW_SIZE.y + std::max(0.0f, rows - 1) * LAYOUT_GAP + 2 * LAYOUT_PADDING;
    content = WindowFactory::CreatePlaced("LayoutsContent", viewport, {0.5f, 1}, {0.5f, 1}, {0, 0},
                                          {LAYOUTS_VIEW.x, std::max(LAYOUTS_VIEW.y, gridHeight)});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->SetColumns(LAYOUT_COLUMNS);
    grid->SetCellSize(PREVIEW_SIZE);
    grid->SetSpacing({LAYOUT_GAP, LAYOUT_GAP});
    grid->SetPadding(LAYOUT_PADDING);
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(&content->Transform());
    Button* close = WindowFactory::CreateButton("LayoutsSettingsLayerCloseBtn", w.Panel, "CLOSE", Palette::Accent,
                                                [gm] { gm->OnClickLayoutsSettingsLayerCloseBtn(); }, {520, 130});
    close->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 64}, {520, 130});
    return w;
}

} // namespace

void TripeaksScene::Build(Scene& /*scene*/)
{
    std::shared_ptr<TripeaksLayoutContainer> layouts = TripeaksLayoutContainer::LoadInPlay();

    GameSceneParts parts = GameSceneBuilder::BuildFrame("TripeaksScene");
    auto* logic = parts.CardLayer->AddComponent<TripeaksCardLogic>();
    TableBuilder table(parts, *logic, CARD_SIZE, TOP_CENTRE);
    logic->LayoutContainer = layouts;
    table.AddCorrectlyDeck(table.Placements(), WASTE_RIGHT);

    // The layout area: slot positions are measured from its centre.
    GameObject* layoutArea =
        WindowFactory::CreatePlaced("Layout", parts.CardLayer, TOP_CENTRE, {0.5f, 0.5f},
                                    {0, -(LAYOUT_TOP + LAYOUT_HEIGHT / 2)}, {LAYOUT_WIDTH, LAYOUT_HEIGHT});
    auto* layoutPile = layoutArea->AddComponent<TripeaksDeck>();
    layoutPile->CardLogicComponent = logic;
    logic->TripeaksDeck = layoutPile;
    table.FollowHand(layoutArea);
    logic->WasteDeck = table.AddPile<TripeaksDeck>("Waste", WASTE_RIGHT, WASTE_LEFT, "slot_waste");
    logic->PackDeck = table.AddPile<TripeaksDeck>("Stock", STOCK_RIGHT, STOCK_LEFT, "pack_deck_rotate");
    table.FinishPiles();
    const TripeaksPiles piles{layoutArea, logic->WasteDeck.Get(), logic->PackDeck.Get()};
    table.Arrange([piles](Vector2 room) { return Arrange(piles, room); });
    table.AddCards<TripeaksCard>(CARD_COUNT, STOCK_RIGHT);

    const auto controllers = table.AddControllers<TripeaksUndoPerformer, TripeaksHintManager, TripeaksGameManager>(
        Model::Enum::AutoCompleteMode::FullGameSession);
    controllers.VariantUndo->LayoutContainer = layouts;
    layoutPile->SetGameManager(controllers.Manager);

    // Windows: the new-game and layouts windows first, then the ones every game scene shares.
    TripeaksGameManager* gm = controllers.VariantManager;
    WindowParts gameLayer = BuildGameLayer(parts.Windows, gm);
    GameObject* layoutsContent = nullptr;
    WindowParts layoutsWindow = BuildLayoutsWindow(parts.Windows, gm, layouts->Layouts.size(), layoutsContent);
    gm->SetLayoutsWindow(layoutsWindow.Layer, layoutsContent, layouts, &BuildLayoutTile);

    CommonWindowsInputs inputs;
    inputs.Texts = RulesTexts::TriPeaks();
    table.AddCommonWindows(controllers, gameLayer, inputs);
}

} // namespace Kerrowan
