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

float SlotX(float slot)
{
    return SpiderScene::SIDE_MARGIN + SpiderScene::CARD_WIDTH / 2 + slot * (SpiderScene::CARD_WIDTH + SpiderScene::GAP);
}

// Centres measured from the table's top-left corner.
float RowY(int row)
{
    return -(TOP_MARGIN + SpiderScene::CARD_HEIGHT / 2 +
             static_cast<float>(row) * (SpiderScene::CARD_HEIGHT + ROW_GAP));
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

Placement StockPlacement()
{
    const float y = -(GameSceneBuilder::TABLE_HEIGHT - STOCK_BOTTOM_MARGIN - SpiderScene::CARD_HEIGHT / 2);
    return {{SlotX(COLUMN_COUNT - 1), y}, {SlotX(0) + PACK_STEP * (STOCK_DEALS - 1), y}};
}

SpiderDeck* AddPile(TableBuilder& table, const std::string& name, Placement placement, const std::string& emptyPicture)
{
    return table.AddPile<SpiderDeck>(name, placement.Right, placement.Left, emptyPicture);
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
    // Its lower edge is as far down as a column's top card may reach.
    GameObject* columnArea =
        WindowFactory::CreatePlaced("ColumnArea", parts.CardLayer, {0, 0}, {0, 0}, {0, COLUMN_BOTTOM_MARGIN},
                                    {Canvas::REFERENCE_WIDTH, GameSceneBuilder::TABLE_HEIGHT - COLUMN_BOTTOM_MARGIN});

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
        column->TableArea = &columnArea->Transform();
        columns.push_back(column);
    }
    logic->AceDeckArray = foundations;
    logic->BottomDeckArray = columns;
    logic->PackDeck = AddPile(table, "Stock", StockPlacement(), "pack_deck_rotate");
    table.FinishPiles();
    table.AddCards<SpiderCard>(CARD_COUNT, StockPlacement().Right);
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
