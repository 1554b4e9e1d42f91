/*
 * Fills a game scene in stages around a rules engine it is given. Piles and other objects that
 * change sides with the player's hand each get two marker objects, one per hand, and a hand
 * element that points at both; arrangements later move the markers. The builder collects piles,
 * elements and cards in its vectors and passes them on in the finishing steps. So the order of
 * calls matters: piles first, then FinishPiles and the controllers, and the common windows last,
 * since they need the controllers.
 */
#include "scenes/TableBuilder.h"

#include "game/CongratulationManager.h"
#include "game/DailyWinsLabel.h"
#include "game/DealNumberPanel.h"
#include "game/GameManager.h"
#include "game/StatisticsController.h"
#include "game/SwitchSpriteComponent.h"
#include "game/TutorialManager.h"
#include "game/WinCelebration.h"
#include "game/WinnableWatcher.h"
#include "hints/AutoCompleteManager.h"
#include "hints/HintManager.h"
#include "platform/render/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleSystem.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "presentation/UIParticleSystem.h"
#include "presentation/WindowFit.h"
#include "scenes/NewGameWindow.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "table/HandOrientationElement.h"
#include "undo/UndoPerformer.h"

#include <algorithm>
#include <utility>

namespace Kerrowan
{

using namespace Platform;
using namespace Controller;

namespace
{

constexpr Vector2 CENTRE_PIVOT{0.5f, 0.5f};
constexpr Vector2 STARS_SIZE{10, 10};
constexpr int UNDO_USES = 5;
constexpr float COLUMN_BOTTOM_MARGIN = 10; // columns end a little above the bottom bar

} // namespace

TableBuilder::TableBuilder(const GameSceneParts& parts, CardLogic& logic, Vector2 cardSize, Vector2 anchor)
    : _parts(parts), _logic(logic), _cardSize(cardSize), _anchor(anchor)
{
    // The theme selector and the rules engine get each other's address here, before this builder
    // makes a pile or card.
    _parts.Themes->CLComponent = &logic;
    logic.CardTheme = _parts.Themes;
    logic.AudioCtrl = _parts.Audio;
    _placements = WindowFactory::CreateObject("Placements", _parts.CardLayer);
}

void TableBuilder::TintNondraggableCards()
{
    _logic.DraggableColor = Color::White();
    // A light cool shade, as of a card a little out of the light: still plainly a card with its colours, not the grey
    // of a control that is off.
    _logic.NondraggableColor = Color::Hex(0xE4EAF2);
}

void TableBuilder::AddCorrectlyDeck(GameObject* parent, Vector2 position)
{
    _logic.CorrectlyDeck = &CreatePlaced("CorrectlyDeck", parent, position)->Transform();
}

// With the shared anchor and a centred pivot, a position is the distance from the anchor to the
// middle of the card: {0, 0} centres it on the anchor. Piles, markers and cards all go through
// here, so their positions can be compared directly.
GameObject* TableBuilder::CreatePlaced(const std::string& name, GameObject* parent, Vector2 position) const
{
    return WindowFactory::CreatePlaced(name, parent, _anchor, CENTRE_PIVOT, position, _cardSize);
}

Image* TableBuilder::AddEmptyPicture(GameObject* pile, const std::string& picture)
{
    return WindowFactory::AddImage(pile, "Sprites/Decks/" + picture);
}

void TableBuilder::FinishPile(Deck& deck, Image* picture, Vector2 right, Vector2 left)
{
    // A null picture is allowed and leaves the deck without a background image from here.
    deck.CardLogicComponent = &_logic;
    if (picture != nullptr)
    {
        deck.SetBackgroundImage(picture);
    }
    GameObject* pile = deck.Owner();
    // The markers take the pile's name plus the side, and the same size and anchor as the pile, so
    // a marker's position means the same as the pile's own.
    AddHandElement(pile, CreatePlaced(pile->Name() + " Right", _placements, right),
                   CreatePlaced(pile->Name() + " Left", _placements, left));
    _piles.push_back(&deck);
}

// Anchor and pivot are both the lower-left corner, so the margin is the distance from the card
// layer's lower edge to the area's, however tall the layer becomes.
RectTransform* TableBuilder::AddColumnArea()
{
    // Only its lower edge counts; the table's scale and size change under it.
    GameObject* area = WindowFactory::CreatePlaced("ColumnArea", _parts.CardLayer, {0, 0}, {0, 0},
                                                   {0, COLUMN_BOTTOM_MARGIN}, {Canvas::REFERENCE_WIDTH, 1});
    return &area->Transform();
}

void TableBuilder::AddHandElement(GameObject* object, GameObject* right, GameObject* left)
{
    auto* element = object->AddComponent<HandOrientationElement>();
    element->RectRoot = &object->Transform();
    element->RightTransformRef = &right->Transform();
    element->LeftTransformRef = &left->Transform();
    _elements.push_back(element);
}

void TableBuilder::FollowHand(GameObject* object)
{
    // Both markers start as copies of the object's present anchor, pivot, position and size, so
    // either hand gives the same place until Place moves them apart. Set the object's own
    // placement before calling this.
    const RectTransform& own = object->Transform();
    const auto place = [&](const std::string& side)
    {
        return WindowFactory::CreatePlaced(object->Name() + " " + side, _placements, own.AnchorMin(), own.Pivot(),
                                           own.AnchoredPosition(), own.SizeDelta());
    };
    AddHandElement(object, place("Right"), place("Left"));
}

void TableBuilder::FinishPiles()
{
    // Call this after the last AddPile and FollowHand, so that the list handed over is complete.
    // The markers go inactive, but their transforms remain and Place can still move them.
    _placements->SetActive(false);
    _logic.DeckElements = _elements;
}

// A null pile is passed on as a null object, which the other overload ignores, so an arrangement
// may name a pile that this table does not have.
void TableBuilder::Place(Deck* pile, Vector2 right, Vector2 left)
{
    Place(pile != nullptr ? pile->Owner() : nullptr, right, left);
}

void TableBuilder::Place(GameObject* object, Vector2 right, Vector2 left)
{
    // An object without a hand element is skipped as well. Just the two markers are moved here,
    // not the object itself.
    auto* element = object != nullptr ? object->GetComponent<HandOrientationElement>() : nullptr;
    if (element == nullptr)
    {
        return;
    }
    element->RightTransformRef->SetAnchoredPosition(right);
    element->LeftTransformRef->SetAnchoredPosition(left);
}

void TableBuilder::Arrange(TableLayout::Arrangement arrangement)
{
    auto* layout = _parts.CardLayer->AddComponent<TableLayout>();
    layout->Arrange = std::move(arrangement);
    layout->Logic = &_logic;
    layout->Room = _parts.TableRoom;
    layout->FrameHeight =
        GameSceneBuilder::TOP_BAR_HEIGHT + GameSceneBuilder::BOTTOM_BAR_HEIGHT + GameSceneBuilder::BANNER_HEIGHT;
    // The fields above must be set first, because the layout is carried out now. Piles that the
    // arrangement uses must already exist.
    layout->ArrangeNow();
}

float TableBuilder::FitScale(Vector2 room, Vector2 content)
{
    // The tighter direction decides. A room of 1080 by 1200 and content of 900 by 1500 give 1.2
    // and 0.8; at 0.8 the content is 720 by 1200 and fits. Both content sizes must be above zero.
    return std::min(room.x / content.x, room.y / content.y);
}

void TableBuilder::FinishCard(Card& card, Image* image)
{
    card.BackgroundImage = image;
    card.CardRect = &card.Owner()->Transform();
    card.CardLogicComponent = &_logic;
    _cards.push_back(&card);
}

void TableBuilder::FinishCards(Vector2 position)
{
    // Handed over once the loop in AddCards has ended, in the order of card numbers. The vector is
    // not emptied, so a second AddCards call would pass on both batches and make another star
    // object.
    _logic.CardsArray = _cards;
    GameObject* stars =
        WindowFactory::CreatePlaced("ParticleStars", _parts.CardLayer, _anchor, CENTRE_PIVOT, position, STARS_SIZE);
    auto* particles = stars->AddComponent<ParticleSystem>();
    stars->AddComponent<Controller::UIParticleSystem>()->particleSprite = Resources::LoadSprite("Sprites/UI/star");
    _logic.ParticleStars = particles;
}

AutoCompleteManager* TableBuilder::AddAutoComplete()
{
    return AddManager<AutoCompleteManager>("AutoCompleteManager");
}

void TableBuilder::WireControllers(GameControllers& c, Model::Enum::AutoCompleteMode mode)
{
    // The current count starts equal to the default, so a game opens with its full five undos.
    c.Undo->IsCountable = true;
    c.Undo->DefaultUndoCounts = UNDO_USES;
    c.Undo->AvailableUndoCounts = UNDO_USES;
    c.AutoComplete->Mode = mode;
    // Hints and auto-complete point at each other, which is why AddControllers creates both before
    // any wiring starts.
    c.AutoComplete->HintComponent = c.Hints;
    c.AutoComplete->CardLogicComponent = &_logic;

    c.Manager->UseLoadLastGameOption = true;
    // Stored back into the caller's struct, so AddControllers returns it with the tutorial,
    // congratulations and watcher filled in.
    c.Tutorial = c.Manager->Owner()->AddComponent<TutorialManager>();
    c.Tutorial->GameManagerComponent = c.Manager;
    c.Congratulations = c.Manager->Owner()->AddComponent<CongratulationManager>();
    c.Congratulations->CongratsArray = GameSceneBuilder::CongratulationTexts();

    c.Watcher = AddManager<WinnableWatcher>("WinnableWatcher");
    c.Watcher->SetReferences(&_logic, c.Hints, _parts.WinnableMark);

    c.Hints->SetReferences(&_logic, c.AutoComplete, _parts.HintButton);
    c.Undo->SetReferences(&_logic, c.Manager, c.Hints);
    _logic.GameManagerComponent = c.Manager;
    _logic.HintManagerComponent = c.Hints;
    _logic.AutoCompleteComponent = c.AutoComplete;
    _logic.UndoPerformerComponent = c.Undo;
    // Reaches the piles made so far; one added after AddControllers would not be given the game
    // controller here.
    for (Deck* pile : _piles)
    {
        pile->SetGameManager(c.Manager);
    }

    GameSceneBuilder::BindControls(_parts, c.Manager, c.Hints, c.Undo, c.AutoComplete);
}

void TableBuilder::AddCommonWindows(const GameControllers& c, const WindowParts& gameLayer,
                                    const CommonWindowsInputs& inputs)
{
    CommonWindows windows = GameSceneBuilder::BuildCommonWindows(_parts, c.Manager, c.Tutorial, inputs);
    // The long windows, the rules and the statistics, keep clear of the bars; every window keeps clear of a
    // banner, which lies over the scene.
    for (const auto& layer : _parts.Windows->Children())
    {
        // Goes through each child of Windows, including layers added before the common ones; a
        // layer without a WindowFit is left alone. The rules and statistics layers are told apart
        // by address: they reserve the top bar above, and the banner plus the bottom bar below.
        // Others reserve nothing above and the banner below.
        if (auto* fit = layer->GetComponent<WindowFit>())
        {
            const bool betweenBars = layer.get() == windows.Rule.Layer || layer.get() == windows.Statistic.Layer;
            fit->TopReserve = betweenBars ? GameSceneBuilder::TOP_BAR_HEIGHT : 0;
            fit->BottomReserve =
                GameSceneBuilder::BANNER_HEIGHT + (betweenBars ? GameSceneBuilder::BOTTOM_BAR_HEIGHT : 0);
        }
    }
    // Set here and not in WireControllers, because the text belongs to a window that has only now
    // been built.
    c.Congratulations->CongratulationText = windows.CongratulationText;

    // Every reference of the game controller, here and nowhere else.
    GameManagerRefs refs;
    refs.BottomPanel = _parts.BottomBar;
    refs.SettingsPanelAnimator = _parts.BottomBarAnimator;
    refs.SettingsRef = _parts.BottomButtons;
    refs.TimeLabel = _parts.TimeLabel;
    refs.ScoreLabel = _parts.ScoreLabel;
    refs.StepsLabel = _parts.StepsLabel;
    refs.CardLogic = &_logic;
    refs.CongratManager = c.Congratulations;
    refs.UndoPerformer = c.Undo;
    refs.Tutorial = c.Tutorial;
    refs.AutoComplete = c.AutoComplete;
    refs.Watcher = c.Watcher;
    refs.Celebration = _parts.Celebration;
    refs.CardLayer = _parts.CardLayer;
    refs.GameLayer = gameLayer.Layer;
    refs.WinLayer = windows.Win.Layer;
    refs.SettingLayer = windows.Setting.Layer;
    refs.RuleLayer = windows.Rule.Layer;
    refs.StatisticLayer = windows.Statistic.Layer;
    refs.ExitLayer = windows.Exit.Layer;
    refs.ContinueLayer = windows.Continue.Layer;
    refs.MultiplyPointsLayer = windows.MultiplyPoints.Layer;
    refs.ConnectionAlertLayer = windows.ConnectionAlert.Layer;
    refs.TutorialLayer = windows.Tutorial.Layer;
    refs.ThemesLayer = windows.Themes.Window.Layer;
    refs.TimeWinLabel = windows.TimeWinLabel;
    refs.ScoreWinLabel = windows.ScoreWinLabel;
    refs.StepsWinLabel = windows.StepsWinLabel;
    refs.SoundSwitcher = windows.SoundSwitcher;
    refs.AutoCompleteSwitcher = windows.AutoCompleteSwitcher;
    refs.OrientationSwitcher = windows.OrientationSwitcher;
    refs.HighlightDraggableSwitcher = windows.HighlightDraggableSwitcher;
    refs.WinnableMarkSwitcher = windows.WinnableMarkSwitcher;
    // Not a plain copy like its neighbours: this call works on the new-game window, so that window
    // must be built before this method runs.
    refs.DealPanel = NewGameWindow::AddDeals(gameLayer, c.Manager, &_logic);
    refs.SearchLayer = _parts.SearchLayer;
    refs.SearchProgress = _parts.SearchProgress;
    refs.AdsLayer = windows.Ads.Layer;
    refs.WatchButton = windows.WatchButton;
    refs.AdsTitleText = windows.Ads.Title;
    refs.AdsInfoText = windows.Ads.Body;
    refs.AdsDidNotLoadText = windows.AdsDidNotLoadText;
    refs.AdsClosedTooEarlyText = windows.AdsClosedTooEarlyText;
    refs.NoAdsButton = windows.NoAdsButton;
    refs.NoAdsDoneMark = windows.NoAdsDoneMark;
    // Passed in one go after the last field is set, so the controller does not receive a
    // half-filled set.
    c.Manager->SetReferences(refs);
    // Not a controller reference: the statistics window reads the rule of the scene's rules engine.
    if (windows.Statistics != nullptr)
    {
        windows.Statistics->SetCardLogicComponent(&_logic);
    }
    // The daily wins label, like the statistics above, may be absent, and then there is nothing to
    // connect.
    if (windows.DailyWins != nullptr)
    {
        windows.DailyWins->CardLogicComponent = &_logic;
    }
}

} // namespace Kerrowan
