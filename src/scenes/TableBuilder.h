#pragma once

#include "hints/AutoCompleteMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "presentation/TableLayout.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/WindowFactory.h"

#include <string>
#include <vector>

namespace Kerrowan::Controller
{
class Card;
class Deck;
class HandOrientationElement;
} // namespace Kerrowan::Controller

namespace Kerrowan
{

// The controllers of a game scene, under "Managers".
struct GameControllers
{
    Controller::UndoPerformer* Undo = nullptr;
    Controller::HintManager* Hints = nullptr;
    Controller::AutoCompleteManager* AutoComplete = nullptr;
    Controller::GameManager* Manager = nullptr;
    Controller::TutorialManager* Tutorial = nullptr; // on the game controller's object
    Controller::CongratulationManager* Congratulations = nullptr;
    Controller::WinnableWatcher* Watcher = nullptr;
};

// The same, with the variant's own classes where a scene needs more than the common interface.
template <class UndoT, class ManagerT> struct VariantControllers : GameControllers
{
    UndoT* VariantUndo = nullptr;
    ManagerT* VariantManager = nullptr;
};

// Puts one game's content on the shared frame: the rules engine's table (piles with their empty pictures and their
// places for either hand, the cards, the stars), then the controllers wired to it, then the windows. Positions are
// measured from one point of the table, `anchor` (its top-left or top-centre corner), and every pile and card has
// the game's card size.
class TableBuilder
{
public:
    TableBuilder(const GameSceneParts& parts, Controller::CardLogic& logic, Platform::Vector2 cardSize,
                 Platform::Vector2 anchor);

    // Where the piles keep their places for either hand; hidden once the piles are made.
    Platform::GameObject* Placements() const { return _placements; }
    // Cards a little grey while they cannot be dragged.
    void TintNondraggableCards();
    // The rules engine's card-sized reference pile.
    void AddCorrectlyDeck(Platform::GameObject* parent, Platform::Vector2 position);

    // A pile at `right` (`left` for the left hand) showing `emptyPicture` (none when empty) while it holds no card.
    template <class DeckT>
    DeckT* AddPile(const std::string& name, Platform::Vector2 right, Platform::Vector2 left,
                   const std::string& emptyPicture)
    {
        Platform::GameObject* pile = CreatePlaced(name, _parts.CardLayer, right);
        Platform::Image* picture = emptyPicture.empty() ? nullptr : AddEmptyPicture(pile, emptyPicture);
        auto* deck = pile->AddComponent<DeckT>();
        FinishPile(*deck, picture, right, left);
        return deck;
    }
    // The columns' room: down to a little above the table's lower edge, which follows the banner's slot.
    Platform::RectTransform* AddColumnArea();
    // Something else on the table that takes a place of its own for either hand (as a pile does), at its size.
    void FollowHand(Platform::GameObject* object);
    // Hides the placements and hands the piles' hand elements to the rules engine.
    void FinishPiles();
    // Moves a pile's places for either hand, in table units from the anchor; for an arrangement.
    static void Place(Controller::Deck* pile, Platform::Vector2 right, Platform::Vector2 left);
    static void Place(Platform::GameObject* object, Platform::Vector2 right, Platform::Vector2 left);
    // The table is laid out by `arrangement` for the screen it has, now and whenever the screen changes shape.
    void Arrange(Controller::TableLayout::Arrangement arrangement);
    // The largest scale at which `content` (table units) fits `room` (canvas units).
    static float FitScale(Platform::Vector2 room, Platform::Vector2 content);

    // The rules engine's cards, all at `position`, and the stars that follow a dragged card.
    template <class CardT> void AddCards(int count, Platform::Vector2 position)
    {
        for (int i = 0; i < count; ++i)
        {
            Platform::GameObject* cardObject = CreatePlaced("Card " + std::to_string(i), _parts.CardLayer, position);
            Platform::Image* image = WindowFactory::AddImage(cardObject, "");
            FinishCard(*cardObject->AddComponent<CardT>(), image);
        }
        FinishCards(position);
    }

    // Undo stack, hints, auto-complete, game controller, tutorial and congratulations, wired to each other, to the
    // rules engine, to every pile made here and to the frame's controls.
    template <class UndoT, class HintsT, class ManagerT>
    VariantControllers<UndoT, ManagerT> AddControllers(Model::Enum::AutoCompleteMode mode)
    {
        VariantControllers<UndoT, ManagerT> controllers;
        controllers.VariantUndo = AddManager<UndoT>("UndoPerformer");
        controllers.Undo = controllers.VariantUndo;
        controllers.Hints = AddManager<HintsT>("HintManager");
        controllers.AutoComplete = AddAutoComplete();
        controllers.VariantManager = AddManager<ManagerT>("GameManager");
        controllers.Manager = controllers.VariantManager;
        WireControllers(controllers, mode);
        return controllers;
    }

    // The windows every game scene shares, after the scene's own new-game window, and the game controller's
    // references to all of them.
    void AddCommonWindows(const GameControllers& controllers, const WindowParts& gameLayer,
                          const CommonWindowsInputs& inputs);

private:
    Platform::GameObject* CreatePlaced(const std::string& name, Platform::GameObject* parent,
                                       Platform::Vector2 position) const;
    static Platform::Image* AddEmptyPicture(Platform::GameObject* pile, const std::string& picture);
    void FinishPile(Controller::Deck& deck, Platform::Image* picture, Platform::Vector2 right, Platform::Vector2 left);
    void AddHandElement(Platform::GameObject* object, Platform::GameObject* right, Platform::GameObject* left);
    void FinishCard(Controller::Card& card, Platform::Image* image);
    void FinishCards(Platform::Vector2 position);
    template <class T> T* AddManager(const std::string& name)
    {
        return WindowFactory::CreateObject(name, _parts.Managers)->AddComponent<T>();
    }
    Controller::AutoCompleteManager* AddAutoComplete();
    void WireControllers(GameControllers& controllers, Model::Enum::AutoCompleteMode mode);

    GameSceneParts _parts;
    Controller::CardLogic& _logic;
    Platform::Vector2 _cardSize;
    Platform::Vector2 _anchor;
    Platform::GameObject* _placements = nullptr;
    std::vector<Controller::HandOrientationElement*> _elements;
    std::vector<Controller::Deck*> _piles;
    std::vector<Controller::Card*> _cards;
};

} // namespace Kerrowan
