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

// Centre of grid slot `column` in the table, measured from its top-left corner.
Vector2 SlotPosition(int column, int row)
{
    const float x =
        SIDE_MARGIN + KlondikeScene::CARD_WIDTH / 2 + column * (KlondikeScene::CARD_WIDTH + KlondikeScene::GAP);
    const float y = -(TOP_MARGIN + KlondikeScene::CARD_HEIGHT / 2 + row * (KlondikeScene::CARD_HEIGHT + ROW_GAP));
    return {x, y};
}

struct PileSlots
{
    int Right;
    int Left;
    int Row;
};

// Right hand: foundations on the left of the top row, the waste, then the stock at the right edge.
// Left hand mirrors it: the stock at the left edge, the waste beside it, the foundations on the right.
constexpr PileSlots FOUNDATION_SLOTS[FOUNDATION_COUNT] = {{0, 3, 0}, {1, 4, 0}, {2, 5, 0}, {3, 6, 0}};
constexpr PileSlots WASTE_SLOT{4, 1, 0};
constexpr PileSlots STOCK_SLOT{6, 0, 0};
constexpr Vector2 TOP_LEFT{0, 1};

KlondikeDeck* AddPile(TableBuilder& table, const std::string& name, PileSlots slots, const std::string& emptyPicture)
{
    return table.AddPile<KlondikeDeck>(name, SlotPosition(slots.Right, slots.Row), SlotPosition(slots.Left, slots.Row),
                                       emptyPicture);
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
    table.AddCorrectlyDeck(parts.CardLayer, SlotPosition(0, 0));

    std::vector<Deck*> foundations;
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        foundations.push_back(
            AddPile(table, "Foundation " + std::to_string(i), FOUNDATION_SLOTS[i], "slot_foundation"));
    }
    std::vector<Deck*> columns;
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        columns.push_back(AddPile(table, "Column " + std::to_string(i), {i, i, 1}, "slot_column"));
    }
    logic->AceDeckArray = foundations;
    logic->BottomDeckArray = columns;
    logic->WasteDeck = AddPile(table, "Waste", WASTE_SLOT, "slot_waste");
    logic->PackDeck = AddPile(table, "Stock", STOCK_SLOT, "pack_deck_rotate");
    table.FinishPiles();
    table.AddCards<KlondikeCard>(CARD_COUNT, SlotPosition(STOCK_SLOT.Right, STOCK_SLOT.Row));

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
