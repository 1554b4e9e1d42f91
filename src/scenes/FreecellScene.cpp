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

constexpr float W = FreecellScene::CARD_WIDTH;
constexpr float H = FreecellScene::CARD_HEIGHT;
// The room a column is given: its deal and a few more cards; a longer column squeezes into what the table has.
constexpr float COLUMN_ROOM = H + 8 * (H / 3.5f);
constexpr float BOTTOM_MARGIN = 10;
// Free cells and foundations in one row over the columns, on any screen.
constexpr Vector2 CONTENT{1080, TOP_MARGIN + H + ROW_GAP + COLUMN_ROOM + BOTTOM_MARGIN};

// Centre of grid slot `column` in the table, measured from its top-left corner.
Vector2 SlotPosition(float left, int column, int row)
{
    return {left + SIDE_MARGIN + W / 2 + static_cast<float>(column) * (W + FreecellScene::GAP),
            -(TOP_MARGIN + H / 2 + static_cast<float>(row) * (H + ROW_GAP))};
}

struct PileSlots
{
    int Right;
    int Left;
    int Row;
};

struct PlacedPile
{
    Deck* Pile;
    PileSlots Slots;
};

// Every pile at its slot, the row centred in the table's width.
float Arrange(const std::vector<PlacedPile>& piles, Vector2 room)
{
    const float scale = TableBuilder::FitScale(room, CONTENT);
    const float left = (room.x / scale - CONTENT.x) / 2;
    for (const PlacedPile& placed : piles)
    {
        TableBuilder::Place(placed.Pile, SlotPosition(left, placed.Slots.Right, placed.Slots.Row),
                            SlotPosition(left, placed.Slots.Left, placed.Slots.Row));
    }
    return scale;
}

FreecellDeck* AddPile(TableBuilder& table, std::vector<PlacedPile>& placed, const std::string& name, PileSlots slots,
                      const std::string& emptyPicture)
{
    auto* pile = table.AddPile<FreecellDeck>(name, SlotPosition(0, slots.Right, slots.Row),
                                             SlotPosition(0, slots.Left, slots.Row), emptyPicture);
    placed.push_back({pile, slots});
    return pile;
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
    table.AddCorrectlyDeck(parts.CardLayer, SlotPosition(0, 0, 0));
    std::vector<PlacedPile> placed;

    // Right hand: free cells on the left of the top row, foundations on the right; left hand mirrors the row.
    std::vector<Deck*> cells;
    for (int i = 0; i < FreecellCardLogic::FREECELL_SLOTS; ++i)
    {
        cells.push_back(AddPile(table, placed, "FreeCell " + std::to_string(i), {i, 4 + i, 0}, "slot_freecell"));
    }
    std::vector<Deck*> foundations;
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        foundations.push_back(
            AddPile(table, placed, "Foundation " + std::to_string(i), {4 + i, i, 0}, "slot_foundation"));
    }
    std::vector<Deck*> columns;
    RectTransform* columnArea = table.AddColumnArea();
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        columns.push_back(AddPile(table, placed, "Column " + std::to_string(i), {i, i, 1}, "slot_column"));
        columns.back()->TableArea = columnArea;
    }
    logic->AceDeckArray = foundations;
    logic->BottomDeckArray = columns;
    logic->FreecellDeckArray = cells;
    // The dealer's hand: no picture and no place of its own on the table.
    logic->PackDeck = AddPile(table, placed, "Stock", {3, 3, 0}, "");
    table.FinishPiles();
    table.Arrange([placed](Vector2 room) { return Arrange(placed, room); });
    table.AddCards<FreecellCard>(CARD_COUNT, SlotPosition(0, 3, 0));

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
