/*
 * Controls when the auto-complete button shows and plays the auto-complete moves one after
 * another. The hint engine reports through the Activate and Deactivate calls whether its latest
 * lists hold such a move; the player's setting and the mode then decide on the button. A press or
 * the A key reaches CompleteGame, which starts the loop coroutine. The loop requests single steps
 * from HintManager and waits on its IsHintProcess flag between them.
 */
#include "hints/AutoCompleteManager.h"

#include "hints/HintManager.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Input.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"

#include <string>

namespace Kerrowan::Controller
{

using Model::Enum::AutoCompleteMode;

void AutoCompleteManager::Update()
{
    // The desktop shortcut of the button: without this check it would play moves in the middle of a game.
    if (Platform::Input::GetKeyDown(Platform::KeyCode::A) && CanPressButton())
    {
        CompleteGame();
    }
}

bool AutoCompleteManager::CanPressButton() const
{
    // A scene without a button object counts as shown, so the key still works there.
    const Platform::GameObject* button = AutoCompleteHintButtonObj.Get();
    const bool buttonShown = button == nullptr || button->ActiveInHierarchy();
    return _autoCompleteFeatureEnable && _isCanComplete && CheckAvailabilityByMode() && buttonShown;
}

void AutoCompleteManager::CompleteGame()
{
    if (!_isCanComplete)
    {
        return;
    }
    // A generation that finds auto-complete moves sets this again, also during a run, so a later
    // press can get past the check above and restart the loop.
    _isCanComplete = false;
    if (_autoCompleteCoroutine)
    {
        StopCoroutine(_autoCompleteCoroutine);
        _autoCompleteCoroutine = {};
    }
    _autoCompleteCoroutine = StartCoroutine(AutoCompleteLoop());
}

void AutoCompleteManager::SetEnableAutoCompleteFeature(bool state)
{
    _autoCompleteFeatureEnable = state;
    ShowButton(state && _isCanComplete && CheckAvailabilityByMode());
}

void AutoCompleteManager::ActivateAutoCompleteAvailability()
{
    // Recorded even while the setting is off, so that SetEnableAutoCompleteFeature can show the
    // button at once when it is switched on.
    _isCanComplete = true;
    if (_autoCompleteFeatureEnable)
    {
        ShowButton(CheckAvailabilityByMode());
    }
}

void AutoCompleteManager::DeactivateAutoCompleteAvailability()
{
    _isCanComplete = false;
    if (_autoCompleteFeatureEnable)
    {
        ShowButton(false);
    }
}

void AutoCompleteManager::ShowButton(bool visible)
{
    if (Platform::GameObject* button = AutoCompleteHintButtonObj.Get())
    {
        button->SetActive(visible);
    }
}

bool AutoCompleteManager::CheckAvailabilityByMode() const
{
    if (Mode == AutoCompleteMode::FullGameSession)
    {
        return true;
    }
    const CardLogic* logic = CardLogicComponent.Get();
    if (logic == nullptr)
    {
        return false;
    }
    // In the stricter mode a single undraggable card in a column, a missing or non-empty stock, or
    // two cards in the waste say no; an empty column or one waste card does not.
    for (const Deck* column : logic->BottomDeckArray)
    {
        if (column == nullptr)
        {
            continue;
        }
        for (const Card* card : column->CardsArray)
        {
            if (!card->IsDraggable)
            {
                return false;
            }
        }
    }
    const Deck* pack = logic->PackDeck.Get();
    if (pack == nullptr || !pack->CardsArray.empty())
    {
        return false;
    }
    const Deck* waste = logic->WasteDeck.Get();
    return waste == nullptr || waste->CardsArray.size() <= 1;
}

Platform::Routine AutoCompleteManager::AutoCompleteLoop()
{
    IsAutoCompleteActive = true;
    if (HintManager* hints = HintComponent.Get())
    {
        hints->UpdateAvailableForAutoCompleteCards();
    }
    while (HintComponent && HintComponent->IsHasHint())
    {
        HintManager* hints = HintComponent.Get();
        if (hints->IsHintProcess)
        {
            // A flight of an earlier run still goes on; play the next move once it has landed.
            co_await Platform::WaitWhile{[this] { return HintComponent && HintComponent->IsHintProcess; }};
            continue;
        }
        // Card and pile are noted before the step, because the landing move may replace the lists
        // and leave `next` dangling. An unchanged pile afterwards means that the move was refused.
        const HintElement* next = hints->AutoCompleteHints.empty() ? nullptr : &hints->AutoCompleteHints.front();
        Card* card = next != nullptr ? next->HintCard : nullptr;
        Deck* fromDeck = card != nullptr ? card->Deck() : nullptr;

        hints->HintAndSet(HintSetTransitionTime);
        if (!hints->IsHintProcess)
        {
            // The hint engine refused the step (inactive); try again next frame instead of spinning.
            co_await Platform::NextFrame{};
            continue;
        }
        co_await Platform::WaitWhile{[this] { return HintComponent && HintComponent->IsHintProcess; }};
        if (card != nullptr && card->Deck() == fromDeck)
        {
            // The rules refused a listed move; the same list would come back for ever.
            Platform::Debug::LogWarning("AutoCompleteManager: the move of card " + std::to_string(card->CardNumber) +
                                        " was refused, auto-complete stops.");
            break;
        }
    }
    IsAutoCompleteActive = false;
    if (HintManager* hints = HintComponent.Get())
    {
        // False takes the foundations' top cards back among the candidates; the run's own
        // generation left them out.
        hints->UpdateAvailableForDragCards(false);
    }
}

} // namespace Kerrowan::Controller
