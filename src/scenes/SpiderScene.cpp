#include "scenes/SpiderScene.h"

#include "game/CongratulationManager.h"
#include "game/SpiderGameManager.h"
#include "game/TutorialManager.h"
#include "hints/AutoCompleteManager.h"
#include "hints/SpiderHintManager.h"
#include "platform/Canvas.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "presentation/CardShirtManager.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/RulesTexts.h"
#include "scenes/WindowFactory.h"
#include "table/HandOrientationElement.h"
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

SpiderDeck* CreatePile(GameObject* table, GameObject* placements, const std::string& name, Placement placement,
                       const std::string& emptyPicture, SpiderCardLogic* logic,
                       std::vector<HandOrientationElement*>& elements)
{
    GameObject* pile = WindowFactory::CreatePlaced(name, table, {0, 1}, {0.5f, 0.5f}, placement.Right, CARD_SIZE);
    Image* image = WindowFactory::AddImage(pile, "Sprites/Decks/" + emptyPicture);
    auto* deck = pile->AddComponent<SpiderDeck>();
    deck->CardLogicComponent = logic;
    deck->SetBackgroundImage(image);

    GameObject* right =
        WindowFactory::CreatePlaced(name + " Right", placements, {0, 1}, {0.5f, 0.5f}, placement.Right, CARD_SIZE);
    GameObject* left =
        WindowFactory::CreatePlaced(name + " Left", placements, {0, 1}, {0.5f, 0.5f}, placement.Left, CARD_SIZE);
    auto* element = pile->AddComponent<HandOrientationElement>();
    element->RectRoot = &pile->Transform();
    element->RightTransformRef = &right->Transform();
    element->LeftTransformRef = &left->Transform();
    elements.push_back(element);
    return deck;
}

struct SuitToggles
{
    Toggle* One = nullptr;
    Toggle* Two = nullptr;
    Toggle* Four = nullptr;
};

WindowParts BuildGameLayer(GameObject* windows, SpiderGameManager* gm, SuitToggles& toggles)
{
    WindowParts w =
        WindowFactory::CreateWindow("GameLayer", windows, "NEW GAME", "How many suits do you want to play with?", 700);
    GameObject* group =
        WindowFactory::CreatePlaced("SuitsToggles", w.Panel, {0.5f, 1}, {0.5f, 1}, {0, -300}, {860, 110});
    auto* toggleGroup = group->AddComponent<ToggleGroup>();
    constexpr Vector2 size{270, 90};
    toggles.One = WindowFactory::CreateToggle("OneSuitToggle", group, "1 suit", toggleGroup, size);
    toggles.One->Owner()->Transform().Place({0, 0.5f}, {0, 0.5f}, {10, 0}, size);
    toggles.Two = WindowFactory::CreateToggle("TwoSuitsToggle", group, "2 suits", toggleGroup, size);
    toggles.Two->Owner()->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    toggles.Four = WindowFactory::CreateToggle("FourSuitsToggle", group, "4 suits", toggleGroup, size);
    toggles.Four->Owner()->Transform().Place({1, 0.5f}, {1, 0.5f}, {-10, 0}, size);

    Button* replay = WindowFactory::CreateButton("ModalReplay", w.Panel, "REPLAY", Color::Hex(0x3B7DD8),
                                                 [gm] { gm->OnClickModalReplay(); }, {380, 124});
    replay->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {-200, 64}, {380, 124});
    Button* random = WindowFactory::CreateButton("ModalRandom", w.Panel, "NEW DEAL", Color::Hex(0x2E9E5B),
                                                 [gm] { gm->OnClickModalRandom(); }, {380, 124});
    random->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {200, 64}, {380, 124});

    GameObject* close = WindowFactory::CreatePlaced("ModalClose", w.Panel, {1, 1}, {0.5f, 0.5f}, {-60, -60}, {88, 88});
    Image* closeCircle = WindowFactory::AddImage(close, "Sprites/UI/circle", Color::Hex(0x8A94A3));
    GameObject* icon = WindowFactory::CreatePlaced("Icon", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    WindowFactory::AddImage(icon, "Sprites/UI/icon_close")->SetRaycastTarget(false);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->SetTargetGraphic(closeCircle);
    WindowFactory::Bind(closeButton, [gm] { gm->OnClickModalClose(); });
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
    GameObject* table = parts.CardLayer;

    auto* logic = table->AddComponent<SpiderCardLogic>();
    logic->CurrentSpiderSuitsType = SpiderSuitsType::FourSuits;
    parts.Themes->CLComponent = logic;
    logic->DraggableColor = Color::White();
    logic->NondraggableColor = Color::Hex(0xD9D9D9);

    GameObject* placements = WindowFactory::CreateObject("Placements", table);
    GameObject* correctlyDeck =
        WindowFactory::CreatePlaced("CorrectlyDeck", table, {0, 1}, {0.5f, 0.5f}, {SlotX(0), RowY(0)}, CARD_SIZE);
    logic->CorrectlyDeck = &correctlyDeck->Transform();
    // Its lower edge is as far down as a column's top card may reach.
    GameObject* columnArea =
        WindowFactory::CreatePlaced("ColumnArea", table, {0, 0}, {0, 0}, {0, COLUMN_BOTTOM_MARGIN},
                                    {Canvas::REFERENCE_WIDTH, GameSceneBuilder::TABLE_HEIGHT - COLUMN_BOTTOM_MARGIN});

    std::vector<HandOrientationElement*> elements;
    std::vector<Deck*> foundations;
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        foundations.push_back(CreatePile(table, placements, "Foundation " + std::to_string(i), FoundationPlacement(i),
                                         "slot_foundation_spade", logic, elements));
    }
    std::vector<Deck*> columns;
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        const Vector2 position{SlotX(static_cast<float>(i)), RowY(1)};
        SpiderDeck* column = CreatePile(table, placements, "Column " + std::to_string(i), {position, position},
                                        "slot_column", logic, elements);
        column->TableArea = &columnArea->Transform();
        columns.push_back(column);
    }
    SpiderDeck* stock = CreatePile(table, placements, "Stock", StockPlacement(), "pack_deck_rotate", logic, elements);
    placements->SetActive(false);

    logic->AceDeckArray = foundations;
    logic->BottomDeckArray = columns;
    logic->PackDeck = stock;
    logic->DeckElements = elements;

    const Vector2 stockPosition = StockPlacement().Right;
    std::vector<Card*> cards;
    for (int i = 0; i < CARD_COUNT; ++i)
    {
        GameObject* cardObject = WindowFactory::CreatePlaced("Card " + std::to_string(i), table, {0, 1}, {0.5f, 0.5f},
                                                             stockPosition, CARD_SIZE);
        Image* image = WindowFactory::AddImage(cardObject, "");
        auto* card = cardObject->AddComponent<SpiderCard>();
        card->BackgroundImage = image;
        card->CardRect = &cardObject->Transform();
        card->CardLogicComponent = logic;
        cards.push_back(card);
    }
    logic->CardsArray = cards;
    logic->CardNumberArray.assign(CARD_COUNT, 0);

    GameObject* stars =
        WindowFactory::CreatePlaced("ParticleStars", table, {0, 1}, {0.5f, 0.5f}, stockPosition, {10, 10});
    auto* particles = stars->AddComponent<ParticleSystem>();
    particles->GetSettings().ParticleSprite = Resources::LoadSprite("Sprites/UI/star");
    logic->ParticleStars = particles;

    // Controllers.
    GameObject* undoObject = WindowFactory::CreateObject("UndoPerformer", parts.Managers);
    auto* undo = undoObject->AddComponent<SpiderUndoPerformer>();
    undo->IsCountable = true;
    undo->DefaultUndoCounts = 5;
    undo->AvailableUndoCounts = 5;

    GameObject* hintObject = WindowFactory::CreateObject("HintManager", parts.Managers);
    auto* hints = hintObject->AddComponent<SpiderHintManager>();
    GameObject* autoObject = WindowFactory::CreateObject("AutoCompleteManager", parts.Managers);
    auto* autoComplete = autoObject->AddComponent<AutoCompleteManager>();
    autoComplete->Mode = Model::Enum::AutoCompleteMode::OnlyWhenAllDecksClear;
    autoComplete->HintComponent = hints;
    autoComplete->CardLogicComponent = logic;

    GameObject* gmObject = WindowFactory::CreateObject("GameManager", parts.Managers);
    auto* gm = gmObject->AddComponent<SpiderGameManager>();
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
    for (Deck* deck : logic->AceDeckArray)
    {
        deck->SetGameManager(gm);
    }
    for (Deck* deck : logic->BottomDeckArray)
    {
        deck->SetGameManager(gm);
    }
    stock->SetGameManager(gm);

    GameSceneBuilder::BindControls(parts, gm, hints, undo, autoComplete);

    // Windows: the new-game window first, then the ones every game scene shares.
    SuitToggles toggles;
    WindowParts gameLayer = BuildGameLayer(parts.Windows, gm, toggles);
    logic->SetSuitsToggles(toggles.One, toggles.Two, toggles.Four);
    CommonWindowsInputs inputs;
    inputs.Texts = RulesTexts::Spider();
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
