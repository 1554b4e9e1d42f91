#pragma once

#include "hints/HintData.h"
#include "hints/HintElement.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "table/AudioType.h"
#include "table/DeckType.h"
#include "table/IHintEngine.h"

#include <functional>
#include <optional>
#include <vector>

namespace Platform
{
class Button;
}

namespace Kerrowan::Controller
{

class AutoCompleteManager;
class Card;
class CardLogic;
class Deck;

// The hint engine of a game scene: after every change of the table it lists the moves the player could make now
// (all of them in Hints, the ones auto-complete may play in AutoCompleteHints) and flies cards along them for the
// hint button, tap-to-place and auto-complete. A variant supplies the move search and the tap selection.
class HintManager : public Platform::Component, public IHintEngine
{
public:
    // Scene references; the scene builder calls this once after creating the components.
    void SetReferences(CardLogic* cardLogic, AutoCompleteManager* autoComplete, Platform::Button* hintButton);
    CardLogic* CardLogicComponent() const { return _cardLogicComponent.Get(); }

    // --- Requests ---
    void HintButtonAction();                     // bound to the hint button
    void HintAndSetByClick(Card* card) override; // tap-to-place
    void HintAndSet(float time);                 // one auto-complete step

    // --- Lists ---
    Card* GetCurrentHintCard(bool isAutoComplete) const; // first card of the list, or null
    bool IsHasHint() const { return !Hints.empty(); }
    bool IsHasAutoCompleteHint() const { return !AutoCompleteHints.empty(); }
    // No card can move, but the stock can still be dealt or turned: the hint button stays on and pulses the stock,
    // so the player is never left with a greyed hint while the stock has cards.
    bool IsStockHint() const;
    bool IsStockPulsing() const { return static_cast<bool>(_stockPulse); }
    static constexpr float STOCK_PULSE_SECONDS = 0.8f;

    // --- A known way to the win ---
    // The next move of a winning line goes first in Hints, the other moves keep their order behind it (a listed
    // move of the same card to the same place, or to an empty pile of the same kind, is that move). The hint cycle
    // starts again at it. Forgotten at the next list generation: the table has changed by then.
    void SetLeadingMove(Card* card, Deck* destination);
    // The same for a tap on the stock: its top card (the waste's when the stock is empty) flies towards `target`.
    void SetLeadingStockTap(Deck* stock, Deck* target);
    // The lists as generated, without a leading move.
    void ClearLeadingMove();
    // Raised at the end of every list generation, after the table changed (a move, a deal, an undo, a restore).
    Platform::Event<> ListsRefreshed;

    // Stops a running flight and lays the flying card's pile out again, so the card is back in its place (the rules
    // engine calls it when the table is hidden by a window).
    void ResetHint() override;
    bool IsCardInFlight() const override { return IsHintProcess; }

    void OnDestroy() override;

    std::vector<Card*> IsAvailableForMoveCardArray;
    std::vector<HintElement> Hints;
    std::vector<HintElement> AutoCompleteHints;
    int CurrentHintIndex = 0;        // in the list in use: the hint shown now or next
    int CurrentHintSiblingIndex = 0; // drawing place of the flying card before the flight
    bool IsHintProcess = false;      // a flight runs
    float TapToPlaceTranslateTime = 0.2f;
    float HintTranslateTime = 0.75f;
    Platform::RoutineHandle HintCoroutine;

protected:
    // The virtual operations are declared in their fixed slot order, across the access sections.
    // The variant's hint flight for `data`; usually FlyHint with the variant's tap selection.
    virtual Platform::Routine HintTranslate(HintData data) = 0;

public:
    // Candidates are the draggable cards; a foundation's top card only when isAutoComplete is false.
    // The hints are then always generated for normal play (false), whatever the argument.
    void UpdateAvailableForDragCards(bool isAutoComplete) override;
    // Candidates are the draggable cards outside the foundations; hints generated for the auto-complete run.
    void UpdateAvailableForAutoCompleteCards() override;

protected:
    // Picks the index of the element a tapped card flies along in `list`, or -1.
    using HintSelector = std::function<int(const std::vector<HintElement>& list, const HintData& data)>;

    // The variant's move search: BeginHintGeneration, AddHint for each listed move, EndHintGeneration.
    virtual void GenerateHints(bool isAutoComplete) = 0;

    // Offset between a pile's top card and a card placed on it: one open-card step in a column, else none.
    virtual Platform::Vector3 GetHintSpace(Card* targetCard);

    void Hint(HintData data);
    void ActivateHintButton(bool isActive);
    void ActivateAutoCompleteHintButton(bool isActive);

    // --- Building blocks for variants ---
    void BeginHintGeneration();
    // Appends the move of `card` onto `destination`: to AutoCompleteHints first when `toAutoComplete`, then to Hints.
    void AddHint(Card* card, Deck* destination, bool toAutoComplete);
    // The element of that move, with its flight's two ends as they are now.
    HintElement MakeHint(Card* card, Deck* destination);
    void EndHintGeneration();

    // One pairing of the usual move search: a candidate card outside the foundations and a pile it might go to.
    struct MoveCandidate
    {
        Card* HintCard = nullptr;
        Deck* From = nullptr;
        const Card* Below = nullptr; // the card under HintCard in its own pile, or null
        Deck* Destination = nullptr;
        const Card* Top = nullptr; // the destination's top card, or null
    };
    // The variant's verdict on a move: nullopt drops it, otherwise whether auto-complete may play it.
    using MoveJudge = std::function<std::optional<bool>(const MoveCandidate& move)>;
    // The whole search: every candidate against every pile in AllDeckArray order; a move the judge keeps is listed
    // when the pile accepts the card. Empty piles of one kind are one place: a card is listed for the first of
    // them only, so the hint button does not show the same move once per empty foundation or free cell.
    void SearchMoves(const MoveJudge& judge);
    // The kinds of empty pile a card has been listed for in the current search.
    class EmptyPileKinds
    {
    public:
        bool Contains(const Deck& deck) const; // the pile is empty and one of its kind was listed
        void Note(const Deck& deck);           // remembers the pile's kind when it is empty

    private:
        std::vector<Model::Enum::DeckType> _kinds;
    };
    // The card left behind is face up and of the destination top's rank: the move only shifts the card sideways.
    static bool IsSidewaysMove(const MoveCandidate& move);

    // The common hint flight; `select` chooses the element for a tap.
    Platform::Routine FlyHint(HintData data, HintSelector select);
    // First element of `list` whose card is `card`, or -1; a stock tap's element is no card's move.
    static int FirstMatchIndex(const std::vector<HintElement>& list, const Card* card);

    Platform::Ref<CardLogic> _cardLogicComponent;
    Platform::Ref<AutoCompleteManager> _autoCompleteComponent;
    Platform::Ref<Platform::Button> _hintButton;

private:
    void CollectCandidates(bool takeFoundationTops);
    void PlaySound(Model::Enum::AudioType type) const;
    void StopFlight();
    void PutFirst(HintElement leading);
    void RefreshHintButton();
    Platform::Routine PulseStock();
    void StopStockPulse();

    Platform::RoutineHandle _stockPulse;
    std::vector<Platform::Ref<Platform::GameObject>> _pulsed; // the stock and its top card, grown while it pulses
    Platform::Ref<Card> _flyingCard;                          // the card of the running flight
    std::optional<std::vector<HintElement>> _generatedHints;  // Hints before a leading move was put first
};

} // namespace Kerrowan::Controller
