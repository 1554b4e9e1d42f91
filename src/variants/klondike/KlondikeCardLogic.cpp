/*
 * Runs a Klondike game on top of the shared card logic: the draw rule, the deal, drops and stock
 * taps. A toggle choice waits in _tempRule until OnNewGameStart copies it to CurrentRule, which
 * OnClickPack reads, so a game in progress keeps its rule. The deal is a list of numbers that
 * ApplyEasyExchanges may rearrange, and InitDeckCards then pops the cards from the stock into the
 * columns. Drops and taps both finish with ActionAfterEachStep, once the cards are in their new
 * piles.
 */
#include "variants/klondike/KlondikeCardLogic.h"

#include "platform/ui/Toggle.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/DeckSpacesTypes.h"
#include "table/DeckType.h"
#include "table/PileRules.h"
#include "table/Public.h"

#include <utility>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::AudioType;
using Kerrowan::Model::Enum::DeckRule;
using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::KlondikeDifficultyType;

namespace
{

constexpr float WASTE_SPACE_DIVISOR = 2.3f;
constexpr int COLUMN_CARD_TOTAL = 28; // 1 + 2 + ... + 7
constexpr int DRAW_THREE_COUNT = 3;

} // namespace

int KlondikeCardLogic::CardNums() const
{
    return Public::KLONDIKE_CARD_NUMS;
}

void KlondikeCardLogic::InitCardLogic()
{
    InitRuleToggles();
    CardLogic::InitCardLogic();
}

void KlondikeCardLogic::InitializeSpacesDictionary()
{
    CardLogic::InitializeSpacesDictionary();
    RegisterColumnSpaces();
    // The waste fan scales with the card pile: a width of 230 gives a step of 100 between fanned
    // cards.
    RegisterSpace(DeckSpacesTypes::DECK_SPACE_HORIONTAL_WASTE, DeckWidth() / WASTE_SPACE_DIVISOR);
}

void KlondikeCardLogic::InitRuleToggles()
{
    // Drops a choice that was made but never played, so the pending rule and the toggles agree
    // again.
    _tempRule = CurrentRule;
    ShowToggle(_oneDrawRuleToggle, CurrentRule == DeckRule::ONE_RULE);
    ShowToggle(_threeDrawRuleToggle, CurrentRule == DeckRule::THREE_RULE);
}

void KlondikeCardLogic::SubscribeEvents()
{
    // Only the toggle that turns on picks the rule: if the one turning off reported too, choosing draw three and
    // then draw one again would leave draw three pending while draw one shows.
    ListenToToggle(_oneDrawRuleToggle,
                   [this](bool on)
                   {
                       if (on)
                       {
                           ChangeRuleTypeByToggle(DeckRule::ONE_RULE);
                       }
                   });
    ListenToToggle(_threeDrawRuleToggle,
                   [this](bool on)
                   {
                       if (on)
                       {
                           ChangeRuleTypeByToggle(DeckRule::THREE_RULE);
                       }
                   });
}

void KlondikeCardLogic::UnsubscribeEvents()
{
    // Has to name the same toggles that SubscribeEvents listens to, or a handler holding this
    // object would stay attached.
    DetachToggles({_oneDrawRuleToggle.Get(), _threeDrawRuleToggle.Get()});
}

void KlondikeCardLogic::OnNewGameStart()
{
    // The rule is switched before the event fires, so listeners that read CurrentRule see the same
    // value they are passed.
    CurrentRule = _tempRule;
    RuleBecameCurrent.Invoke(CurrentRule);
    SetIsGameStarted(true);
}

void KlondikeCardLogic::SetRuleImmediately(DeckRule rule)
{
    // Both are written, since a stale pending rule would replace the restored one at the next new
    // game. The toggles are not redrawn here; InitRuleToggles does that.
    _tempRule = rule;
    CurrentRule = rule;
}

void KlondikeCardLogic::SetRuleToggles(Platform::Toggle* oneDrawRuleToggle, Platform::Toggle* threeDrawRuleToggle)
{
    _oneDrawRuleToggle = oneDrawRuleToggle;
    _threeDrawRuleToggle = threeDrawRuleToggle;
}

void KlondikeCardLogic::ChangeRuleTypeByToggle(DeckRule rule)
{
    // Choosing the rule already in play again takes back a different choice made before.
    _tempRule = rule;
}

void KlondikeCardLogic::GenerateRandomCardNums()
{
    CardLogic::GenerateRandomCardNums();
    // Works in place on the generated numbers, so it has to follow the base class's step.
    ApplyEasyExchanges(CardNumberArray);
}

std::vector<int> KlondikeCardLogic::NumberedCardNums(std::uint32_t dealNumber) const
{
    // The exchanges use no random numbers, so a deal number gives the same cards each time for a
    // given difficulty and budget. Easy and Random can differ for the same number.
    std::vector<int> numbers = CardLogic::NumberedCardNums(dealNumber);
    ApplyEasyExchanges(numbers);
    return numbers;
}

void KlondikeCardLogic::ApplyEasyExchanges(std::vector<int>& numbers) const
{
    if (CurrentDifficultyType != KlondikeDifficultyType::Easy)
    {
        return;
    }
    int budget = DifficultyReplaceAmount;
    if (numbers.size() < 2 || budget < 1)
    {
        return;
    }
    // High column cards (the back of the array) change places with low cards from the bottom of the stock (the
    // front). Every high card skipped at the front costs budget too, so the number of swaps stays small.
    std::size_t front = 0;
    // Signed, so that the loop test back > 0 stays meaningful as the index counts down.
    int back = static_cast<int>(numbers.size()) - 1;
    for (int step = 0; step < COLUMN_CARD_TOTAL && back > 0; ++step, --back)
    {
        int& backNumber = numbers[static_cast<std::size_t>(back)];
        if (IsLowCardNumber(backNumber))
        {
            continue;
        }
        // A swap leaves a high card at front, which the next search has to skip, so each swap
        // after the first costs at least two. With a budget of 16 and low cards all along the
        // front, the first swap leaves 15, the second 13 and the eighth 1; a ninth is not made.
        --budget;
        while (front < numbers.size() && !IsLowCardNumber(numbers[front]))
        {
            ++front;
            --budget;
        }
        // Tested after the search, because skipping cards may have used up the budget or run off
        // the end of the array. The swaps made so far are kept.
        if (budget < 1 || front >= numbers.size())
        {
            return;
        }
        std::swap(numbers[front], backNumber);
    }
}

void KlondikeCardLogic::InitDeckCards()
{
    Deck* pack = PackDeck.Get();
    if (pack == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < BottomDeckArray.size(); ++i)
    {
        Deck* column = BottomDeckArray[i];
        // Column i takes i + 1 cards, so seven columns take 1 + 2 + ... + 7 = 28, the same total
        // ApplyEasyExchanges counts back from the end of the array.
        for (std::size_t k = 0; k <= i; ++k)
        {
            column->PushCard(pack->Pop());
        }
        // Passing true turns down every card but the last. The movable run is marked afterwards
        // because it depends on which cards are face up.
        column->UpdateCardsPosition(true);
        column->UpdateDraggableStatus();
    }
    pack->UpdateCardsPosition(true);
    pack->UpdateDraggableStatus();
    if (Deck* waste = WasteDeck.Get())
    {
        waste->UpdateCardsPosition(true);
    }
}

void KlondikeCardLogic::OnDragEnd(Card* card)
{
    if (card == nullptr)
    {
        return;
    }
    const DropTarget drop = FindDropTarget(card, IsColumnOrFoundation);
    if (Deck* target = drop.Pile)
    {
        MoveRunWithUndo(card, target);
        const bool toFoundation = target->Type == DeckType::DECK_TYPE_ACE;
        ActionAfterEachStep(toFoundation ? Public::SCORE_MOVE_TO_ACE : 0);
        if (toFoundation)
        {
            PlaySound(AudioType::MoveToAce);
            // Reported once per game, however often the card comes back to a foundation.
            if (!CheckCardCompletedEarlierInAceDeck(card))
            {
                // Recorded before the event goes out, so the card already counts as completed when
                // listeners run.
                AddCompletedAceDeckCard(card);
                FirstArrivalOnFoundation.Invoke(card);
            }
        }
        else
        {
            PlaySound(AudioType::Move);
        }
        return;
    }

    const Deck* source = card->Deck();
    const bool fromStockOrWaste =
        source != nullptr && (source->Type == DeckType::DECK_TYPE_PACK || source->Type == DeckType::DECK_TYPE_WASTE);
    // A card let go over no pile makes no sound if it came from the stock or waste. A refused
    // drop, or a loose drop from another pile, sounds the error.
    if (drop.Refused || !fromStockOrWaste)
    {
        PlaySound(AudioType::Error);
    }
}

void KlondikeCardLogic::MoveOneCardToWaste()
{
    Deck* pack = PackDeck.Get();
    Deck* waste = WasteDeck.Get();
    // Needs both piles and at least one stock card; OnClickPack checks this before each call.
    waste->PushCard(pack->Pop());
    pack->UpdateCardsPosition(false);
    waste->UpdateCardsPosition(false);
}

bool KlondikeCardLogic::CanTapStock() const
{
    const Deck* pack = PackDeck.Get();
    const Deck* waste = WasteDeck.Get();
    // Matches the checks at the start of OnClickPack, so the two must change together.
    return pack != nullptr && waste != nullptr && (pack->HasCards() || waste->HasCards());
}

void KlondikeCardLogic::OnClickPack()
{
    Deck* pack = PackDeck.Get();
    Deck* waste = WasteDeck.Get();
    if (pack == nullptr || waste == nullptr)
    {
        return;
    }
    if (!pack->HasCards() && !waste->HasCards())
    {
        PlaySound(AudioType::Error);
        return;
    }
    // Written before any card moves, so that undo returns to the table as it was before the tap.
    WriteUndoState(false);
    if (CurrentRule == DeckRule::ONE_RULE)
    {
        if (pack->HasCards())
        {
            MoveOneCardToWaste();
            PlaySound(AudioType::MoveToWaste);
        }
        else
        {
            MoveFromWasteToPack();
        }
    }
    else
    {
        for (int i = 0; i < DRAW_THREE_COUNT; ++i)
        {
            // True only on the first pass, since the check after each draw ends the loop when the
            // stock runs out. A tap therefore either draws or turns the waste over, never both:
            // five stock cards go as three, then two, and the third tap recycles.
            if (!pack->HasCards())
            {
                MoveFromWasteToPack();
                break;
            }
            MoveOneCardToWaste();
            if (!pack->HasCards())
            {
                break;
            }
            PlaySound(AudioType::MoveToWaste);
        }
    }
    ActionAfterEachStep();
}

} // namespace Kerrowan::Controller
