#include "scenes/KlondikeScene.h"

#include "game/CongratulationManager.h"
#include "game/KlondikeGameManager.h"
#include "game/TutorialManager.h"
#include "hints/AutoCompleteManager.h"
#include "hints/KlondikeHintManager.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "presentation/CardShirtManager.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/RulesTexts.h"
#include "scenes/WindowFactory.h"
#include "table/HandOrientationElement.h"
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
    const float x = SIDE_MARGIN + KlondikeScene::CARD_WIDTH / 2 + column * (KlondikeScene::CARD_WIDTH + KlondikeScene::GAP);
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

KlondikeDeck* CreatePile(GameObject* table, GameObject* placements, const std::string& name, PileSlots slots,
                         const std::string& emptyPicture, KlondikeCardLogic* logic,
                         std::vector<HandOrientationElement*>& elements)
{
    GameObject* pile =
        WindowFactory::CreatePlaced(name, table, {0, 1}, {0.5f, 0.5f}, SlotPosition(slots.Right, slots.Row), CARD_SIZE);
    Image* image = WindowFactory::AddImage(pile, "Sprites/Decks/" + emptyPicture);
    auto* deck = pile->AddComponent<KlondikeDeck>();
    deck->CardLogicComponent = logic;
    deck->SetBackgroundImage(image);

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

WindowParts BuildGameLayer(GameObject* windows, KlondikeGameManager* gm, Toggle*& oneDraw, Toggle*& threeDraw)
{
    WindowParts w = WindowFactory::CreateWindow("GameLayer", windows, "NEW GAME",
                                                "How many cards do you turn from the stock?", 700);
    GameObject* group = WindowFactory::CreatePlaced("RuleToggles", w.Panel, {0.5f, 1}, {0.5f, 1}, {0, -300},
                                                    {760, 110});
    auto* toggleGroup = group->AddComponent<ToggleGroup>();
    oneDraw = WindowFactory::CreateToggle("OneDrawRuleToggle", group, "Draw 1", toggleGroup, {320, 90});
    oneDraw->Owner()->Transform().Place({0, 0.5f}, {0, 0.5f}, {30, 0}, {320, 90});
    threeDraw = WindowFactory::CreateToggle("ThreeDrawRuleToggle", group, "Draw 3", toggleGroup, {320, 90});
    threeDraw->Owner()->Transform().Place({1, 0.5f}, {1, 0.5f}, {-30, 0}, {320, 90});
    oneDraw->SetIsOnWithoutNotify(true);

    Button* replay = WindowFactory::CreateButton("ModalReplay", w.Panel, "REPLAY", Color::Hex(0x3B7DD8),
                                                 [gm] { gm->OnClickModalReplay(); }, {380, 124});
    replay->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {-200, 64}, {380, 124});
    Button* random = WindowFactory::CreateButton("ModalRandom", w.Panel, "NEW DEAL", Color::Hex(0x2E9E5B),
                                                 [gm] { gm->OnClickModalRandom(); }, {380, 124});
    random->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {200, 64}, {380, 124});

    GameObject* close = WindowFactory::CreatePlaced("ModalClose", w.Panel, {1, 1}, {0.5f, 0.5f}, {-60, -60},
                                                    {88, 88});
    Image* closeCircle = WindowFactory::AddImage(close, "Sprites/UI/circle", Color::Hex(0x8A94A3));
    GameObject* icon = WindowFactory::CreatePlaced("Icon", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    WindowFactory::AddImage(icon, "Sprites/UI/icon_close")->SetRaycastTarget(false);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->SetTargetGraphic(closeCircle);
    WindowFactory::Bind(closeButton, [gm] { gm->OnClickModalClose(); });
    return w;
}

} // namespace

void KlondikeScene::Build(Scene& /*scene*/)
{
    GameSceneParts parts = GameSceneBuilder::BuildFrame("KlondikeScene");
    GameObject* table = parts.CardLayer;

    auto* logic = table->AddComponent<KlondikeCardLogic>();
    parts.Themes->CLComponent = logic;
    logic->DraggableColor = Color::White();
    logic->NondraggableColor = Color::Hex(0xD9D9D9);

    GameObject* placements = WindowFactory::CreateObject("Placements", table);
    GameObject* correctlyDeck =
        WindowFactory::CreatePlaced("CorrectlyDeck", table, {0, 1}, {0.5f, 0.5f}, SlotPosition(0, 0), CARD_SIZE);
    logic->CorrectlyDeck = &correctlyDeck->Transform();

    std::vector<HandOrientationElement*> elements;
    std::vector<Deck*> foundations;
    for (int i = 0; i < FOUNDATION_COUNT; ++i)
    {
        foundations.push_back(CreatePile(table, placements, "Foundation " + std::to_string(i), FOUNDATION_SLOTS[i],
                                         "slot_foundation", logic, elements));
    }
    std::vector<Deck*> columns;
    for (int i = 0; i < COLUMN_COUNT; ++i)
    {
        columns.push_back(CreatePile(table, placements, "Column " + std::to_string(i), {i, i, 1}, "slot_column",
                                     logic, elements));
    }
    KlondikeDeck* waste = CreatePile(table, placements, "Waste", WASTE_SLOT, "slot_waste", logic, elements);
    KlondikeDeck* stock = CreatePile(table, placements, "Stock", STOCK_SLOT, "pack_deck_rotate", logic, elements);
    placements->SetActive(false);

    logic->AceDeckArray = foundations;
    logic->BottomDeckArray = columns;
    logic->WasteDeck = waste;
    logic->PackDeck = stock;
    logic->DeckElements = elements;

    const Vector2 stockPosition = SlotPosition(STOCK_SLOT.Right, STOCK_SLOT.Row);
    std::vector<Card*> cards;
    for (int i = 0; i < CARD_COUNT; ++i)
    {
        GameObject* cardObject =
            WindowFactory::CreatePlaced("Card " + std::to_string(i), table, {0, 1}, {0.5f, 0.5f}, stockPosition,
                                        CARD_SIZE);
        Image* image = WindowFactory::AddImage(cardObject, "");
        auto* card = cardObject->AddComponent<KlondikeCard>();
        card->BackgroundImage = image;
        card->CardRect = &cardObject->Transform();
        card->CardLogicComponent = logic;
        cards.push_back(card);
    }
    logic->CardsArray = cards;

    GameObject* stars = WindowFactory::CreatePlaced("ParticleStars", table, {0, 1}, {0.5f, 0.5f}, stockPosition,
                                                    {10, 10});
    auto* particles = stars->AddComponent<ParticleSystem>();
    particles->GetSettings().ParticleSprite = Resources::LoadSprite("Sprites/UI/star");
    logic->ParticleStars = particles;

    // Controllers.
    GameObject* undoObject = WindowFactory::CreateObject("UndoPerformer", parts.Managers);
    auto* undo = undoObject->AddComponent<KlondikeUndoPerformer>();
    undo->IsCountable = true;
    undo->DefaultUndoCounts = 5;
    undo->AvailableUndoCounts = 5;

    GameObject* hintObject = WindowFactory::CreateObject("HintManager", parts.Managers);
    auto* hints = hintObject->AddComponent<KlondikeHintManager>();
    GameObject* autoObject = WindowFactory::CreateObject("AutoCompleteManager", parts.Managers);
    auto* autoComplete = autoObject->AddComponent<AutoCompleteManager>();
    autoComplete->Mode = Model::Enum::AutoCompleteMode::OnlyWhenAllDecksClear;
    autoComplete->HintComponent = hints;
    autoComplete->CardLogicComponent = logic;

    GameObject* gmObject = WindowFactory::CreateObject("GameManager", parts.Managers);
    auto* gm = gmObject->AddComponent<KlondikeGameManager>();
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
    waste->SetGameManager(gm);
    stock->SetGameManager(gm);

    GameSceneBuilder::BindControls(parts, gm, hints, undo, autoComplete);

    // Windows: the new-game window first, then the ones every game scene shares.
    Toggle* oneDraw = nullptr;
    Toggle* threeDraw = nullptr;
    WindowParts gameLayer = BuildGameLayer(parts.Windows, gm, oneDraw, threeDraw);
    logic->SetRuleToggles(oneDraw, threeDraw);
    CommonWindowsInputs inputs;
    inputs.Texts = RulesTexts::Klondike();
    inputs.ShowStatisticRuleToggles = true;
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
