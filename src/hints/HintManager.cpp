/*
 * Builds the lists of possible moves and flies cards along them. A refresh collects the candidate
 * cards and calls the variant's GenerateHints, which can use SearchMoves to fill the lists between
 * BeginHintGeneration and EndHintGeneration. The hint button, a tap and auto-complete meet in
 * Hint, which lets one flight run at a time and marks it with IsHintProcess. A plain hint ends
 * with the card back in its place, while the other two hand the card to the rules engine. A
 * leading move can be laid over Hints until the next generation.
 */
#include "hints/HintManager.h"

#include "hints/AutoCompleteManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Button.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "table/DeckSpacesTypes.h"
#include "table/DeckType.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Kerrowan::Controller
{

using Model::Enum::DeckSpacesTypes;
using Model::Enum::DeckType;
using Model::Enum::HintType;

void HintManager::SetReferences(CardLogic* cardLogic, AutoCompleteManager* autoComplete, Platform::Button* hintButton)
{
    _cardLogicComponent = cardLogic;
    _autoCompleteComponent = autoComplete;
    _hintButton = hintButton;
}

void HintManager::HintButtonAction()
{
    Hint(HintData(HintTranslateTime, HintType::Hint, nullptr, true));
}

void HintManager::HintAndSetByClick(Card* card)
{
    Hint(HintData(TapToPlaceTranslateTime, HintType::CardClick, card, false));
}

void HintManager::HintAndSet(float time)
{
    Hint(HintData(time, HintType::AutoComplete, nullptr, false));
}

void HintManager::UpdateAvailableForDragCards(bool isAutoComplete)
{
    CollectCandidates(!isAutoComplete);
    GenerateHints(false);
}

void HintManager::UpdateAvailableForAutoCompleteCards()
{
    CollectCandidates(false);
    GenerateHints(true);
}

void HintManager::CollectCandidates(bool takeFoundationTops)
{
    // Emptied before the rules engine is checked, so no candidates of an earlier table remain when
    // there is none.
    IsAvailableForMoveCardArray = {};
    CardLogic* logic = _cardLogicComponent.Get();
    if (logic == nullptr)
    {
        Platform::Debug::LogWarning("HintManager: no rules engine is set, no hints are listed.");
        return;
    }
    for (Card* card : logic->CardsArray)
    {
        if (card == nullptr || !card->IsDraggable)
        {
            continue;
        }
        Deck* deck = card->Deck();
        if (deck != nullptr && deck->Type == DeckType::DECK_TYPE_ACE)
        {
            // SearchMoves passes over foundation cards, so taking their tops widens the candidate
            // array but not the lists which that search makes.
            if (!takeFoundationTops || deck->GetTopCard() != card)
            {
                continue;
            }
        }
        IsAvailableForMoveCardArray.push_back(card);
    }
}

Card* HintManager::GetCurrentHintCard(bool isAutoComplete) const
{
    const auto& list = isAutoComplete ? AutoCompleteHints : Hints;
    return list.empty() ? nullptr : list.front().HintCard;
}

void HintManager::ResetHint()
{
    StopStockPulse();
    // Read before StopFlight clears it. The pile is laid out only after the stop, or the flight's
    // next frame would move the card away again.
    Card* card = _flyingCard.Get();
    StopFlight();
    if (card != nullptr && card->Deck() != nullptr)
    {
        card->Deck()->UpdateCardsPosition(false);
    }
}

void HintManager::StopFlight()
{
    if (HintCoroutine)
    {
        StopCoroutine(HintCoroutine);
        HintCoroutine = {};
    }
    // A stopped routine cannot lower the flag itself. If it stayed up, Hint would turn down every
    // later request and the auto-complete loop would go on waiting.
    IsHintProcess = false;
    _flyingCard = nullptr;
}

void HintManager::OnDestroy()
{
    // The table goes with the scene: nothing to lay out.
    StopFlight();
    StopStockPulse();
}

Platform::Vector3 HintManager::GetHintSpace(Card* targetCard)
{
    if (targetCard == nullptr || targetCard->Deck() == nullptr ||
        targetCard->Deck()->Type != DeckType::DECK_TYPE_BOTTOM)
    {
        return {};
    }
    float step = 0;
    if (CardLogic* logic = _cardLogicComponent.Get())
    {
        step = logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED);
    }
    return {0, step, 0};
}

void HintManager::Hint(HintData data)
{
    // This has to come before the general check, which returns on an empty list. A tap or an
    // auto-complete step without moves falls through to that check and does nothing.
    if (Hints.empty() && data.HintButtonPressed && !IsHintProcess && IsStockHint() && Owner() != nullptr &&
        Owner()->ActiveInHierarchy())
    {
        PlaySound(Model::Enum::AudioType::Hint);
        StopStockPulse();
        _stockPulse = StartCoroutine(PulseStock());
        return;
    }
    // A request during a flight is dropped, not queued. Testing Hints is enough for auto-complete
    // too, since AddHint puts each auto-complete move in both lists.
    if (Hints.empty() || IsHintProcess || Owner() == nullptr || !Owner()->ActiveInHierarchy())
    {
        return;
    }
    if (data.HintButtonPressed)
    {
        PlaySound(Model::Enum::AudioType::Hint);
    }
    // The handle can outlive its flight: FlyHint lowers IsHintProcess at its end but leaves
    // HintCoroutine set.
    if (HintCoroutine)
    {
        IsHintProcess = false;
        StopCoroutine(HintCoroutine);
        HintCoroutine = {};
    }
    // Set before the start so that a caller waiting on it (the auto-complete loop) sees the flight at once,
    // whether or not the routine's first step runs inside StartCoroutine.
    IsHintProcess = true;
    HintCoroutine = StartCoroutine(HintTranslate(data));
}

bool HintManager::IsStockHint() const
{
    const CardLogic* logic = _cardLogicComponent.Get();
    return Hints.empty() && logic != nullptr && logic->CanTapStock();
}

void HintManager::RefreshHintButton()
{
    ActivateHintButton(IsHasHint() || IsStockHint());
}

Platform::Routine HintManager::PulseStock()
{
    // Two soft beats of the stock (its pile and its top card), as a finger about to tap it.
    constexpr float GROWTH = 0.12f;
    CardLogic* logic = _cardLogicComponent.Get();
    Deck* stock = logic != nullptr ? logic->PackDeck.Get() : nullptr;
    if (stock == nullptr)
    {
        _stockPulse = {};
        co_return;
    }
    // Kept in a member and not in the routine, so that StopStockPulse can restore the scales when
    // the pulse is cut short.
    _pulsed = {stock->Owner()};
    if (Card* top = stock->GetTopCard())
    {
        _pulsed.emplace_back(top->Owner());
    }
    float t = 0;
    while (t < STOCK_PULSE_SECONDS)
    {
        t += Platform::Time::DeltaTime();
        // The squared sine gives two beats over the 0.8 seconds: the scale peaks at 1.12 after 0.2
        // and 0.6 seconds and is back at 1 after 0.4 and 0.8. The clamp holds a late last frame at
        // the end of the curve.
        const float beat = std::sin(Platform::Clamp01(t / STOCK_PULSE_SECONDS) * 2 * std::numbers::pi_v<float>);
        const float scale = 1 + GROWTH * beat * beat;
        for (const auto& object : _pulsed)
        {
            if (Platform::GameObject* pulsed = object.Get())
            {
                pulsed->Transform().SetLocalScale({scale, scale, 1});
            }
        }
        Platform::Engine::MarkAnimating();
        co_await Platform::WaitForEndOfFrame{};
    }
    for (const auto& object : _pulsed)
    {
        if (Platform::GameObject* pulsed = object.Get())
        {
            pulsed->Transform().SetLocalScale({1, 1, 1});
        }
    }
    _pulsed.clear();
    _stockPulse = {};
}

void HintManager::StopStockPulse()
{
    if (_stockPulse)
    {
        StopCoroutine(_stockPulse);
        _stockPulse = {};
    }
    // A stopped pulse leaves its objects at the scale of the last frame drawn. After a pulse that
    // ran to its end the list is empty and nothing happens here.
    for (const auto& object : _pulsed)
    {
        if (Platform::GameObject* pulsed = object.Get())
        {
            pulsed->Transform().SetLocalScale({1, 1, 1});
        }
    }
    _pulsed.clear();
}

void HintManager::ActivateHintButton(bool isActive)
{
    if (Platform::Button* button = _hintButton.Get())
    {
        button->SetInteractable(isActive);
    }
}

void HintManager::ActivateAutoCompleteHintButton(bool isActive)
{
    AutoCompleteManager* autoComplete = _autoCompleteComponent.Get();
    // Without an auto-complete component the lists are still built; only the report is skipped.
    if (autoComplete == nullptr)
    {
        return;
    }
    if (isActive)
    {
        autoComplete->ActivateAutoCompleteAvailability();
    }
    else
    {
        autoComplete->DeactivateAutoCompleteAvailability();
    }
}

void HintManager::BeginHintGeneration()
{
    CurrentHintIndex = 0;
    AutoCompleteHints = {};
    Hints = {};
    // Dropped and not restored: the saved list describes the table before the change, and a later
    // ClearLeadingMove would bring its moves back.
    _generatedHints.reset();
}

HintElement HintManager::MakeHint(Card* card, Deck* destination)
{
    const Platform::Vector3 from = card->Transform().Position();
    Platform::Vector3 to = destination->Transform().Position();
    if (Card* target = destination->GetTopCard())
    {
        // The step is subtracted, so cards further up a column lie lower: on a top card at y = 2
        // with a step of 0.3 the card lands at y = 1.7. An empty pile gives its own position
        // instead.
        to = target->Transform().Position() - GetHintSpace(target);
    }
    return HintElement(card, from, to, destination);
}

void HintManager::AddHint(Card* card, Deck* destination, bool toAutoComplete)
{
    const HintElement element = MakeHint(card, destination);
    if (toAutoComplete)
    {
        AutoCompleteHints.push_back(element);
    }
    Hints.push_back(element);
}

void HintManager::EndHintGeneration()
{
    RefreshHintButton();
    ActivateAutoCompleteHintButton(IsHasAutoCompleteHint());
    // Raised last, when both lists and both buttons are settled. A listener may therefore set a
    // leading move here, which refreshes the hint button once more.
    ListsRefreshed.Invoke();
}

void HintManager::SetLeadingMove(Card* card, Deck* destination)
{
    if (card == nullptr || destination == nullptr)
    {
        ClearLeadingMove();
        return;
    }
    PutFirst(MakeHint(card, destination));
}

void HintManager::SetLeadingStockTap(Deck* stock, Deck* target)
{
    if (stock == nullptr)
    {
        ClearLeadingMove();
        return;
    }
    // An empty stock is turned over from the waste: the waste's top card shows the way back.
    Card* card = stock->GetTopCard();
    Deck* destination = target;
    if (card == nullptr && target != nullptr)
    {
        card = target->GetTopCard();
        destination = stock;
    }
    // Reached with no card when stock and waste are both empty, or when the stock is empty and no
    // target is given. An earlier leading move is then taken away as well.
    if (card == nullptr || destination == nullptr)
    {
        ClearLeadingMove();
        return;
    }
    HintElement element = MakeHint(card, destination);
    element.StockTap = true;
    PutFirst(element);
}

void HintManager::ClearLeadingMove()
{
    if (_generatedHints)
    {
        Hints = std::move(*_generatedHints);
        // The optional still holds the moved-from vector; without the reset the next call would
        // overwrite Hints with it.
        _generatedHints.reset();
    }
    CurrentHintIndex = 0;
    RefreshHintButton();
}

void HintManager::PutFirst(HintElement leading)
{
    // Restoring the generated list first keeps leading moves from piling up. With A, B, C
    // generated, leading C gives C, A, B; leading B after that gives B, A, C and not B, C, A. The
    // copy saved below is thus the list as generated.
    ClearLeadingMove();
    _generatedHints = Hints;
    const auto sameMove = [&leading](const HintElement& listed)
    {
        if (listed.StockTap || leading.StockTap || listed.HintCard != leading.HintCard)
        {
            return false;
        }
        const Deck* a = listed.DestinationDeck;
        const Deck* b = leading.DestinationDeck;
        // SearchMoves lists a card for just one empty pile of a kind, while the leading move may
        // name another. If the list has a card going to empty column 2 and the leading move sends
        // it to empty column 5, the listed one is removed as a duplicate.
        return a == b || (a != nullptr && b != nullptr && !a->HasCards() && !b->HasCards() && a->Type == b->Type);
    };
    std::erase_if(Hints, sameMove);
    // AutoCompleteHints stays as generated, so an auto-complete step does not follow the leading
    // move.
    Hints.insert(Hints.begin(), leading);
    CurrentHintIndex = 0;
    RefreshHintButton();
}

void HintManager::SearchMoves(const MoveJudge& judge)
{
    BeginHintGeneration();
    // Without a rules engine the search still runs from begin to end, which empties the lists and
    // switches the buttons off.
    if (CardLogic* logic = _cardLogicComponent.Get())
    {
        for (Card* card : IsAvailableForMoveCardArray)
        {
            Deck* from = card->Deck();
            if (from == nullptr || from->Type == DeckType::DECK_TYPE_ACE)
            {
                continue;
            }
            const Card* below = from->GetPreviousFromCard(card);
            // Made anew for each card, because an empty pile listed for one card must stay open to
            // the next.
            EmptyPileKinds listedEmpty;
            // The card's own pile comes up here too; it is up to the judge to drop that pairing.
            for (Deck* destination : logic->AllDeckArray)
            {
                if (destination == nullptr || listedEmpty.Contains(*destination))
                {
                    continue;
                }
                const std::optional<bool> toAutoComplete =
                    judge({card, from, below, destination, destination->GetTopCard()});
                if (toAutoComplete && destination->AcceptCard(card))
                {
                    AddHint(card, destination, *toAutoComplete);
                    // Noted only once the pile has accepted the card, so an empty pile that
                    // refuses it does not hide a later one of the same kind.
                    listedEmpty.Note(*destination);
                }
            }
        }
    }
    EndHintGeneration();
}

bool HintManager::EmptyPileKinds::Contains(const Deck& deck) const
{
    return !deck.HasCards() && std::find(_kinds.begin(), _kinds.end(), deck.Type) != _kinds.end();
}

void HintManager::EmptyPileKinds::Note(const Deck& deck)
{
    if (!deck.HasCards())
    {
        _kinds.push_back(deck.Type);
    }
}

bool HintManager::IsSidewaysMove(const MoveCandidate& move)
{
    // A card lying on a 9 and moved onto another 9 counts as sideways. It does not when the card
    // below is face down, since the move then uncovers it, nor when either place has no card to
    // compare.
    return move.Below != nullptr && move.Top != nullptr && move.Below->Number == move.Top->Number &&
           move.Below->CardStatus == 1;
}

int HintManager::FirstMatchIndex(const std::vector<HintElement>& list, const Card* card)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].HintCard == card && !list[i].StockTap)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Platform::Routine HintManager::FlyHint(HintData data, HintSelector select)
{
    IsHintProcess = true;
    const bool autoComplete = data.Type == HintType::AutoComplete;
    // The flight keeps the list it started with, even when a move replaces the lists meanwhile.
    const std::vector<HintElement> list = autoComplete ? AutoCompleteHints : Hints;
    if (autoComplete)
    {
        // Auto-complete plays the front entry, the same one whose card AutoCompleteLoop noted
        // before it asked for the step.
        CurrentHintIndex = 0;
    }
    if (data.Card != nullptr)
    {
        CurrentHintIndex = select ? select(list, data) : FirstMatchIndex(list, data.Card);
        if (CurrentHintIndex == -1)
        {
            PlaySound(Model::Enum::AudioType::Error);
            Platform::Debug::LogWarning("After double tap! This Card: " + std::to_string(data.Card->CardNumber) +
                                        " is not available for complete to ace pack.");
            IsHintProcess = false;
            // A -1 left here would make the next press of the hint button fail the range check
            // below.
            CurrentHintIndex = 0;
            co_return;
        }
    }
    // This also catches an empty list, where index 0 already fails against a size of 0.
    if (CurrentHintIndex < 0 || CurrentHintIndex >= static_cast<int>(list.size()))
    {
        Platform::Debug::LogWarning("HintManager: hint index " + std::to_string(CurrentHintIndex) +
                                    " is outside the list of " + std::to_string(list.size()) + " moves.");
        IsHintProcess = false;
        CurrentHintIndex = 0;
        co_return;
    }

    const HintElement element = list[static_cast<size_t>(CurrentHintIndex)];
    Card* card = element.HintCard;
    Deck* fromDeck = card->Deck();
    if (fromDeck == nullptr)
    {
        Platform::Debug::LogWarning("HintManager: the hinted card " + std::to_string(card->CardNumber) +
                                    " lies in no pile.");
        IsHintProcess = false;
        co_return;
    }
    fromDeck->UpdateCardsPosition(false);
    // Read between the layout and SetCardsToTop, which changes the drawing order, so that a plain
    // hint can put the card back at this place.
    CurrentHintSiblingIndex = card->Owner()->GetSiblingIndex();
    fromDeck->SetCardsToTop(card);
    _flyingCard = card;

    float t = 0;
    while (t < 1)
    {
        // With a time of 0.2 and frames of 0.016 seconds, t grows by 0.08 and passes 1 on the 13th
        // step at 1.04, which the clamp turns into the exact end point. A time of zero or less
        // skips the division and puts the card there in one step.
        t = data.HintTime > 0 ? t + Platform::Time::DeltaTime() / data.HintTime : 1.0f;
        card->Transform().SetPosition(Platform::Lerp(element.FromPosition, element.ToPosition, Platform::Clamp01(t)));
        Platform::Engine::MarkAnimating();
        co_await Platform::WaitForEndOfFrame{};
        // Asked for again after each wait, since the card may have changed its pile or left it in
        // the meantime.
        if (Deck* deck = card->Deck())
        {
            const Platform::Vector3 position = card->Transform().Position();
            deck->SetPositionFromCard(card, position.x, position.y);
        }
    }

    if (data.Type == HintType::Hint)
    {
        if (!Hints.empty())
        {
            if (Deck* deck = card->Deck())
            {
                deck->UpdateCardsPosition(false);
            }
            card->Transform().SetPosition(element.FromPosition);
            card->Owner()->SetSiblingIndex(CurrentHintSiblingIndex);
            // Steps on to the next move for the following press and wraps at the end: with 3 moves
            // the index goes 0, 1, 2, 0.
            CurrentHintIndex = CurrentHintIndex >= static_cast<int>(list.size()) - 1 ? 0 : CurrentHintIndex + 1;
        }
    }
    else if (CardLogic* logic = _cardLogicComponent.Get())
    {
        // The move is played as the end of a drag. The call gets the card but not the listed
        // destination, so the flight must have brought the card there first.
        logic->OnDragEnd(card);
        // A listed move is always legal; should the rules refuse it anyway, the card must not stay in mid-air.
        if (card->Deck() == fromDeck)
        {
            fromDeck->UpdateCardsPosition(false);
        }
    }
    // Lowered only after OnDragEnd: the auto-complete loop waits for this flag and then compares
    // the card's pile, so an earlier reset could make a good move look refused.
    IsHintProcess = false;
    _flyingCard = nullptr;
}

void HintManager::PlaySound(Model::Enum::AudioType type) const
{
    if (const CardLogic* logic = _cardLogicComponent.Get())
    {
        logic->PlaySound(type);
    }
}

} // namespace Kerrowan::Controller
