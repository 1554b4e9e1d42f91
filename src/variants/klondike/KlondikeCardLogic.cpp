#include "variants/klondike/KlondikeCardLogic.h"

#include "game/GameManager.h"
#include "game/StatisticsController.h"
#include "platform/Toggle.h"
#include "presentation/AudioController.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/DeckSpacesTypes.h"
#include "table/DeckType.h"
#include "table/Public.h"

#include <utility>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::DeckRule;
using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::KlondikeDifficultyType;

namespace
{

constexpr float OPENED_SPACE_DIVISOR = 3.5f;
constexpr float CLOSED_SPACE_FACTOR = 0.5f;
constexpr float WASTE_SPACE_DIVISOR = 2.3f;
constexpr int COLUMN_CARD_TOTAL = 28; // 1 + 2 + ... + 7
constexpr int DRAW_THREE_COUNT = 3;
constexpr int LOW_RANK_LIMIT = 6; // rank index 0..5: ace to six

bool IsLowCard(int cardNumber)
{
    return cardNumber % Public::CARD_NUMS_OF_SUIT < LOW_RANK_LIMIT;
}

void PlayAudio(const Platform::Ref<AudioController>& audio, AudioController::AudioType type)
{
    if (audio)
    {
        audio->Play(type);
    }
}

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
    const float opened = DeckHeight() / OPENED_SPACE_DIVISOR;
    RegisterSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED, opened);
    RegisterSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED, opened * CLOSED_SPACE_FACTOR);
    RegisterSpace(DeckSpacesTypes::DECK_SPACE_HORIONTAL_WASTE, DeckWidth() / WASTE_SPACE_DIVISOR);
}

void KlondikeCardLogic::InitRuleToggles()
{
    _tempRule = CurrentRule;
    if (_oneDrawRuleToggle)
    {
        _oneDrawRuleToggle->SetIsOnWithoutNotify(CurrentRule == DeckRule::ONE_RULE);
    }
    if (_threeDrawRuleToggle)
    {
        _threeDrawRuleToggle->SetIsOnWithoutNotify(CurrentRule == DeckRule::THREE_RULE);
    }
}

void KlondikeCardLogic::SubscribeEvents()
{
    // The handlers ignore the new on/off value: choosing a toggle picks its rule.
    if (_oneDrawRuleToggle)
    {
        _oneDrawRuleToggle->OnValueChanged().AddListener([this](bool) { ChangeRuleTypeByToggle(DeckRule::ONE_RULE); });
    }
    if (_threeDrawRuleToggle)
    {
        _threeDrawRuleToggle->OnValueChanged().AddListener([this](bool)
                                                           { ChangeRuleTypeByToggle(DeckRule::THREE_RULE); });
    }
}

void KlondikeCardLogic::UnsubscribeEvents()
{
    if (_oneDrawRuleToggle)
    {
        _oneDrawRuleToggle->OnValueChanged().RemoveAllListeners();
    }
    if (_threeDrawRuleToggle)
    {
        _threeDrawRuleToggle->OnValueChanged().RemoveAllListeners();
    }
}

void KlondikeCardLogic::OnNewGameStart()
{
    CurrentRule = _tempRule;
    if (StatisticsController::Instance)
    {
        StatisticsController::Instance->InitRuleToggle(CurrentRule);
    }
    SetIsGameStarted(true);
}

void KlondikeCardLogic::SetRuleImmediately(DeckRule rule)
{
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
    if (rule != CurrentRule)
    {
        _tempRule = rule;
    }
}

void KlondikeCardLogic::GenerateRandomCardNums()
{
    CardLogic::GenerateRandomCardNums();
    if (CurrentDifficultyType != KlondikeDifficultyType::Easy)
    {
        return;
    }
    std::vector<int>& numbers = CardNumberArray;
    int budget = DifficultyReplaceAmount;
    if (numbers.size() < 2 || budget < 1)
    {
        return;
    }
    // High column cards (the back of the array) change places with low cards from the bottom of the stock (the
    // front). Every high card skipped at the front costs budget too, so the number of swaps stays small.
    std::size_t front = 0;
    int back = static_cast<int>(numbers.size()) - 1;
    for (int step = 0; step < COLUMN_CARD_TOTAL && back > 0; ++step, --back)
    {
        int& backNumber = numbers[static_cast<std::size_t>(back)];
        if (IsLowCard(backNumber))
        {
            continue;
        }
        --budget;
        while (front < numbers.size() && !IsLowCard(numbers[front]))
        {
            ++front;
            --budget;
        }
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
        for (std::size_t k = 0; k <= i; ++k)
        {
            column->PushCard(pack->Pop());
        }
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
    bool refused = false;
    for (Deck* target : AllDeckArray)
    {
        if (target->Type != DeckType::DECK_TYPE_BOTTOM && target->Type != DeckType::DECK_TYPE_ACE)
        {
            continue;
        }
        if (!target->OverlapWithCard(card))
        {
            continue;
        }
        if (!target->AcceptCard(card))
        {
            refused = true;
            continue;
        }

        Deck* source = card->Deck();
        WriteUndoState(false);
        target->PushCardArray(source->PopFromCard(card), true, 1);
        target->UpdateCardsPosition(false);
        source->UpdateCardsPosition(false);
        ActionAfterEachStep();
        if (target->Type == DeckType::DECK_TYPE_ACE)
        {
            if (GameManagerComponent)
            {
                GameManagerComponent->AddScoreValue(Public::SCORE_MOVE_TO_ACE);
            }
            PlayAudio(AudioCtrl, AudioController::AudioType::MoveToAce);
            // Reported once per game, however often the card comes back to a foundation.
            if (!CheckCardCompletedEarlierInAceDeck(card))
            {
                AddCompletedAceDeckCard(card);
                if (GameManagerComponent)
                {
                    GameManagerComponent->UpdateCounter();
                }
            }
        }
        else
        {
            PlayAudio(AudioCtrl, AudioController::AudioType::Move);
        }
        return;
    }

    const Deck* source = card->Deck();
    const bool fromStockOrWaste =
        source != nullptr && (source->Type == DeckType::DECK_TYPE_PACK || source->Type == DeckType::DECK_TYPE_WASTE);
    if (refused || !fromStockOrWaste)
    {
        PlayAudio(AudioCtrl, AudioController::AudioType::Error);
    }
}

void KlondikeCardLogic::MoveOneCardToWaste()
{
    Deck* pack = PackDeck.Get();
    Deck* waste = WasteDeck.Get();
    waste->PushCard(pack->Pop());
    pack->UpdateCardsPosition(false);
    waste->UpdateCardsPosition(false);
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
        PlayAudio(AudioCtrl, AudioController::AudioType::Error);
        return;
    }
    WriteUndoState(false);
    if (CurrentRule == DeckRule::ONE_RULE)
    {
        if (pack->HasCards())
        {
            MoveOneCardToWaste();
            PlayAudio(AudioCtrl, AudioController::AudioType::MoveToWaste);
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
            PlayAudio(AudioCtrl, AudioController::AudioType::MoveToWaste);
        }
    }
    ActionAfterEachStep();
}

} // namespace Kerrowan::Controller
