#include "scenes/FreecellScene.h"

#include "game/CongratulationManager.h"
#include "game/FreecellGameManager.h"
#include "game/TutorialManager.h"
#include "hints/AutoCompleteManager.h"
#include "hints/FreecellHintManager.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "presentation/CardShirtManager.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/RulesTexts.h"
#include "scenes/WindowFactory.h"
#include "table/HandOrientationElement.h"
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

FreecellDeck* CreatePile(GameObject* table, GameObject* placements, const std::string& name, PileSlots slots,
                         const std::string& emptyPicture, FreecellCardLogic* logic,
                         std::vector<HandOrientationElement*>& elements)
{
    GameObject* pile =
        WindowFactory::CreatePlaced(name, table, {0, 1}, {0.5f, 0.5f}, SlotPosition(slots.Right, slots.Row), CARD_SIZE);
    auto* deck = pile->AddComponent<FreecellDeck>();
    deck->CardLogicComponent = logic;
    if (!emptyPicture.empty())
    {
        deck->SetBackgroundImage(WindowFactory::AddImage(pile, "Sprites/Decks/" + emptyPicture));
    }

    GameObject* right = WindowFactory::CreatePlaced(name + " Right", placements, {0, 1}, {0.5f, 0.5f},
                                                    SlotPosition(slots.Right, slots.Row), CARD_SIZE);
    GameObject* left = WindowFactory::CreatePlaced(name + " Left", placements, {0, 1}, {0.5f, 0.5f},
                                                   SlotPosition(slots.Left, slots.Row), CARD_SIZE);
    auto* element = pile->AddComponent<HandOrientationElement>();
    element->RectRoot = &pile->Transform();
    element->RightTransformRef = &right->Transform();
    element->LeftTransformRef = &left->Transform();
    elements.push_back(element);
    return deck;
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

WindowParts BuildGameLayer(GameObject* windows, FreecellGameManager* gm, NewGameToggles& toggles)
{
    WindowParts w = WindowFactory::CreateWindow("GameLayer", windows, "NEW GAME", "", 860);
    const std::vector<Toggle*> amount = CreateChoiceRow(
        w.Panel, "FreecellAmountToggles", "Free cells", -200,
        {{"OneFreecellToggle", "1 cell"}, {"TwoFreecellToggle", "2 cells"}, {"FourFreecellToggle", "4 cells"}});
    const std::vector<Toggle*> difficulty = CreateChoiceRow(w.Panel, "FreecellDifficultyToggles", "Deal", -420,
                                                            {{"RandomToggle", "Random"}, {"EasyToggle", "Easy"}});
    toggles = {amount[0], amount[1], amount[2], difficulty[0], difficulty[1]};

    Button* replay = WindowFactory::CreateButton("ModalReplay", w.Panel, "REPLAY", Palette::Secondary,
                                                 [gm] { gm->OnClickModalReplay(); }, {380, 124});
    replay->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {-200, 64}, {380, 124});
    Button* random = WindowFactory::CreateButton("ModalRandom", w.Panel, "NEW DEAL", Palette::Accent,
                                                 [gm] { gm->OnClickModalRandom(); }, {380, 124});
    random->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {200, 64}, {380, 124});

    GameObject* close = WindowFactory::CreatePlaced("ModalClose", w.Panel, {1, 1}, {0.5f, 0.5f}, {-60, -60}, {88, 88});
    Image* closeCircle = WindowFactory::AddImage(close, "Sprites/UI/circle", Palette::Neutral);
    GameObject* icon = WindowFactory::CreatePlaced("Icon", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    WindowFactory::AddImage(icon, "Sprites/UI/icon_close")->SetRaycastTarget(false);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->SetTargetGraphic(closeCircle);
    WindowFactory::Bind(closeButton, [gm] { gm->OnClickModalClose(); });
    return w;
}

} // namespace

void FreecellScene::Build(Scene& /*scene*/)
{
    GameSceneParts parts = GameSceneBuilder::BuildFrame("FreecellScene");
    GameObject* table = parts.CardLayer;

    auto* logic = table->AddComponent<FreecellCardLogic>();
    parts.Themes->CLComponent = logic;
    logic->DraggableColor = Color::White();
    logic->NondraggableColor = Color::Hex(0xD9D9D9);

    GameObject* placements = WindowFactory::CreateObject("Placements", table);
    GameObject* correctlyDeck =
        WindowFactory::CreatePlaced("CorrectlyDeck", table, {0, 1}, {0.5f, 0.5f}, SlotPosition(0, 0), CARD_SIZE);
    logic->CorrectlyDeck = &correctlyDeck->Transform();

    // Right hand: free cells on the left of the top row, foundations on the right; left hand mirrors the row.
    std::vector<HandOrientationElement*> elements;
    std::vector<Deck*> cells;
    for (int i = 0; i < FreecellCardLogic::FREECELL_SLOTS; ++i)
    {
        cells.push_back(CreatePile(table, placements, "FreeCell " + std::to_string(i), {i, 4 + i, 0}, "slot_freecell",
                                   logic, elements));
    }
    std::vector<Deck*> foundations;
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        foundations.push_back(CreatePile(table, placements, "Foundation " + std::to_string(i), {4 + i, i, 0},
                                         "slot_foundation", logic, elements));
    }
    std::vector<Deck*> columns;
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        columns.push_back(
            CreatePile(table, placements, "Column " + std::to_string(i), {i, i, 1}, "slot_column", logic, elements));
    }
    // The dealer's hand: no picture and no place of its own on the table.
    FreecellDeck* stock = CreatePile(table, placements, "Stock", {3, 3, 0}, "", logic, elements);
    placements->SetActive(false);

    logic->AceDeckArray = foundations;
    logic->BottomDeckArray = columns;
    logic->FreecellDeckArray = cells;
    logic->PackDeck = stock;
    logic->DeckElements = elements;

    const Vector2 stockPosition = SlotPosition(3, 0);
    std::vector<Card*> cards;
    for (int i = 0; i < CARD_COUNT; ++i)
    {
        GameObject* cardObject = WindowFactory::CreatePlaced("Card " + std::to_string(i), table, {0, 1}, {0.5f, 0.5f},
                                                             stockPosition, CARD_SIZE);
        Image* image = WindowFactory::AddImage(cardObject, "");
        auto* card = cardObject->AddComponent<FreecellCard>();
        card->BackgroundImage = image;
        card->CardRect = &cardObject->Transform();
        card->CardLogicComponent = logic;
        cards.push_back(card);
    }
    logic->CardsArray = cards;

    GameObject* stars =
        WindowFactory::CreatePlaced("ParticleStars", table, {0, 1}, {0.5f, 0.5f}, stockPosition, {10, 10});
    auto* particles = stars->AddComponent<ParticleSystem>();
    particles->GetSettings().ParticleSprite = Resources::LoadSprite("Sprites/UI/star");
    logic->ParticleStars = particles;

    // Controllers.
    GameObject* undoObject = WindowFactory::CreateObject("UndoPerformer", parts.Managers);
    auto* undo = undoObject->AddComponent<FreecellUndoPerformer>();
    undo->IsCountable = true;
    undo->DefaultUndoCounts = 5;
    undo->AvailableUndoCounts = 5;

    GameObject* hintObject = WindowFactory::CreateObject("HintManager", parts.Managers);
    auto* hints = hintObject->AddComponent<FreecellHintManager>();
    GameObject* autoObject = WindowFactory::CreateObject("AutoCompleteManager", parts.Managers);
    auto* autoComplete = autoObject->AddComponent<AutoCompleteManager>();
    // The dealing stock is empty once the cards are out, so this mode offers auto-complete exactly when every
    // column is one movable run: the table is won out and only moves home are left.
    autoComplete->Mode = Model::Enum::AutoCompleteMode::OnlyWhenAllDecksClear;
    autoComplete->HintComponent = hints;
    autoComplete->CardLogicComponent = logic;

    GameObject* gmObject = WindowFactory::CreateObject("GameManager", parts.Managers);
    auto* gm = gmObject->AddComponent<FreecellGameManager>();
    gm->UseLoadLastGameOption = true;
    auto* tutorial = gmObject->AddComponent<TutorialManager>();
    tutorial->GameManagerComponent = gm;
    auto* congratulations = gmObject->AddComponent<CongratulationManager>();
    congratulations->CongratsArray = GameSceneBuilder::CongratulationTexts();

    hints->SetReferences(logic, autoComplete, parts.HintButton);
    undo->SetReferences(logic, gm, hints);
    logic->GameManagerComponent = gm;
    logic->HintManagerComponent = hints;
    logic->AutoCompleteComponent = autoComplete;
    logic->UndoPerformerComponent = undo;
    for (const auto* piles : {&logic->AceDeckArray, &logic->BottomDeckArray, &logic->FreecellDeckArray})
    {
        for (Deck* deck : *piles)
        {
            deck->SetGameManager(gm);
        }
    }
    stock->SetGameManager(gm);

    GameSceneBuilder::BindControls(parts, gm, hints, undo, autoComplete);

    // Windows: the new-game window first, then the ones every game scene shares.
    NewGameToggles toggles;
    WindowParts gameLayer = BuildGameLayer(parts.Windows, gm, toggles);
    logic->SetFreecellToggles(toggles.One, toggles.Two, toggles.Four, toggles.Random, toggles.Easy);
    CommonWindowsInputs inputs;
    inputs.Texts = RulesTexts::FreeCell();
    CommonWindows windows = GameSceneBuilder::BuildCommonWindows(parts, gm, tutorial, inputs);
    congratulations->CongratulationText = windows.CongratulationText;

    GameManagerRefs refs = GameSceneBuilder::CommonRefs(parts, windows);
    refs.CardLogic = logic;
    refs.CongratManager = congratulations;
    refs.UndoPerformer = undo;
    refs.Tutorial = tutorial;
    refs.AutoComplete = autoComplete;
    refs.GameLayer = gameLayer.Layer;
    GameSceneBuilder::WireGameManager(*gm, refs);
}

} // namespace Kerrowan
