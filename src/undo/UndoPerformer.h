#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "table/IHintEngine.h"
#include "table/IUndoStack.h"
#include "undo/IUndoGameController.h"
#include "undo/SavedGameSerializer.h"
#include "undo/UndoData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Animator;
class Button;
class Text;
} // namespace Platform

namespace Kerrowan::Controller
{

class Card;
class CardLogic;
class Deck;

// The undo history of a game scene: a snapshot of every pile before each move. The same history, with the clock,
// moves, score, undo count and the deal, is the saved game. A variant fixes its key, its data class and its restore.
class UndoPerformer : public Platform::Component, public IUndoStack
{
public:
    bool IsCountable = false;  // set in the scene: undo uses are limited, then an advert refills them
    int DefaultUndoCounts = 0; // set in the scene
    int AvailableUndoCounts = 0;

    virtual UndoData& StatesData() = 0;
    // Stores the data when it is of the variant's data class; anything else is refused with a log line.
    virtual void SetStatesData(AnySavedGame data) = 0;

protected:
    virtual std::string LastGameKey() const = 0; // the player-preferences key of the saved game

public:
    virtual void Initialize();
    // Puts the table back to the newest snapshot and drops it; with removeOnlyState the table is left alone.
    virtual void Undo(bool removeOnlyState);

protected:
    // Restores the newest snapshot onto a table whose cards all lie on the stock.
    virtual void UndoProcess();
    // The restore loop itself; false when it stopped early (or had nothing to restore).
    bool RestoreNewestSnapshot();
    // What a variant's card takes from its record beyond the common fields.
    virtual void RestoreCard(Card&, const AnyCardRecord&) {}

public:
    void AddUndoState(const std::vector<Deck*>& allDeckArray, bool isTemp) override;
    void AddCompletedAceDeckCard(Card* card) override;
    bool CheckCardCompletedEarlierInAceDeck(Card* card) override;
    void SaveGame(int time, int steps, int score) override = 0;
    virtual void LoadGame() = 0;
    virtual bool IsHasGame() = 0;

    void ActivateUndoButton() override;
    // A fresh history at every new deal.
    void ResetUndoStates() override;
    // The refill an advert grants.
    void UpdateUndoCounts();
    // The rules engine's deal becomes the saved game's, so a replay deals the restored game.
    void InitCardsNumberArray();
    void DeleteLastGame();
    template <class T> std::string SerializeData(const T& lastGameData) const
    {
        return SavedGameSerializer::Serialize(lastGameData);
    }
    template <class T> std::optional<T> DeserializeData(std::string_view lastGameData, std::string* error) const
    {
        return SavedGameSerializer::DeserializeAs<T>(lastGameData, error);
    }

    // Scene wiring.
    void SetReferences(CardLogic* cardLogic, IUndoGameController* gameManager, IHintEngine* hints);
    void SetUndoButton(Platform::Button* button, Platform::Animator* animator, Platform::Text* countsText);
    CardLogic* CardLogicComponent() const { return _cardLogicComponent.Get(); }

protected:
    // Every pile tints its cards again, so the draggable marks match a table put back by an undo.
    void RecolourPiles();
    void ShowUndoCount();
    void SetUndoCountVisible(bool visible);
    void SetAttention(bool animate);

    Platform::Ref<CardLogic> _cardLogicComponent;
    Platform::Ref<IUndoGameController> _gameMgrComponent;
    Platform::Ref<IHintEngine> _hintComponent;
    Platform::Ref<Platform::Button> _undoButton;
    Platform::Ref<Platform::Animator> _undoButtonAnim;
    Platform::Ref<Platform::Text> _undoAvailableCountsText; // on an object of its own: hiding it hides the object

private:
    std::string _undoBtnAnimationKey = "IsAnimate";
};

} // namespace Kerrowan::Controller
