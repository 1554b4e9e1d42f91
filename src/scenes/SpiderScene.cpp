#include "scenes/SpiderScene.h"

#include "game/SpiderGameManager.h"
#include "hints/SpiderHintManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/NewGameWindow.h"
#include "scenes/RulesTexts.h"
#include "scenes/TableBuilder.h"
#include "undo/SpiderUndoPerformer.h"
#include "variants/spider/SpiderCard.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/spider/SpiderDeck.h"

#include <string>
#include <vector>

namespace Kerrowan
{

using namespace Platform;
using namespace Controller;
using Model::Enum::SpiderSuitsType;

namespace
{

constexpr int COLUMN_COUNT = 10;
constexpr int FOUNDATION_COUNT = 8;
constexpr int CARD_COUNT = 104;
constexpr int STOCK_DEALS = 5;
constexpr float TOP_MARGIN = 20;
constexpr float ROW_GAP = 24;
// The stock keeps clear of the tab that hides the bottom bar, which reaches up into the table's corner.
constexpr float STOCK_BOTTOM_MARGIN = 80;
// Columns end a little above the bottom bar.
constexpr float COLUMN_BOTTOM_MARGIN = 10;
constexpr Vector2 CARD_SIZE{SpiderScene::CARD_WIDTH, SpiderScene::CARD_HEIGHT};
constexpr float PACK_STEP = SpiderScene::CARD_WIDTH / 3; // the rules engine's stock spacing
constexpr Vector2 TOP_LEFT{0, 1};

constexpr float W = SpiderScene::CARD_WIDTH;
constexpr float H = SpiderScene::CARD_HEIGHT;
// The room a column is given: a deal's column and a few more cards; a longer column squeezes into what the table
// has.
constexpr float COLUMN_ROOM = H + 8 * (H / 3.5f);
constexpr float COLUMNS_TOP = TOP_MARGIN + H + ROW_GAP;
constexpr float COLUMNS_WIDTH = 1080;
constexpr Vector2 CONTENT{COLUMNS_WIDTH, COLUMNS_TOP + COLUMN_ROOM + COLUMN_BOTTOM_MARGIN};
// Wide: the stock beside the row of completed runs, clear of the columns.
constexpr float STOCK_FAN = PACK_STEP * (STOCK_DEALS - 1);
constexpr float STOCK_GAP = 30;
constexpr float WIDE_STOCK_WIDTH = STOCK_GAP + STOCK_FAN + W + SpiderScene::SIDE_MARGIN;
constexpr Vector2 WIDE_CONTENT{COLUMNS_WIDTH + WIDE_STOCK_WIDTH, CONTENT.y};

float SlotX(float slot)
{
    return SpiderScene::SIDE_MARGIN + W / 2 + slot * (W + SpiderScene::GAP);
}

// Centres measured from the table's top-left corner.
float RowY(int row)
{
    return -(TOP_MARGIN + H / 2 + static_cast<float>(row) * (H + ROW_GAP));
}

struct Placement
{
    Vector2 Right;
    Vector2 Left;
};

// Right hand: the places for completed runs from the left edge, the stock in the bottom-right corner fanned to
// the left. Left hand mirrors it: the places end at the right edge and the stock's fan starts at the left edge.
Placement FoundationPlacement(int i)
{
    return {{SlotX(static_cast<float>(i)), RowY(0)},
            {SlotX(static_cast<float>(i + COLUMN_COUNT - FOUNDATION_COUNT)), RowY(0)}};
}

// Bottom of the table as it is while a banner is shown: `tableHeight` in table units.
Placement StockPlacement(float tableHeight)
{
    const float y = -(tableHeight - STOCK_BOTTOM_MARGIN - H / 2);
    return {{SlotX(COLUMN_COUNT - 1), y}, {SlotX(0) + STOCK_FAN, y}};
}

SpiderDeck* AddPile(TableBuilder& table, const std::string& name, Placement placement, const std::string& emptyPicture)
{
    return table.AddPile<SpiderDeck>(name, placement.Right, placement.Left, emptyPicture);
}

struct SpiderPiles
{
    std::vector<Deck*> Foundations;
    std::vector<Deck*> Columns;
    Deck* Stock = nullptr;
};

void Shift(Placement& placement, float right, float left)
{
    placement.Right.x += right;
    placement.Left.x += left;
}

// Ten columns across, the row of completed runs over them; the stock at the bottom corner, or on a wide screen at
// the end of the top row, where no column reaches.
float Arrange(const SpiderPiles& piles, Vector2 room)
{
    const float narrow = TableBuilder::FitScale(room, CONTENT);
    const float wideScale = TableBuilder::FitScale(room, WIDE_CONTENT);
    const bool wide = wideScale >= narrow;
    const float scale = wide ? wideScale : narrow;
    const Vector2 content = wide ? WIDE_CONTENT : CONTENT;
    const float left = (room.x / scale - content.x) / 2;
    // Left hand on a wide screen: the stock comes first, the columns after it.
    const float columnsLeft = wide ? left + WIDE_STOCK_WIDTH : left;
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        Placement placement = FoundationPlacement(i);
        Shift(placement, left, columnsLeft);
        TableBuilder::Place(piles.Foundations[static_cast<std::size_t>(i)], placement.Right, placement.Left);
    }
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        const Vector2 position{SlotX(static_cast<float>(i)), RowY(1)};
        TableBuilder::Place(piles.Columns[static_cast<std::size_t>(i)], {position.x + left, position.y},
                            {position.x + columnsLeft, position.y});
    }
    Placement stock = StockPlacement(room.y / scale);
    if (wide)
    {
        stock.Right = {COLUMNS_WIDTH + STOCK_GAP + STOCK_FAN + W / 2, RowY(0)};
        stock.Left = {SpiderScene::SIDE_MARGIN + STOCK_FAN + W / 2, RowY(0)};
    }
    Shift(stock, left, left);
    TableBuilder::Place(piles.Stock, stock.Right, stock.Left);
    return scale;
}

struct SuitToggles
{
    Toggle* One = nullptr;
    Toggle* Two = nullptr;
    Toggle* Four = nullptr;
};

WindowParts BuildGameLayer(GameObject* windows, GameManager* gm, SuitToggles& toggles)
{
    WindowParts w = NewGameWindow::Create(windows, "How many suits do you want to play with?", 700);
    const std::vector<Toggle*> row = NewGameWindow::CreateToggleRow(
        w, "SuitsToggles", -300, {860, 110},
        {{"OneSuitToggle", "1 suit"}, {"TwoSuitsToggle", "2 suits"}, {"FourSuitsToggle", "4 suits"}}, {270, 90}, 10);
    toggles = {row[0], row[1], row[2]};
    NewGameWindow::AddDealButtons(w, gm);
    return w;
}

} // namespace

void SpiderScene::Register()
{
    SceneManager::RegisterScene("Spider", &SpiderScene::Build);
}

void SpiderScene::Build(Scene& /*scene*/)
{
    GameSceneParts parts = GameSceneBuilder::BuildFrame("SpiderScene");
    auto* logic = parts.CardLayer->AddComponent<SpiderCardLogic>();
    logic->CurrentSpiderSuitsType = SpiderSuitsType::FourSuits;
    TableBuilder table(parts, *logic, CARD_SIZE, TOP_LEFT);
    table.TintNondraggableCards();
    table.AddCorrectlyDeck(parts.CardLayer, {SlotX(0), RowY(0)});
    RectTransform* columnArea = table.AddColumnArea();

    std::vector<Deck*> foundations;
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        foundations.push_back(
            AddPile(table, "Foundation " + std::to_string(i), FoundationPlacement(i), "slot_foundation_spade"));
    }
    std::vector<Deck*> columns;
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        const Vector2 position{SlotX(static_cast<float>(i)), RowY(1)};
        SpiderDeck* column = AddPile(table, "Column " + std::to_string(i), {position, position}, "slot_column");
        column->TableArea = columnArea;
        columns.push_back(column);
    }
    logic->AceDeckArray = foundations;
    logic->BottomDeckArray = columns;
    logic->PackDeck = AddPile(table, "Stock", StockPlacement(GameSceneBuilder::TABLE_HEIGHT), "pack_deck_rotate");
    table.FinishPiles();
    const SpiderPiles piles{foundations, columns, logic->PackDeck.Get()};
    table.Arrange([piles](Vector2 room) { return Arrange(piles, room); });
    table.AddCards<SpiderCard>(CARD_COUNT, StockPlacement(GameSceneBuilder::TABLE_HEIGHT).Right);
    logic->CardNumberArray.assign(CARD_COUNT, 0);

    const auto controllers = table.AddControllers<SpiderUndoPerformer, SpiderHintManager, SpiderGameManager>(
        Model::Enum::AutoCompleteMode::OnlyWhenAllDecksClear);

    // Windows: the new-game window first, then the ones every game scene shares.
    SuitToggles toggles;
    WindowParts gameLayer = BuildGameLayer(parts.Windows, controllers.Manager, toggles);
    logic->SetSuitsToggles(toggles.One, toggles.Two, toggles.Four);
    CommonWindowsInputs inputs;
    inputs.Texts = RulesTexts::Spider();
    table.AddCommonWindows(controllers, gameLayer, inputs);
}

} // namespace Kerrowan
