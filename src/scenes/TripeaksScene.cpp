#include "scenes/TripeaksScene.h"

#include "game/CongratulationManager.h"
#include "game/TripeaksGameManager.h"
#include "game/TutorialManager.h"
#include "hints/AutoCompleteManager.h"
#include "hints/TripeaksHintManager.h"
#include "platform/Application.h"
#include "platform/GridLayoutGroup.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "presentation/CardShirtManager.h"
#include "presentation/VisualiseElement.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/RulesTexts.h"
#include "scenes/WindowFactory.h"
#include "table/HandOrientationElement.h"
#include "undo/TripeaksUndoPerformer.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksCardLogic.h"
#include "variants/tripeaks/TripeaksDeck.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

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
constexpr float LAYOUT_TOP = 160; // from the top of the table to the top of the layout area
constexpr float ROW_GAP = 80;     // between the layout area and the waste row
constexpr float PILE_ROW_Y = -(LAYOUT_TOP + TripeaksScene::LAYOUT_HEIGHT + ROW_GAP + TripeaksScene::CARD_HEIGHT / 2);
// The stock fans to the left of its anchor, so each hand keeps the fan clear of the waste.
constexpr Vector2 WASTE_RIGHT{-110, PILE_ROW_Y};
constexpr Vector2 STOCK_RIGHT{230, PILE_ROW_Y};
constexpr Vector2 WASTE_LEFT{190, PILE_ROW_Y};
constexpr Vector2 STOCK_LEFT{-110, PILE_ROW_Y};
constexpr Vector2 PREVIEW_SIZE{400, 300};
constexpr float CHECK_MARK_SIZE = 84;

TripeaksDeck* CreatePile(GameObject* table, GameObject* placements, const std::string& name, Vector2 right,
                         Vector2 left, const std::string& emptyPicture, TripeaksCardLogic* logic,
                         std::vector<HandOrientationElement*>& elements)
{
    GameObject* pile = WindowFactory::CreatePlaced(name, table, {0.5f, 1}, {0.5f, 0.5f}, right, CARD_SIZE);
    Image* image = WindowFactory::AddImage(pile, "Sprites/Decks/" + emptyPicture);
    auto* deck = pile->AddComponent<TripeaksDeck>();
    deck->CardLogicComponent = logic;
    deck->SetBackgroundImage(image);

    GameObject* rightPlace =
        WindowFactory::CreatePlaced(name + " Right", placements, {0.5f, 1}, {0.5f, 0.5f}, right, CARD_SIZE);
    GameObject* leftPlace =
        WindowFactory::CreatePlaced(name + " Left", placements, {0.5f, 1}, {0.5f, 0.5f}, left, CARD_SIZE);
    auto* element = pile->AddComponent<HandOrientationElement>();
    element->RectRoot = &pile->Transform();
    element->RightTransformRef = &rightPlace->Transform();
    element->LeftTransformRef = &leftPlace->Transform();
    elements.push_back(element);
    return deck;
}

Button* CreateCloseButton(GameObject* panel, const std::string& name, std::function<void()> onClick)
{
    GameObject* close = WindowFactory::CreatePlaced(name, panel, {1, 1}, {0.5f, 0.5f}, {-60, -60}, {88, 88});
    Image* circle = WindowFactory::AddImage(close, "Sprites/UI/circle", Palette::Neutral);
    GameObject* icon = WindowFactory::CreatePlaced("Icon", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    WindowFactory::AddImage(icon, "Sprites/UI/icon_close")->SetRaycastTarget(false);
    auto* button = close->AddComponent<Button>();
    button->SetTargetGraphic(circle);
    WindowFactory::Bind(button, std::move(onClick));
    return button;
}

WindowParts BuildGameLayer(GameObject* windows, TripeaksGameManager* gm)
{
    WindowParts w =
        WindowFactory::CreateWindow("GameLayer", windows, "NEW GAME", "Start a new deal or replay this one.", 680);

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

    Button* replay = WindowFactory::CreateButton("ModalReplay", w.Panel, "REPLAY", Palette::Secondary,
                                                 [gm] { gm->OnClickModalReplay(); }, {380, 124});
    replay->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {-200, 64}, {380, 124});
    Button* random = WindowFactory::CreateButton("ModalRandom", w.Panel, "NEW DEAL", Palette::Accent,
                                                 [gm] { gm->OnClickModalRandom(); }, {380, 124});
    random->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {200, 64}, {380, 124});
    CreateCloseButton(w.Panel, "ModalClose", [gm] { gm->OnClickModalClose(); });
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

WindowParts BuildLayoutsWindow(GameObject* windows, TripeaksGameManager* gm, GameObject*& content)
{
    WindowParts w = WindowFactory::CreateWindow("LayoutsSettings", windows, "LAYOUTS",
                                                "Tap a layout to switch it on or off. New deals use the layouts "
                                                "that are on.",
                                                1220);
    content = WindowFactory::CreatePlaced("LayoutsContent", w.Panel, {0.5f, 1}, {0.5f, 1}, {0, -290}, {860, 660});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->SetColumns(2);
    grid->SetCellSize(PREVIEW_SIZE);
    grid->SetSpacing({40, 40});
    grid->SetPadding(10);
    Button* close = WindowFactory::CreateButton("LayoutsSettingsLayerCloseBtn", w.Panel, "CLOSE", Palette::Accent,
                                                [gm] { gm->OnClickLayoutsSettingsLayerCloseBtn(); }, {520, 130});
    close->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {0, 64}, {520, 130});
    return w;
}

} // namespace

void TripeaksScene::Build(Scene& /*scene*/)
{
    std::shared_ptr<TripeaksLayoutContainer> layouts =
        TripeaksLayoutContainer::LoadFromFile(Application::DataPath() / "Tripeaks" / "TripeaksLayoutContainer.json");

    GameSceneParts parts = GameSceneBuilder::BuildFrame("TripeaksScene");
    GameObject* table = parts.CardLayer;

    auto* logic = table->AddComponent<TripeaksCardLogic>();
    parts.Themes->CLComponent = logic;
    logic->LayoutContainer = layouts;

    GameObject* placements = WindowFactory::CreateObject("Placements", table);
    GameObject* correctlyDeck =
        WindowFactory::CreatePlaced("CorrectlyDeck", placements, {0.5f, 1}, {0.5f, 0.5f}, WASTE_RIGHT, CARD_SIZE);
    logic->CorrectlyDeck = &correctlyDeck->Transform();

    // The layout area: slot positions are measured from its centre.
    GameObject* layoutArea =
        WindowFactory::CreatePlaced("Layout", table, {0.5f, 1}, {0.5f, 0.5f}, {0, -(LAYOUT_TOP + LAYOUT_HEIGHT / 2)},
                                    {LAYOUT_WIDTH, LAYOUT_HEIGHT});
    auto* layoutPile = layoutArea->AddComponent<TripeaksDeck>();
    layoutPile->CardLogicComponent = logic;

    std::vector<HandOrientationElement*> elements;
    TripeaksDeck* waste =
        CreatePile(table, placements, "Waste", WASTE_RIGHT, WASTE_LEFT, "slot_waste", logic, elements);
    TripeaksDeck* stock =
        CreatePile(table, placements, "Stock", STOCK_RIGHT, STOCK_LEFT, "pack_deck_rotate", logic, elements);
    placements->SetActive(false);

    logic->TripeaksDeck = layoutPile;
    logic->WasteDeck = waste;
    logic->PackDeck = stock;
    logic->DeckElements = elements;

    std::vector<Card*> cards;
    for (int i = 0; i < CARD_COUNT; ++i)
    {
        GameObject* cardObject = WindowFactory::CreatePlaced("Card " + std::to_string(i), table, {0.5f, 1},
                                                             {0.5f, 0.5f}, STOCK_RIGHT, CARD_SIZE);
        Image* image = WindowFactory::AddImage(cardObject, "");
        auto* card = cardObject->AddComponent<TripeaksCard>();
        card->BackgroundImage = image;
        card->CardRect = &cardObject->Transform();
        card->CardLogicComponent = logic;
        cards.push_back(card);
    }
    logic->CardsArray = cards;

    GameObject* stars =
        WindowFactory::CreatePlaced("ParticleStars", table, {0.5f, 1}, {0.5f, 0.5f}, STOCK_RIGHT, {10, 10});
    auto* particles = stars->AddComponent<ParticleSystem>();
    particles->GetSettings().ParticleSprite = Resources::LoadSprite("Sprites/UI/star");
    logic->ParticleStars = particles;

    // Controllers.
    GameObject* undoObject = WindowFactory::CreateObject("UndoPerformer", parts.Managers);
    auto* undo = undoObject->AddComponent<TripeaksUndoPerformer>();
    undo->IsCountable = true;
    undo->DefaultUndoCounts = 5;
    undo->AvailableUndoCounts = 5;
    undo->LayoutContainer = layouts;

    GameObject* hintObject = WindowFactory::CreateObject("HintManager", parts.Managers);
    auto* hints = hintObject->AddComponent<TripeaksHintManager>();
    GameObject* autoObject = WindowFactory::CreateObject("AutoCompleteManager", parts.Managers);
    auto* autoComplete = autoObject->AddComponent<AutoCompleteManager>();
    autoComplete->HintComponent = hints;
    autoComplete->CardLogicComponent = logic;

    GameObject* gmObject = WindowFactory::CreateObject("GameManager", parts.Managers);
    auto* gm = gmObject->AddComponent<TripeaksGameManager>();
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
    layoutPile->SetGameManager(gm);
    waste->SetGameManager(gm);
    stock->SetGameManager(gm);

    GameSceneBuilder::BindControls(parts, gm, hints, undo, autoComplete);

    // Windows: the new-game and layouts windows first, then the ones every game scene shares.
    WindowParts gameLayer = BuildGameLayer(parts.Windows, gm);
    GameObject* layoutsContent = nullptr;
    WindowParts layoutsWindow = BuildLayoutsWindow(parts.Windows, gm, layoutsContent);
    gm->SetLayoutsWindow(layoutsWindow.Layer, layoutsContent, layouts, &BuildLayoutTile);

    CommonWindowsInputs inputs;
    inputs.Texts = RulesTexts::TriPeaks();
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
