#include "variants/freecell/FreecellCardLogic.h"

#include "game/GameManager.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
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
using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::FreecellAmountType;
using Kerrowan::Model::Enum::FreecellDifficultyType;

namespace
{

constexpr float OPENED_SPACE_DIVISOR = 3.5f;
constexpr float CLOSED_SPACE_FACTOR = 0.5f;
constexpr int LONG_COLUMNS = 4;
constexpr int LONG_COLUMN_CARDS = 7;
constexpr int SHORT_COLUMN_CARDS = 6;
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

void SetToggle(const Platform::Ref<Platform::Toggle>& toggle, bool on)
{
    if (toggle)
    {
        toggle->SetIsOnWithoutNotify(on);
    }
}

} // namespace

int FreecellCardLogic::CardNums() const
{
    return Public::FREECELL_CARD_NUMS;
}

void FreecellCardLogic::InitCardLogic()
{
    InitFreecellToggles();
    CardLogic::InitCardLogic();
}

void FreecellCardLogic::InitializeSpacesDictionary()
{
    CardLogic::InitializeSpacesDictionary();
    const float opened = DeckHeight() / OPENED_SPACE_DIVISOR;
    RegisterSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED, opened);
    RegisterSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED, opened * CLOSED_SPACE_FACTOR);
}

std::vector<Platform::Toggle*> FreecellCardLogic::AllToggles() const
{
    return {_oneFreecellToggle.Get(), _twoFreecellToggle.Get(), _fourFreecellToggle.Get(), _randomToggle.Get(),
            _easyToggle.Get()};
}

void FreecellCardLogic::SubscribeEvents()
{
    // Only the toggle that turns on makes the choice. Reacting to the one that turns off as well would let that
    // toggle's value win when the player comes back to the current setting.
    const auto amount = [this](Platform::Ref<Platform::Toggle>& toggle, FreecellAmountType type)
    {
        if (toggle)
        {
            toggle->OnValueChanged().AddListener(
                [this, type](bool isOn)
                {
                    if (isOn)
                    {
                        ChangeFreecellAmountTypeByToggle(type);
                    }
                });
        }
    };
    const auto difficulty = [this](Platform::Ref<Platform::Toggle>& toggle, FreecellDifficultyType type)
    {
        if (toggle)
        {
            toggle->OnValueChanged().AddListener(
                [this, type](bool isOn)
                {
                    if (isOn)
                    {
                        ChangeFreecellDifficultyTypeByToggle(type);
                    }
                });
        }
    };
    amount(_oneFreecellToggle, FreecellAmountType::OneFreeCell);
    amount(_twoFreecellToggle, FreecellAmountType::TwoFreeCell);
    amount(_fourFreecellToggle, FreecellAmountType::FourFreeCell);
    difficulty(_randomToggle, FreecellDifficultyType::Random);
    difficulty(_easyToggle, FreecellDifficultyType::Easy);
}

void FreecellCardLogic::UnsubscribeEvents()
{
    for (Platform::Toggle* toggle : AllToggles())
    {
        if (toggle != nullptr)
        {
            toggle->OnValueChanged().RemoveAllListeners();
        }
    }
}

void FreecellCardLogic::OnNewGameStart()
{
    CurrentFreecellAmountType = _tempFreecellAmountType;
    CurrentDifficultyType = _tempFreecellDifficulty;
    InitAllDeckArray();
    SetIsGameStarted(true);
}

void FreecellCardLogic::InitFreecellToggles()
{
    _tempFreecellAmountType = CurrentFreecellAmountType;
    _tempFreecellDifficulty = CurrentDifficultyType;
    SetToggle(_oneFreecellToggle, CurrentFreecellAmountType == FreecellAmountType::OneFreeCell);
    SetToggle(_twoFreecellToggle, CurrentFreecellAmountType == FreecellAmountType::TwoFreeCell);
    SetToggle(_fourFreecellToggle, CurrentFreecellAmountType == FreecellAmountType::FourFreeCell);
    SetToggle(_randomToggle, CurrentDifficultyType == FreecellDifficultyType::Random);
    SetToggle(_easyToggle, CurrentDifficultyType == FreecellDifficultyType::Easy);
    SetAmountTogglesInteractable(CurrentDifficultyType == FreecellDifficultyType::Random);
}

void FreecellCardLogic::SetFreecellAmountImmediately(FreecellAmountType type)
{
    _tempFreecellAmountType = type;
    CurrentFreecellAmountType = type;
    InitAllDeckArray();
}

void FreecellCardLogic::SetFreecellDifficultyImmediately(FreecellDifficultyType type)
{
    _tempFreecellDifficulty = type;
    CurrentDifficultyType = type;
}

void FreecellCardLogic::SetFreecellToggles(Platform::Toggle* oneFreecellToggle, Platform::Toggle* twoFreecellToggle,
                                           Platform::Toggle* fourFreecellToggle, Platform::Toggle* randomToggle,
                                           Platform::Toggle* easyToggle)
{
    _oneFreecellToggle = oneFreecellToggle;
    _twoFreecellToggle = twoFreecellToggle;
    _fourFreecellToggle = fourFreecellToggle;
    _randomToggle = randomToggle;
    _easyToggle = easyToggle;
}

void FreecellCardLogic::ChangeFreecellAmountTypeByToggle(FreecellAmountType type)
{
    _tempFreecellAmountType = type;
}

void FreecellCardLogic::ChangeFreecellDifficultyTypeByToggle(FreecellDifficultyType type)
{
    if (type == _tempFreecellDifficulty)
    {
        return;
    }
    // The easy deal is always played with four free cells.
    if (type == FreecellDifficultyType::Easy)
    {
        _tempFreecellAmountType = FreecellAmountType::FourFreeCell;
        SetToggle(_oneFreecellToggle, false);
        SetToggle(_twoFreecellToggle, false);
        SetToggle(_fourFreecellToggle, true);
    }
    SetAmountTogglesInteractable(type == FreecellDifficultyType::Random);
    _tempFreecellDifficulty = type;
}

void FreecellCardLogic::SetAmountTogglesInteractable(bool interactable)
{
    for (Platform::Toggle* toggle : {_oneFreecellToggle.Get(), _twoFreecellToggle.Get(), _fourFreecellToggle.Get()})
    {
        if (toggle != nullptr)
        {
            toggle->SetInteractable(interactable);
        }
    }
}

void FreecellCardLogic::InitAllDeckArray()
{
    AllDeckArray.clear();
    for (Deck* deck : AceDeckArray)
    {
        deck->Type = DeckType::DECK_TYPE_ACE;
        AllDeckArray.push_back(deck);
    }
    for (Deck* deck : BottomDeckArray)
    {
        deck->Type = DeckType::DECK_TYPE_BOTTOM;
        AllDeckArray.push_back(deck);
    }
    const int inPlay = static_cast<int>(CurrentFreecellAmountType);
    for (std::size_t i = 0; i < FreecellDeckArray.size(); ++i)
    {
        Deck* cell = FreecellDeckArray[i];
        if (cell == nullptr)
        {
            continue;
        }
        const bool shown = static_cast<int>(i) < inPlay;
        cell->Owner()->SetActive(shown);
        if (!shown)
        {
            // A cell out of play is not a pile: it must not keep cards of an earlier game.
            cell->Clear();
            continue;
        }
        cell->Type = DeckType::DECK_TYPE_FREECELL;
        AllDeckArray.push_back(cell);
    }
    for (std::size_t i = 0; i < AllDeckArray.size(); ++i)
    {
        AllDeckArray[i]->DeckNum = static_cast<int>(i);
    }
    // The stock only holds the cards between shuffle and deal; it is no pile of the table.
    if (Deck* pack = PackDeck.Get())
    {
        pack->Type = DeckType::DECK_TYPE_PACK;
    }
}

void FreecellCardLogic::GenerateRandomCardNums()
{
    CardLogic::GenerateRandomCardNums();
    if (CurrentDifficultyType != FreecellDifficultyType::Easy)
    {
        return;
    }
    std::vector<int>& numbers = CardNumberArray;
    const int count = static_cast<int>(numbers.size());
    if (count - 1 < 1 || DifficultyReplaceAmount < 1)
    {
        return;
    }
    // The back of the array is dealt first, to the bottoms of the columns; the front ends on their tops. Low
    // cards found at the back change places with high cards at the front, and every low card stepped over at the
    // front costs budget too.
    int remaining = DifficultyReplaceAmount;
    int front = 0;
    for (int back = count - 1; back >= 1; --back)
    {
        if (!IsLowCard(numbers[static_cast<std::size_t>(back)]))
        {
            continue;
        }
        --remaining;
        while (front < count && IsLowCard(numbers[static_cast<std::size_t>(front)]))
        {
            ++front;
            --remaining;
        }
        if (remaining <= 0 || front >= back)
        {
            return;
        }
        std::swap(numbers[static_cast<std::size_t>(front)], numbers[static_cast<std::size_t>(back)]);
    }
}

void FreecellCardLogic::InitDeckCards()
{
    Deck* pack = PackDeck.Get();
    if (pack == nullptr)
    {
        return;
    }
    while (pack->HasCards())
    {
        bool dealt = false;
        for (std::size_t c = 0; c < BottomDeckArray.size() && pack->HasCards(); ++c)
        {
            Deck* column = BottomDeckArray[c];
            const int limit = static_cast<int>(c) < LONG_COLUMNS ? LONG_COLUMN_CARDS : SHORT_COLUMN_CARDS;
            if (column->CardsCount() < limit)
            {
                column->PushCard(pack->Pop());
                column->UpdateDraggableStatus();
                column->UpdateCardsPosition(true);
                dealt = true;
            }
        }
        if (!dealt)
        {
            Platform::Debug::LogError("FreecellCardLogic: the columns are full but the stock still holds " +
                                      std::to_string(pack->CardsCount()) + " cards");
            break;
        }
    }
    pack->UpdateCardsPosition(true);
    pack->UpdateDraggableStatus();
}

int FreecellCardLogic::GetSuperMovesAmount() const
{
    int emptyColumns = 0;
    int emptyCells = 0;
    for (const Deck* deck : AllDeckArray)
    {
        if (deck->HasCards())
        {
            continue;
        }
        if (deck->Type == DeckType::DECK_TYPE_BOTTOM)
        {
            ++emptyColumns;
        }
        else if (deck->Type == DeckType::DECK_TYPE_FREECELL)
        {
            ++emptyCells;
        }
    }
    return (emptyCells + 1) << emptyColumns;
}

void FreecellCardLogic::OnDragEnd(Card* card)
{
    Deck* source = card != nullptr ? card->Deck() : nullptr;
    if (source == nullptr)
    {
        return;
    }
    bool refused = false;
    for (Deck* target : AllDeckArray)
    {
        const DeckType type = target->Type;
        if (type != DeckType::DECK_TYPE_BOTTOM && type != DeckType::DECK_TYPE_ACE &&
            type != DeckType::DECK_TYPE_FREECELL)
        {
            continue;
        }
        if (!target->OverlapWithCard(card))
        {
            continue;
        }
        if (type == DeckType::DECK_TYPE_BOTTOM && source->CardsAmountFromCard(card) > GetSuperMovesAmount())
        {
            refused = true;
            continue;
        }
        if (!target->AcceptCard(card))
        {
            refused = true;
            continue;
        }

        if (type == DeckType::DECK_TYPE_FREECELL)
        {
            // A free cell holds one card: a card with others on it stays where it is.
            if (source->GetTopCard() != card)
            {
                refused = true;
                continue;
            }
            WriteUndoState(false);
            target->PushCard(source->Pop());
            target->UpdateCardsPosition(false);
            source->UpdateCardsPosition(false);
            ActionAfterEachStep();
            return;
        }

        WriteUndoState(false);
        target->PushCardArray(source->PopFromCard(card), true, 1);
        target->UpdateCardsPosition(false);
        source->UpdateCardsPosition(false);
        source->UpdateDraggableStatus();
        target->UpdateDraggableStatus();
        ActionAfterEachStep();
        if (type == DeckType::DECK_TYPE_ACE)
        {
            if (GameManagerComponent)
            {
                GameManagerComponent->AddScoreValue(Public::SCORE_MOVE_TO_ACE);
            }
            PlayAudio(AudioCtrl, AudioController::AudioType::MoveToAce);
        }
        else
        {
            PlayAudio(AudioCtrl, AudioController::AudioType::Move);
        }
        return;
    }
    if (refused)
    {
        PlayAudio(AudioCtrl, AudioController::AudioType::Error);
    }
}

void FreecellCardLogic::OnClickPack()
{
}

void FreecellCardLogic::SetPackDeckBg()
{
}

} // namespace Kerrowan::Controller
