#include "scenes/FreecellScene.h"

#include "game/FreecellGameManager.h"
#include "hints/FreecellHintManager.h"
#include "platform/core/Scene.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/NewGameWindow.h"
#include "scenes/RulesTexts.h"
#include "scenes/TableBuilder.h"
#include "undo/FreecellUndoPerformer.h"
#include "variants/freecell/FreecellCard.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/freecell/FreecellDeck.h"

#include <string>
#include <vector>

namespace Kerrowan
{

using namespace Platform;
using namespace Controller;

namespace
{

constexpr int COLUMN_COUNT = 8;
constexpr int FOUNDATION_COUNT = 4;
constexpr int CARD_COUNT = 52;
constexpr float SIDE_MARGIN =
    (1080 - COLUMN_COUNT * FreecellScene::CARD_WIDTH - (COLUMN_COUNT - 1) * FreecellScene::GAP) / 2;
constexpr float TOP_MARGIN = 28;
constexpr float ROW_GAP = 40;
constexpr Vector2 CARD_SIZE{FreecellScene::CARD_WIDTH, FreecellScene::CARD_HEIGHT};
constexpr Vector2 TOP_LEFT{0, 1};

// Centre of grid slot `column` in the table, measured from its top-left corner.
Vector2 SlotPosition(int column, int row)
{
    const float x =
        SIDE_MARGIN + FreecellScene::CARD_WIDTH / 2 + column * (FreecellScene::CARD_WIDTH + FreecellScene::GAP);
    const float y = -(TOP_MARGIN + FreecellScene::CARD_HEIGHT / 2 + row * (FreecellScene::CARD_HEIGHT + ROW_GAP));
    return {x, y};
}

struct PileSlots
{
    int Right;
    int Left;
    int Row;
};

FreecellDeck* AddPile(TableBuilder& table, const std::string& name, PileSlots slots, const std::string& emptyPicture)
{
    return table.AddPile<FreecellDeck>(name, SlotPosition(slots.Right, slots.Row), SlotPosition(slots.Left, slots.Row),
                                       emptyPicture);
}

struct NewGameToggles
{
    Toggle* One = nullptr;
    Toggle* Two = nullptr;
    Toggle* Four = nullptr;
    Toggle* Random = nullptr;
    Toggle* Easy = nullptr;
};

// A titled row of exclusive choices inside the new-game window.
std::vector<Toggle*> CreateChoiceRow(GameObject* panel, const std::string& name, const std::string& caption, float y,
                                     const std::vector<std::pair<std::string, std::string>>& choices)
{
    GameObject* captionObject =
        WindowFactory::CreatePlaced(name + "Title", panel, {0.5f, 1}, {0.5f, 1}, {0, y}, {760, 56});
    WindowFactory::AddLabel(captionObject, caption, 40, Palette::SoftInk, true);

    const float rowWidth = 820;
    GameObject* group = WindowFactory::CreatePlaced(name, panel, {0.5f, 1}, {0.5f, 1}, {0, y - 70}, {rowWidth, 100});
    auto* toggleGroup = group->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    const float cell = rowWidth / static_cast<float>(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i)
    {
        const Vector2 size{cell - 20, 90};
        Toggle* toggle = WindowFactory::CreateToggle(choices[i].first, group, choices[i].second, toggleGroup, size);
        toggle->Owner()->Transform().Place({0, 0.5f}, {0.5f, 0.5f}, {cell * (static_cast<float>(i) + 0.5f), 0}, size);
        // The caption carries the disabled tint, so a locked choice looks locked.
        if (GameObject* label = toggle->Owner()->FindChild("Label"))
        {
            if (auto* text = label->GetComponent<Text>())
            {
                toggle->SetTargetGraphic(text);
                toggle->SetColors(Color::White(), Color{0.85f, 0.85f, 0.85f, 1}, Color{1, 1, 1, 0.35f});
            }
        }
        toggles.push_back(toggle);
    }
    return toggles;
}

WindowParts BuildGameLayer(GameObject* windows, GameManager* gm, NewGameToggles& toggles)
{
    WindowParts w = NewGameWindow::Create(windows, "", 860);
    const std::vector<Toggle*> amount = CreateChoiceRow(
        w.Panel, "FreecellAmountToggles", "Free cells", -200,
        {{"OneFreecellToggle", "1 cell"}, {"TwoFreecellToggle", "2 cells"}, {"FourFreecellToggle", "4 cells"}});
    const std::vector<Toggle*> difficulty = CreateChoiceRow(w.Panel, "FreecellDifficultyToggles", "Deal", -420,
                                                            {{"RandomToggle", "Random"}, {"EasyToggle", "Easy"}});
    toggles = {amount[0], amount[1], amount[2], difficulty[0], difficulty[1]};

    NewGameWindow::AddDealButtons(w, gm);
    return w;
}

} // namespace

void FreecellScene::Build(Scene& /*scene*/)
{
    GameSceneParts parts = GameSceneBuilder::BuildFrame("FreecellScene");
    auto* logic = parts.CardLayer->AddComponent<FreecellCardLogic>();
    TableBuilder table(parts, *logic, CARD_SIZE, TOP_LEFT);
    table.TintNondraggableCards();
    table.AddCorrectlyDeck(parts.CardLayer, SlotPosition(0, 0));

    // Right hand: free cells on the left of the top row, foundations on the right; left hand mirrors the row.
    std::vector<Deck*> cells;
    for (int i = 0; i < FreecellCardLogic::FREECELL_SLOTS; ++i)
    {
        cells.push_back(AddPile(table, "FreeCell " + std::to_string(i), {i, 4 + i, 0}, "slot_freecell"));
    }
    std::vector<Deck*> foundations;
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        foundations.push_back(AddPile(table, "Foundation " + std::to_string(i), {4 + i, i, 0}, "slot_foundation"));
    }
    std::vector<Deck*> columns;
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        columns.push_back(AddPile(table, "Column " + std::to_string(i), {i, i, 1}, "slot_column"));
    }
    logic->AceDeckArray = foundations;
    logic->BottomDeckArray = columns;
    logic->FreecellDeckArray = cells;
    // The dealer's hand: no picture and no place of its own on the table.
    logic->PackDeck = AddPile(table, "Stock", {3, 3, 0}, "");
    table.FinishPiles();
    table.AddCards<FreecellCard>(CARD_COUNT, SlotPosition(3, 0));

    // The dealing stock is empty once the cards are out, so this mode offers auto-complete exactly when every
    // column is one movable run: the table is won out and only moves home are left.
    const auto controllers = table.AddControllers<FreecellUndoPerformer, FreecellHintManager, FreecellGameManager>(
        Model::Enum::AutoCompleteMode::OnlyWhenAllDecksClear);

    // Windows: the new-game window first, then the ones every game scene shares.
    NewGameToggles toggles;
    WindowParts gameLayer = BuildGameLayer(parts.Windows, controllers.Manager, toggles);
    logic->SetFreecellToggles(toggles.One, toggles.Two, toggles.Four, toggles.Random, toggles.Easy);
    CommonWindowsInputs inputs;
    inputs.Texts = RulesTexts::FreeCell();
    table.AddCommonWindows(controllers, gameLayer, inputs);
}

} // namespace Kerrowan
