/*
 * Sets up, plays and inspects TriPeaks positions for tests. The constructor loads the layouts and
 * calls Open(), which resets the engine, loads a scene made by Build(), runs one frame and
 * initialises the rules engine. A test then deals with DealOn() or DealNumbers(), acts through the
 * same pointer handlers a player's input reaches, and reads the outcome from Signature(), Sounds()
 * or the public pointers. The rules engine, the undo performer and the fixture share one layout
 * container, so a layout chosen for a deal is the one they all see.
 */
#pragma once

// A TriPeaks game scene without windows: a card layer with the 52 cards and the rules engine, the layout pile, the
// waste and the stock, the undo stack, the hint engine, auto-complete, the sound player and a game controller that
// keeps score and moves but starts nothing by itself. Built through the scene manager, so Awake runs after the
// wiring, as in a real scene.

#include "game/GameManager.h"
#include "hints/AutoCompleteManager.h"
#include "hints/TripeaksHintManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "undo/TripeaksUndoPerformer.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksCardLogic.h"
#include "variants/tripeaks/TripeaksDeck.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace TableTestSupport
{

// Suits 0 spades, 1 hearts, 2 clubs, 3 diamonds; ranks 1 (ace) .. 13 (king).
constexpr int TripeaksCardNum(int suit, int rank)
{
    // Gives 0..51 for valid arguments, suit by suit: the ace of spades is 0, the ace of hearts 13,
    // the five of clubs 2 * 13 + 5 - 1 = 30 and the king of diamonds 51. Nothing checks the
    // arguments.
    return suit * 13 + rank - 1;
}

// Six slots in two rows: slot 1 lies under slots 3 and 4, slot 2 under 4 and 5; slot 6 has no cover list at all.
// Layout 2 has one slot, so one move wins.
constexpr std::string_view SMALL_LAYOUTS = R"({"Layouts": [
  {"LayoutId": 1, "IsDefault": true, "IsEnabled": true, "Infos": [
    {"Layer": 1, "Id": 1, "AnchoredPos": {"X": -60, "Y": 60, "Z": 0}, "OverlapsId": [3, 4]},
    {"Layer": 1, "Id": 2, "AnchoredPos": {"X": 60, "Y": 60, "Z": 0}, "OverlapsId": [4, 5]},
    {"Layer": 0, "Id": 3, "AnchoredPos": {"X": -120, "Y": 0, "Z": 0}, "OverlapsId": []},
    {"Layer": 0, "Id": 4, "AnchoredPos": {"X": 0, "Y": 0, "Z": 0}, "OverlapsId": []},
    {"Layer": 0, "Id": 5, "AnchoredPos": {"X": 120, "Y": 0, "Z": 0}, "OverlapsId": []},
    {"Layer": 0, "Id": 6, "AnchoredPos": {"X": 240, "Y": 0, "Z": 0}}]},
  {"LayoutId": 2, "IsDefault": false, "IsEnabled": true, "Infos": [
    {"Layer": 0, "Id": 1, "AnchoredPos": {"X": 0, "Y": 0, "Z": 0}, "OverlapsId": []}]},
  {"LayoutId": 3, "IsDefault": false, "IsEnabled": true, "Infos": [
    {"Layer": 0, "Id": 7, "AnchoredPos": {"X": 0, "Y": 0, "Z": 0}, "OverlapsId": []},
    {"Layer": 0, "Id": 8, "AnchoredPos": {"X": 120, "Y": 0, "Z": 0}, "OverlapsId": []}]}]})";

// Returned as a path, so passing it to the fixture picks the constructor that loads a file rather
// than the one that parses JSON text.
inline std::filesystem::path ShippedTripeaksLayouts()
{
    return std::filesystem::path(SOLITAIRE_SOURCE_DIR) / "assets/Tripeaks/TripeaksLayoutContainer.json";
}

// The game controller without its start-up, windows and pause saves.
class TripeaksFixtureGameManager : public Kerrowan::Controller::GameManager
{
public:
    void Start() override {}
    void OnApplicationPause(bool) override {}
    void OnApplicationFocus(bool) override {}

protected:
    // Does nothing because Open() initialises the rules engine itself, after the first frame.
    void InitCardLogic() override {}
};

// Works on the one global engine, which it resets both when built and when destroyed, so two
// fixtures must not be alive at the same time. The raw pointers refer to scene objects that the
// fixture does not delete itself.
class TripeaksTableFixture
{
public:
    static constexpr float CARD_WIDTH = 100;
    static constexpr float CARD_HEIGHT = 140;
    // The layout is centred across the 1080-wide screen that Open() sets. Waste and stock are 300
    // apart with cards 100 wide, so a card put on one does not touch the other.
    static constexpr Platform::Vector2 LAYOUT_CENTRE{540, 1300};
    static constexpr Platform::Vector2 WASTE_POSITION{440, 700};
    static constexpr Platform::Vector2 STOCK_POSITION{740, 700};

    // Filled in the initialiser list, before the constructor body calls Open(), which already
    // needs it.
    std::shared_ptr<Kerrowan::Controller::TripeaksLayoutContainer> Layouts;
    Kerrowan::Controller::TripeaksCardLogic* Logic = nullptr;
    Kerrowan::Controller::TripeaksDeck* Layout = nullptr;
    Kerrowan::Controller::TripeaksDeck* Waste = nullptr;
    Kerrowan::Controller::TripeaksDeck* Stock = nullptr;
    // Indexed by card object, not by card number: Cards[i] is the object "Card i", and each deal
    // decides its number. Use CardOf() to look up a number.
    std::vector<Kerrowan::Controller::TripeaksCard*> Cards;
    Kerrowan::Controller::TripeaksUndoPerformer* Undo = nullptr;
    TripeaksFixtureGameManager* Game = nullptr;
    Kerrowan::Controller::TripeaksHintManager* Hints = nullptr;
    Kerrowan::Controller::AutoCompleteManager* AutoComplete = nullptr;
    Kerrowan::Controller::AudioController* Audio = nullptr;
    Platform::Button* HintButton = nullptr;
    Platform::GameObject* AutoCompleteButton = nullptr;

    // The preference store must be open: the container reads its active set from it.
    explicit TripeaksTableFixture(std::string_view layoutsJson = SMALL_LAYOUTS)
        : Layouts(Kerrowan::Controller::TripeaksLayoutContainer::LoadFromText(layoutsJson))
    {
        Open();
    }
    // A string literal converts equally well to a path and to a string_view, so callers have to
    // pass one of the two types explicitly.
    explicit TripeaksTableFixture(const std::filesystem::path& layoutsFile)
        : Layouts(Kerrowan::Controller::TripeaksLayoutContainer::LoadFromFile(layoutsFile))
    {
        Open();
    }

    // Leaves the engine empty for the next fixture. Pointers taken from this one must not be used
    // afterwards.
    ~TripeaksTableFixture() { Platform::Engine::Reset(); }
    // A copy would hold the same scene pointers, and its destructor would reset the engine under
    // the original. The scene builder also captures this, so the object has to stay where it is.
    TripeaksTableFixture(const TripeaksTableFixture&) = delete;
    TripeaksTableFixture& operator=(const TripeaksTableFixture&) = delete;

    // Deals on layout `layoutId` with the waste card, then the cards of slot index 0, 1, ... as given; every other
    // card stays in the stock in number order (the highest number on top).
    void DealOn(int layoutId, int wasteCard, const std::vector<int>& slotCards)
    {
        std::vector<int> numbers;
        // The numbers have to be distinct and within 0..51. The set absorbs a repeated number but
        // the loops below still append it, so the list would grow beyond 52 entries.
        std::set<int> used(slotCards.begin(), slotCards.end());
        used.insert(wasteCard);
        for (int n = 0; n < 52; ++n)
        {
            if (!used.contains(n))
            {
                numbers.push_back(n);
            }
        }
        // The list is the deal in reverse, since cards leave the stock from its end. For layout 2,
        // DealOn(2, 10, {20}) gives the 50 other numbers in rising order, then 20, then 10 at
        // index 51: 10 goes to the waste first, then 20 to the slot. With more slots, reversing
        // puts the card of slot index 0 right below the waste card.
        for (auto it = slotCards.rbegin(); it != slotCards.rend(); ++it)
        {
            numbers.push_back(*it);
        }
        numbers.push_back(wasteCard);
        DealNumbers(layoutId, numbers);
    }

    // Deals the given card numbers (entry i on card object i) on layout `layoutId`.
    void DealNumbers(int layoutId, const std::vector<int>& numbers)
    {
        // The layout is chosen first, because the new game is dealt onto the current one. The
        // numbers have to be handed over before Shuffle(true), which deals them instead of a
        // random order.
        Layouts->SetCurrentLayout(layoutId);
        Logic->InitSpecificCardNums(numbers);
        Logic->Shuffle(true);
        Logic->OnNewGameStart();
    }

    // Looks up a slot by the Id in the layout's JSON, not by its index: in layout 3 the ids are 7
    // and 8, so InSlot(7) is slot index 0. Only the layout pile is searched, so the result is null
    // once the card has been played.
    Kerrowan::Controller::TripeaksCard* InSlot(int slotId) const
    {
        for (Kerrowan::Controller::Card* card : Layout->CardsArray)
        {
            // The cast holds because Build() creates every card as a TripeaksCard.
            auto* tripeaks = static_cast<Kerrowan::Controller::TripeaksCard*>(card);
            if (tripeaks->Info.Id == slotId)
            {
                return tripeaks;
            }
        }
        return nullptr;
    }

    // Searches all 52 cards whatever pile they lie in; null when no card carries the number.
    Kerrowan::Controller::TripeaksCard* CardOf(int cardNumber) const
    {
        for (Kerrowan::Controller::TripeaksCard* card : Cards)
        {
            if (card->CardNumber == cardNumber)
            {
                return card;
            }
        }
        return nullptr;
    }

    // A full drag: picked up, put over the waste's top card and released; the drop rules decide.
    void DropOnWaste(Kerrowan::Controller::Card* card)
    {
        Platform::PointerEventData data;
        card->OnBeginDrag(data);
        // The card has to be moved between the two drag calls, since the drop is judged by where
        // it is released. An empty waste has no top card, so the pile's own position serves
        // instead.
        const Kerrowan::Controller::Card* top = Waste->GetTopCard();
        card->SetPosition(top != nullptr ? top->Transform().Position() : Waste->Transform().Position());
        card->OnEndDrag(data);
    }

    void TapStock()
    {
        // Goes through the pile's click handler, so the input checks there apply as they do for a
        // player.
        Platform::PointerEventData data;
        Stock->OnPointerClick(data);
    }

    void Tap(Kerrowan::Controller::Card* card)
    {
        // Sends a click without a drag, leaving it to the card's handler whether and where it
        // moves.
        Platform::PointerEventData data;
        card->OnPointerClick(data);
    }

    // Runs frames until no hint flight is running (at most `seconds`).
    void FinishFlights(float seconds = 3)
    {
        // Counts game time, not real time: three seconds are about 180 frames. With no flight
        // running it returns without a frame. Reaching the limit is not reported, so a test that
        // depends on the landing should check IsHintProcess afterwards.
        for (float t = 0; t < seconds && Hints->IsHintProcess; t += 1.0f / 60)
        {
            Platform::Engine::Frame(1.0f / 60);
        }
    }

    // Per pile, bottom to top: card number, face, draggable, slot id and position.
    using CardState = std::tuple<int, int, bool, int, float, float>;
    // Two results can be compared with ==, for example before a move and after its undo. Positions
    // are compared exactly, so take both when the cards are at rest. Piles come in the order of
    // the rules engine's AllDeckArray.
    std::vector<std::vector<CardState>> Signature() const
    {
        std::vector<std::vector<CardState>> signature;
        for (const Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            std::vector<CardState> pile;
            for (const Kerrowan::Controller::Card* card : deck->CardsArray)
            {
                const auto* tripeaks = static_cast<const Kerrowan::Controller::TripeaksCard*>(card);
                const Platform::Vector3 position = card->Transform().Position();
                pile.emplace_back(card->CardNumber, card->CardStatus, card->IsDraggable, tripeaks->Info.Id, position.x,
                                  position.y);
            }
            signature.push_back(std::move(pile));
        }
        return signature;
    }

    // A reference to the audio controller's own list: copy it to compare sounds before and after
    // an action.
    const std::vector<Kerrowan::Controller::AudioController::AudioType>& Sounds() const { return Audio->PlayedKinds(); }

private:
    // Takes the size as an argument because the layout pile covers a wide area while waste and
    // stock are the size of one card.
    Kerrowan::Controller::TripeaksDeck* MakeDeck(Platform::GameObject* parent, const std::string& name,
                                                 Platform::Vector2 position, Platform::Vector2 size)
    {
        Platform::GameObject* object = Platform::GameObject::Create(name, parent);
        object->Transform().Place({0, 0}, {0.5f, 0.5f}, position, size);
        auto* deck = object->AddComponent<Kerrowan::Controller::TripeaksDeck>();
        deck->SetBackgroundImage(object->AddComponent<Platform::Image>());
        return deck;
    }

    void Open()
    {
        // Clears whatever an earlier test left in the global engine. The screen size has to be set
        // before the scene loads, because the pile positions are given for 1080 by 1920.
        Platform::Engine::Reset();
        Platform::SceneManager::ClearSceneLoadedListeners();
        Platform::Engine::SetScreenSize(1080, 1920);
        Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
        // Has to come before the scene loads, so the container has its layout settings by the time
        // the components holding it start up.
        Layouts->GetLayoutsSettings();
        Platform::SceneManager::RegisterScene("TripeaksTableTest", [this](Platform::Scene&) { Build(); });
        Platform::SceneManager::LoadScene("TripeaksTableTest");
        // One frame lets the new components go through their start-up before the rules engine is
        // initialised on the next line.
        Platform::Engine::Frame(1.0f / 60.0f);
        Logic->InitCardLogic();
    }

    void Build()
    {
        using namespace Kerrowan::Controller;
        // Works in two phases: first every object is created, then they are linked. The links run
        // in both directions, for example from rules engine to hint engine and back, so most can
        // only be set once both ends exist.
        Platform::GameObject* table = Platform::GameObject::Create("Table");
        table->Transform().Stretch();
        Layout = MakeDeck(table, "Layout", LAYOUT_CENTRE, {1060, 700});
        Waste = MakeDeck(table, "Waste", WASTE_POSITION, {CARD_WIDTH, CARD_HEIGHT});
        Stock = MakeDeck(table, "Stock", STOCK_POSITION, {CARD_WIDTH, CARD_HEIGHT});

        Platform::GameObject* cardLayer = Platform::GameObject::Create("CardLayer", table);
        cardLayer->Transform().Stretch();
        Logic = cardLayer->AddComponent<TripeaksCardLogic>();
        // The same container goes to the undo performer further down; if the two differed, an undo
        // could work from another layout than the one dealt.
        Logic->LayoutContainer = Layouts;
        for (int i = 0; i < 52; ++i)
        {
            Platform::GameObject* object = Platform::GameObject::Create("Card " + std::to_string(i), cardLayer);
            // Every card starts at the stock's place, where it waits for the first deal.
            object->Transform().Place({0, 0}, {0.5f, 0.5f}, STOCK_POSITION, {CARD_WIDTH, CARD_HEIGHT});
            auto* card = object->AddComponent<TripeaksCard>();
            card->BackgroundImage = object->AddComponent<Platform::Image>();
            card->CardRect = &object->Transform();
            card->CardLogicComponent = Logic;
            // Both lists are filled in the same order, so Cards[i] and the rules engine's
            // CardsArray[i] are the same object and entry i of DealNumbers() lands on it.
            Cards.push_back(card);
            Logic->CardsArray.push_back(card);
        }

        Game = Platform::GameObject::Create("GameManager", table)->AddComponent<TripeaksFixtureGameManager>();
        Hints = Platform::GameObject::Create("HintManager", table)->AddComponent<TripeaksHintManager>();
        AutoComplete = Platform::GameObject::Create("AutoCompleteManager", table)->AddComponent<AutoCompleteManager>();
        Audio = Platform::GameObject::Create("AudioController", table)->AddComponent<AudioController>();
        auto* themes = Platform::GameObject::Create("CardShirtManager", table)->AddComponent<CardShirtManager>();
        HintButton = Platform::GameObject::Create("HintButton", table)->AddComponent<Platform::Button>();
        AutoCompleteButton = Platform::GameObject::Create("AutoCompleteHintButtonObj", table);
        // The button starts hidden, so a test that finds it active knows something has switched it
        // on since.
        AutoCompleteButton->SetActive(false);

        Platform::GameObject* undoObject = Platform::GameObject::Create("UndoButton", table);
        auto* undoButton = undoObject->AddComponent<Platform::Button>();
        auto* undoAnimator = undoObject->AddComponent<Platform::Animator>();
        undoAnimator->SetController(Platform::AnimatorController::Pulse());
        auto* undoCount = Platform::GameObject::Create("UndoCount", undoObject)->AddComponent<Platform::Text>();
        Undo = Platform::GameObject::Create("UndoPerformer", table)->AddComponent<TripeaksUndoPerformer>();
        Undo->LayoutContainer = Layouts;
        Undo->SetReferences(Logic, Game, Hints);
        Undo->SetUndoButton(undoButton, undoAnimator, undoCount);

        // All three piles report to the game controller here, the stock included, unlike
        // LinkPiles() for the other variants, which leaves the stock out.
        for (TripeaksDeck* deck : {Layout, Waste, Stock})
        {
            deck->CardLogicComponent = Logic;
            deck->SetGameManager(Game);
        }
        // Takes the transform rather than the pile. It is the waste here, the pile that cards are
        // played to, where the other variants use their first foundation.
        Logic->CorrectlyDeck = &Waste->Transform();
        // TripeaksDeck is a member of the rules engine here, though it shares its name with the
        // pile class.
        Logic->TripeaksDeck = Layout;
        Logic->WasteDeck = Waste;
        Logic->PackDeck = Stock;
        Logic->GameManagerComponent = Game;
        Logic->HintManagerComponent = Hints;
        Logic->AutoCompleteComponent = AutoComplete;
        Logic->UndoPerformerComponent = Undo;
        Logic->AudioCtrl = Audio;
        Logic->CardTheme = themes;
        // Hint engine and auto-complete each get the other as well as the rules engine, so a new
        // link between them belongs in this group, after all three exist.
        Hints->SetReferences(Logic, AutoComplete, HintButton);
        AutoComplete->HintComponent = Hints;
        AutoComplete->CardLogicComponent = Logic;
        AutoComplete->AutoCompleteHintButtonObj = AutoCompleteButton;
    }
};

} // namespace TableTestSupport
