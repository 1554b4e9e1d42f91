#include "scenes/KlondikeScene.h"

#include "game/KlondikeGameManager.h"
#include "hints/KlondikeHintManager.h"
#include "platform/core/Scene.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/NewGameWindow.h"
#include "scenes/RulesTexts.h"
#include "scenes/TableBuilder.h"
#include "undo/KlondikeUndoPerformer.h"
#include "variants/klondike/KlondikeCard.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeDeck.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kerrowan
{

using namespace Platform;
using namespace Controller;

namespace
{

constexpr int COLUMN_COUNT = 7;
constexpr int FOUNDATION_COUNT = 4;
constexpr int CARD_COUNT = 52;
constexpr float SIDE_MARGIN = 20;
constexpr float TOP_MARGIN = 28;
constexpr float ROW_GAP = 36;
constexpr Vector2 CARD_SIZE{KlondikeScene::CARD_WIDTH, KlondikeScene::CARD_HEIGHT};

constexpr float W = KlondikeScene::CARD_WIDTH;
constexpr float H = KlondikeScene::CARD_HEIGHT;
constexpr float PITCH = W + KlondikeScene::GAP;
constexpr float ROW_PITCH = H + ROW_GAP;
// The room a column is given: its deepest deal (six cards face down) and seven open steps; a longer column
// squeezes into what the table has.
constexpr float COLUMN_ROOM = H + 6 * (H / 3.5f / 2) + 7 * (H / 3.5f);
constexpr float BOTTOM_MARGIN = 10;
// Portrait: stock, waste and foundations in one row over the columns.
constexpr Vector2 ROW_CONTENT{1080, TOP_MARGIN + H + ROW_GAP + COLUMN_ROOM + BOTTOM_MARGIN};
// Wide: the columns take the whole height between the foundations (two by two) at one side and stock and waste at
// the other.
constexpr float SIDE_GAP = 40;
constexpr float SIDE_WIDTH = 2 * W + KlondikeScene::GAP;
constexpr Vector2 SIDE_CONTENT{2 * SIDE_MARGIN + 2 * SIDE_WIDTH + 2 * SIDE_GAP + 7 * PITCH - KlondikeScene::GAP,
                               TOP_MARGIN + COLUMN_ROOM + BOTTOM_MARGIN};

struct PileSlots
{
    int Right;
    int Left;
    int Row;
};

// Centre of grid slot `column` in the row layout, measured from the table's top-left corner.
Vector2 SlotPosition(float left, int column, int row)
{
    return {left + SIDE_MARGIN + W / 2 + static_cast<float>(column) * PITCH,
            -(TOP_MARGIN + H / 2 + static_cast<float>(row) * ROW_PITCH)};
}

// Right hand: foundations on the left of the top row, the waste, then the stock at the right edge.
// Left hand mirrors it: the stock at the left edge, the waste beside it, the foundations on the right.
constexpr PileSlots FOUNDATION_SLOTS[FOUNDATION_COUNT] = {{0, 3, 0}, {1, 4, 0}, {2, 5, 0}, {3, 6, 0}};
constexpr PileSlots WASTE_SLOT{4, 1, 0};
constexpr PileSlots STOCK_SLOT{6, 0, 0};
constexpr Vector2 TOP_LEFT{0, 1};

struct KlondikePiles
{
    std::vector<Deck*> Foundations;
    std::vector<Deck*> Columns;
    Deck* Waste = nullptr;
    Deck* Stock = nullptr;
};

void PlaceInRow(const KlondikePiles& piles, float left)
{
    const auto place = [left](Deck* pile, PileSlots slots) {
        TableBuilder::Place(pile, SlotPosition(left, slots.Right, slots.Row),
                            SlotPosition(left, slots.Left, slots.Row));
    };
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        place(piles.Foundations[static_cast<std::size_t>(i)], FOUNDATION_SLOTS[i]);
    }
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        place(piles.Columns[static_cast<std::size_t>(i)], {i, i, 1});
    }
    place(piles.Waste, WASTE_SLOT);
    place(piles.Stock, STOCK_SLOT);
}

// Right hand: the foundations two by two at the left, the stock at the right edge with the waste below it, fanning
// under the stock. Left hand: the stock at the left edge over the waste, the foundations at the right.
void PlaceAtSides(const KlondikePiles& piles, float left)
{
    const float leftSide = left + SIDE_MARGIN + W / 2;
    const float columns = leftSide + SIDE_WIDTH + SIDE_GAP;
    const float rightSide = columns + 7 * PITCH - KlondikeScene::GAP + SIDE_GAP;
    const auto at = [](float x, int slot, int row) {
        return Vector2{x + static_cast<float>(slot) * PITCH,
                       -(TOP_MARGIN + H / 2 + static_cast<float>(row) * ROW_PITCH)};
    };
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        TableBuilder::Place(piles.Foundations[static_cast<std::size_t>(i)], at(leftSide, i % 2, i / 2),
                            at(rightSide, i % 2, i / 2));
    }
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        const Vector2 place = at(columns, i, 0);
        TableBuilder::Place(piles.Columns[static_cast<std::size_t>(i)], place, place);
    }
    TableBuilder::Place(piles.Stock, at(rightSide, 1, 0), at(leftSide, 0, 0));
    TableBuilder::Place(piles.Waste, at(rightSide, 0, 1), at(leftSide, 0, 1));
}

float Arrange(const KlondikePiles& piles, Vector2 room)
{
    const float row = TableBuilder::FitScale(room, ROW_CONTENT);
    const float side = TableBuilder::FitScale(room, SIDE_CONTENT);
    const float scale = std::max(row, side);
    const Vector2 content = side > row ? SIDE_CONTENT : ROW_CONTENT;
    const float left = (room.x / scale - content.x) / 2;
    if (side > row)
    {
        PlaceAtSides(piles, left);
    }
    else
    {
        PlaceInRow(piles, left);
    }
    return scale;
}

KlondikeDeck* AddPile(TableBuilder& table, const std::string& name, PileSlots slots, const std::string& emptyPicture)
{
    return table.AddPile<KlondikeDeck>(name, SlotPosition(0, slots.Right, slots.Row),
                                       SlotPosition(0, slots.Left, slots.Row), emptyPicture);
}

WindowParts BuildGameLayer(GameObject* windows, GameManager* gm, Toggle*& oneDraw, Toggle*& threeDraw)
{
    WindowParts w = NewGameWindow::Create(windows, "How many cards do you turn from the stock?", 700);
    const std::vector<Toggle*> toggles = NewGameWindow::CreateToggleRow(
        w, "RuleToggles", -300, {760, 110}, {{"OneDrawRuleToggle", "Draw 1"}, {"ThreeDrawRuleToggle", "Draw 3"}},
        {320, 90}, 30);
    oneDraw = toggles[0];
    threeDraw = toggles[1];
    oneDraw->SetIsOnWithoutNotify(true);
    NewGameWindow::AddDealButtons(w, gm);
    return w;
}

} // namespace

void KlondikeScene::Build(Scene& /*scene*/)
{
    GameSceneParts parts = GameSceneBuilder::BuildFrame("KlondikeScene");
    auto* logic = parts.CardLayer->AddComponent<KlondikeCardLogic>();
    TableBuilder table(parts, *logic, CARD_SIZE, TOP_LEFT);
    table.TintNondraggableCards();
    table.AddCorrectlyDeck(parts.CardLayer, SlotPosition(0, 0, 0));

    std::vector<Deck*> foundations;
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        foundations.push_back(
            AddPile(table, "Foundation " + std::to_string(i), FOUNDATION_SLOTS[i], "slot_foundation"));
    }
    std::vector<Deck*> columns;
    RectTransform* columnArea = table.AddColumnArea();
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        columns.push_back(AddPile(table, "Column " + std::to_string(i), {i, i, 1}, "slot_column"));
        columns.back()->TableArea = columnArea;
    }
    logic->AceDeckArray = foundations;
    logic->BottomDeckArray = columns;
    logic->WasteDeck = AddPile(table, "Waste", WASTE_SLOT, "slot_waste");
    logic->PackDeck = AddPile(table, "Stock", STOCK_SLOT, "pack_deck_rotate");
    table.FinishPiles();
    const KlondikePiles piles{foundations, columns, logic->WasteDeck.Get(), logic->PackDeck.Get()};
    table.Arrange([piles](Vector2 room) { return Arrange(piles, room); });
    table.AddCards<KlondikeCard>(CARD_COUNT, SlotPosition(0, STOCK_SLOT.Right, STOCK_SLOT.Row));

    const auto controllers = table.AddControllers<KlondikeUndoPerformer, KlondikeHintManager, KlondikeGameManager>(
        Model::Enum::AutoCompleteMode::OnlyWhenAllDecksClear);

    // Windows: the new-game window first, then the ones every game scene shares.
    Toggle* oneDraw = nullptr;
    Toggle* threeDraw = nullptr;
    WindowParts gameLayer = BuildGameLayer(parts.Windows, controllers.Manager, oneDraw, threeDraw);
    logic->SetRuleToggles(oneDraw, threeDraw);
    CommonWindowsInputs inputs;
    inputs.Texts = RulesTexts::Klondike();
    inputs.ShowStatisticRuleToggles = true;
    table.AddCommonWindows(controllers, gameLayer, inputs);
}

} // namespace Kerrowan
