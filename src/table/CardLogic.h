#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "table/AudioType.h"
#include "table/DeckSpacesTypes.h"
#include "table/DeckType.h"
#include "table/HandOrientation.h"
#include "table/IAutoComplete.h"
#include "table/ICardTheme.h"
#include "table/IGameController.h"
#include "table/IHintEngine.h"
#include "table/ISoundPlayer.h"
#include "table/IUndoStack.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform
{
class ParticleSystem;
class RectTransform;
class Sprite;
class Toggle;
} // namespace Platform

namespace Kerrowan::Controller
{

class Card;
class Deck;
class HandOrientationElement;

// The rules engine and table owner of a game scene. The base builds the table, shuffles and deals, keeps the
// spacings and the sprite cache and runs the steps after every move; a variant supplies its card count, its deal,
// its drop rules and its stock tap. The component sits on the object that holds every card (the card layer).
class CardLogic : public Platform::Component
{
public:
    // Set in the scene.
    std::array<Platform::Vector3, 4> Corners{};       // world corners of CorrectlyDeck, filled at start-up
    Platform::RectTransform* CorrectlyDeck = nullptr; // a pile whose size is the card size
    Platform::Color DraggableColor = Platform::Color::White();
    Platform::Color NondraggableColor = Platform::Color::White();
    std::vector<HandOrientationElement*> DeckElements;
    std::vector<Card*> CardsArray;      // at least CardNums() card objects
    std::vector<int> CardNumberArray;   // the number CardsArray[i] carries in the current deal
    std::vector<Deck*> BottomDeckArray; // columns
    std::vector<Deck*> AceDeckArray;    // foundations
    std::vector<Deck*> AllDeckArray;    // every pile, numbered by index; filled at set-up
    Platform::Ref<Deck> WasteDeck;
    Platform::Ref<Deck> PackDeck;
    // The collaborators above the table, set in the scene; each may be absent.
    Platform::Ref<IGameController> GameManagerComponent;
    Platform::Ref<IHintEngine> HintManagerComponent;
    Platform::Ref<IAutoComplete> AutoCompleteComponent;
    Platform::Ref<IUndoStack> UndoPerformerComponent;
    Platform::Ref<ISoundPlayer> AudioCtrl; // the scene's sound player
    Platform::Ref<ICardTheme> CardTheme;   // the scene's theme selector; cards fall back to the default looks
    Platform::Ref<Platform::ParticleSystem> ParticleStars; // stars under a dragged card

    std::optional<std::map<Kerrowan::Model::Enum::DeckSpacesTypes, float>> SpacesDict;
    std::optional<std::unordered_map<std::string, std::shared_ptr<Platform::Sprite>>> CachedSprtesDict;

    CardLogic();

protected:
    virtual int CardNums() const = 0;

public:
    // Table set-up before every fresh deal and before a restore.
    virtual void InitCardLogic();
    // Measures the card size; variants then register their spacings.
    virtual void InitializeSpacesDictionary();
    virtual void SubscribeEvents() = 0;
    virtual void UnsubscribeEvents() = 0;
    // The settings chosen in the toggles become current; the game counts as started.
    virtual void OnNewGameStart() = 0;

protected:
    virtual void GenerateRandomCardNums();
    // Deals from the stock, which holds every card in deal order.
    virtual void InitDeckCards() = 0;
    virtual void InitAllDeckArray();

public:
    virtual void OnDragEnd(Card* card) = 0;
    virtual void OnClickPack() = 0;

protected:
    virtual void CheckWinGame();

public:
    // A new deal; with bReplay the previous CardNumberArray is dealt again.
    virtual void Shuffle(bool bReplay);

    // --- Numbered deals: a number names one deal, the same for the game, the solver and the player who types it.
    // The card numbers of deal `dealNumber` under the rules now current (an easy deal's exchanges included).
    virtual std::vector<int> NumberedCardNums(std::uint32_t dealNumber) const;
    // What a new random deal chooses before its cards: TriPeaks its layout (`standard`: the default layout).
    virtual void PrepareNewDeal(bool standard);
    // Deals `dealNumber` through the replay path (InitSpecificCardNums, then Shuffle(true)), keeping the layout.
    void ShuffleNumbered(std::uint32_t dealNumber);
    // The number of the deal on the table: set by ShuffleNumbered and kept by a replay; none after a deal of
    // the engine's own (Shuffle(false)) or specific numbers, until SetDealNumber names it.
    std::optional<std::uint32_t> DealNumber() const { return _dealNumber; }
    void SetDealNumber(std::optional<std::uint32_t> dealNumber) { _dealNumber = dealNumber; }

protected:
    virtual void SetPackDeckBg();

public:
    // A tap on the stock would deal or turn it now (the rules' own conditions): the hint shows the stock when no card
    // can move. By default a stock with cards.
    virtual bool CanTapStock() const;

    bool HighlightDraggable() const { return _highlightDraggable; }
    void SetHighlightDraggable(bool highlight) { _highlightDraggable = highlight; }
    bool IsGameStarted() const { return _isGameStarted; }
    Kerrowan::Model::Enum::HandOrientation Orientation() const { return _orientation; }
    void SetOrientation(Kerrowan::Model::Enum::HandOrientation orientation) { _orientation = orientation; }
    float DeckWidth() const { return _deckWidth; }
    float DeckHeight() const { return _deckHeight; }

    // Cached by path, failed loads included.
    std::shared_ptr<Platform::Sprite> LoadSprite(const std::string& path);
    // 0 for an unregistered key.
    float GetSpaceFromDictionary(Kerrowan::Model::Enum::DeckSpacesTypes type) const;
    // The next Shuffle(true) deals these numbers.
    void InitSpecificCardNums(const std::vector<int>& numsArray);
    void RestoreInitialState();
    // A snapshot of every pile, taken before the table changes.
    void WriteUndoState(bool isTemp);
    void SaveGameState(bool isTempState);
    // Counts the move and adds its points, refreshes the hints, tests for a win; the points come first, so the
    // win score includes those of the winning move.
    void ActionAfterEachStep(int moveScore = 0);
    // The waste goes back onto the stock in reverse order.
    void MoveFromWasteToPack();
    void AddCompletedAceDeckCard(Card* card);
    bool CheckCardCompletedEarlierInAceDeck(Card* card);
    bool IsMoveWasMadeByUser() const { return _isUserMadeFirstMove; }
    void SetHandOrientation();
    bool IsAutoCompleteActive() const;
    // A hinted or tapped card is in the air, or auto-complete plays: a change of the table now (an undo, a stock
    // tap, a drag) would pull the table from under the card about to land, so those wait for it.
    bool IsTableBusy() const;
    // Plays only when the scene has a sound player.
    void PlaySound(Kerrowan::Model::Enum::AudioType type) const;
    // The looks the cards are drawn with now.
    CardVisualData VisualData() const;

    void Awake() override;
    void OnDisable() override;

protected:
    void SetIsGameStarted(bool started) { _isGameStarted = started; }
    void RegisterSpace(Kerrowan::Model::Enum::DeckSpacesTypes type, float value);

    // --- Building blocks for variants ---
    // The open and closed column steps every variant with columns uses.
    void RegisterColumnSpaces();
    // Appends the piles to AllDeckArray with the given type; NumberPiles then gives each its index.
    void AppendPiles(const std::vector<Deck*>& piles, Kerrowan::Model::Enum::DeckType type);
    void NumberPiles();

    struct DropTarget
    {
        Deck* Pile = nullptr; // the pile that takes the card, or null
        bool Refused = false; // an overlapping pile of the variant's kinds turned the card down
    };
    // The drop walk in AllDeckArray order: the first pile of the kinds `isTarget` names that the card overlaps and
    // that takes it; `takes` defaults to the pile's AcceptCard. A refusal does not end the walk.
    DropTarget FindDropTarget(Card* card, const std::function<bool(const Deck&)>& isTarget,
                              const std::function<bool(Deck&)>& takes = {});
    // The undo snapshot, then the card and every card above it onto `target`, face up and draggable; both piles
    // are laid out again. Returns the pile the cards came from.
    Deck* MoveRunWithUndo(Card* card, Deck* target);

    // Settings toggles are optional in a scene: each helper skips an absent one.
    static void ShowToggle(const Platform::Ref<Platform::Toggle>& toggle, bool on); // without firing the handlers
    static void ListenToToggle(const Platform::Ref<Platform::Toggle>& toggle, std::function<void(bool)> handler);
    static void DetachToggles(const std::vector<Platform::Toggle*>& toggles);

private:
    std::string _packNone = "pack_deck_none";
    std::string _packRotate = "pack_deck_rotate";
    bool _isUserMadeFirstMove = false;
    bool _highlightDraggable = true; // the game controller applies the player's stored choice when it wakes
    bool _isGameStarted = false;
    Kerrowan::Model::Enum::HandOrientation _orientation = Kerrowan::Model::Enum::HandOrientation::RIGHT;
    float _deckWidth = 0;
    float _deckHeight = 0;
    std::optional<std::uint32_t> _dealNumber;
};

} // namespace Kerrowan::Controller
