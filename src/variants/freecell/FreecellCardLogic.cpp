/*
 * Runs a FreeCell table: its settings, pile list, deal and drops. The toggles change only the
 * pending _temp values; OnNewGameStart copies them into the current ones and rebuilds
 * AllDeckArray. Card numbers come from a shuffle or a deal number, are eased by ApplyEasyExchanges
 * on the easy setting, and InitDeckCards spreads the stock over the columns. During play OnDragEnd
 * limits runs dropped on a column by GetSuperMovesAmount, which counts the empty piles in
 * AllDeckArray, so that list has to match the cells in play.
 */
#include "variants/freecell/FreecellCardLogic.h"

#include "platform/core/GameObject.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Toggle.h"
#include "table/Card.h"
#include "table/DealNumbers.h"
#include "table/Deck.h"
#include "table/DeckType.h"
#include "table/PileRules.h"
#include "table/Public.h"

#include <functional>
#include <utility>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::AudioType;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::FreecellAmountType;
using Kerrowan::Model::Enum::FreecellDifficultyType;

namespace
{

// With eight columns these sizes use up a full deck: 4 * 7 + 4 * 6 = 52.
constexpr int LONG_COLUMNS = 4;
constexpr int LONG_COLUMN_CARDS = 7;
constexpr int SHORT_COLUMN_CARDS = 6;

} // namespace

int FreecellCardLogic::CardNums() const
{
    return Public::FREECELL_CARD_NUMS;
}

void FreecellCardLogic::InitCardLogic()
{
    // The pending choice is filled from the current settings before the shared set-up runs, so a
    // new game started without touching a toggle keeps those settings.
    InitFreecellToggles();
    CardLogic::InitCardLogic();
}

void FreecellCardLogic::InitializeSpacesDictionary()
{
    CardLogic::InitializeSpacesDictionary();
    RegisterColumnSpaces();
}

void FreecellCardLogic::SubscribeEvents()
{
    // Only the toggle that turns on makes the choice. Reacting to the one that turns off as well would let that
    // toggle's value win when the player comes back to the current setting.
    const auto whenOn = [](std::function<void()> choose)
    {
        return [choose = std::move(choose)](bool isOn)
        {
            if (isOn)
            {
                choose();
            }
        };
    };
    // Capturing whenOn by reference works because amount and difficulty run only inside this
    // method; the callbacks they register hold this and type by value.
    const auto amount = [this, &whenOn](const Platform::Ref<Platform::Toggle>& toggle, FreecellAmountType type)
    { ListenToToggle(toggle, whenOn([this, type] { ChangeFreecellAmountTypeByToggle(type); })); };
    const auto difficulty = [this, &whenOn](const Platform::Ref<Platform::Toggle>& toggle, FreecellDifficultyType type)
    { ListenToToggle(toggle, whenOn([this, type] { ChangeFreecellDifficultyTypeByToggle(type); })); };
    amount(_oneFreecellToggle, FreecellAmountType::OneFreeCell);
    amount(_twoFreecellToggle, FreecellAmountType::TwoFreeCell);
    amount(_fourFreecellToggle, FreecellAmountType::FourFreeCell);
    difficulty(_randomToggle, FreecellDifficultyType::Random);
    difficulty(_easyToggle, FreecellDifficultyType::Easy);
}

void FreecellCardLogic::UnsubscribeEvents()
{
    DetachToggles({_oneFreecellToggle.Get(), _twoFreecellToggle.Get(), _fourFreecellToggle.Get(), _randomToggle.Get(),
                   _easyToggle.Get()});
}

void FreecellCardLogic::OnNewGameStart()
{
    // The settings are copied first because InitAllDeckArray reads CurrentFreecellAmountType to
    // decide which cells are piles.
    CurrentFreecellAmountType = _tempFreecellAmountType;
    CurrentDifficultyType = _tempFreecellDifficulty;
    InitAllDeckArray();
    SetIsGameStarted(true);
}

void FreecellCardLogic::InitFreecellToggles()
{
    // Resetting the pending values also drops a choice that was made but never started as a game.
    _tempFreecellAmountType = CurrentFreecellAmountType;
    _tempFreecellDifficulty = CurrentDifficultyType;
    ShowToggle(_oneFreecellToggle, CurrentFreecellAmountType == FreecellAmountType::OneFreeCell);
    ShowToggle(_twoFreecellToggle, CurrentFreecellAmountType == FreecellAmountType::TwoFreeCell);
    ShowToggle(_fourFreecellToggle, CurrentFreecellAmountType == FreecellAmountType::FourFreeCell);
    ShowToggle(_randomToggle, CurrentDifficultyType == FreecellDifficultyType::Random);
    ShowToggle(_easyToggle, CurrentDifficultyType == FreecellDifficultyType::Easy);
    SetAmountTogglesInteractable(CurrentDifficultyType == FreecellDifficultyType::Random);
}

void FreecellCardLogic::SetFreecellAmountImmediately(FreecellAmountType type)
{
    // Both values are written, or the next OnNewGameStart would bring the older pending amount
    // back. The piles are rebuilt at once because the number of cells may have changed.
    _tempFreecellAmountType = type;
    CurrentFreecellAmountType = type;
    InitAllDeckArray();
}

void FreecellCardLogic::SetFreecellDifficultyImmediately(FreecellDifficultyType type)
{
    // No rebuild is needed: the difficulty shapes the card numbers, not the piles, so it shows
    // from the next numbers generated.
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
        ShowToggle(_oneFreecellToggle, false);
        ShowToggle(_twoFreecellToggle, false);
        ShowToggle(_fourFreecellToggle, true);
    }
    // Back on Random the amount toggles can be used again, but the pending amount is not put back:
    // one cell, then Easy, then Random leaves four until another amount is chosen.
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
    AppendPiles(AceDeckArray, DeckType::DECK_TYPE_ACE);
    AppendPiles(BottomDeckArray, DeckType::DECK_TYPE_BOTTOM);
    // The enum value is the cell count: TwoFreeCell gives 2, so indexes 0 and 1 are shown and any
    // later cell is hidden, emptied and left out of AllDeckArray.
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
        AppendPiles({cell}, DeckType::DECK_TYPE_FREECELL);
    }
    // Numbering waits until the list is complete, as undo records find their pile by DeckNum.
    NumberPiles();
    // The stock only holds the cards between shuffle and deal; it is no pile of the table.
    if (Deck* pack = PackDeck.Get())
    {
        pack->Type = DeckType::DECK_TYPE_PACK;
    }
}

void FreecellCardLogic::GenerateRandomCardNums()
{
    CardLogic::GenerateRandomCardNums();
    ApplyEasyExchanges(CardNumberArray);
}

std::vector<int> FreecellCardLogic::NumberedCardNums(std::uint32_t dealNumber) const
{
    std::vector<int> numbers = DealNumbers::ClassicFreecellCardNums(dealNumber);
    // The exchanges draw no random numbers, so a deal number gives the same cards again while the
    // difficulty and DifficultyReplaceAmount stay the same.
    ApplyEasyExchanges(numbers);
    return numbers;
}

void FreecellCardLogic::ApplyEasyExchanges(std::vector<int>& numbers) const
{
    if (CurrentDifficultyType != FreecellDifficultyType::Easy)
    {
        return;
    }
    const int count = static_cast<int>(numbers.size());
    if (count - 1 < 1 || DifficultyReplaceAmount < 1)
    {
        return;
    }
    // The back of the array is dealt first, to the bottoms of the columns; the front ends on their tops. Low
    // cards found at the back change places with high cards at the front, and every low card stepped over at the
    // front costs budget too.
    int remaining = DifficultyReplaceAmount;
    // Example with a budget of 5 and H L H L H L (H high, L low): the card at 5 costs 1 and swaps
    // with 0; the card at 3 costs 1, stepping over 0 and 1 costs 2, and it swaps with 2. The low
    // card now at 2 uses up the rest, which leaves L L L H H H.
    int front = 0;
    for (int back = count - 1; back >= 1; --back)
    {
        if (!IsLowCardNumber(numbers[static_cast<std::size_t>(back)]))
        {
            continue;
        }
        --remaining;
        // After a swap front still points at the low card just brought in, so the next low card
        // from the back steps over it and pays for it too.
        while (front < count && IsLowCardNumber(numbers[static_cast<std::size_t>(front)]))
        {
            ++front;
            --remaining;
        }
        // Once front has reached back, a swap would carry a low card towards the back again.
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
        // Each round gives a column at most one card: six rounds reach all columns, the seventh
        // only the first four.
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
        // A round that places nothing would repeat forever, because the stock no longer shrinks.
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

int FreecellCardLogic::GetSuperMovesAmount(const Deck& destination) const
{
    int emptyColumns = 0;
    int emptyCells = 0;
    for (const Deck* deck : AllDeckArray)
    {
        // An empty destination is where the run ends up, not a place to park cards on the way.
        if (deck->HasCards() || deck == &destination)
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
    // Each empty cell parks one card and each spare empty column doubles the run: 2 cells and 1
    // column give (2 + 1) << 1 = 6, but moving onto that column itself gives 3. With nothing empty
    // the answer is 1.
    return (emptyCells + 1) << emptyColumns;
}

void FreecellCardLogic::OnDragEnd(Card* card)
{
    Deck* source = card != nullptr ? card->Deck() : nullptr;
    if (source == nullptr)
    {
        return;
    }
    const auto isTarget = [](const Deck& deck)
    { return IsColumnOrFoundation(deck) || deck.Type == DeckType::DECK_TYPE_FREECELL; };
    const auto takes = [this, card, source](Deck& deck)
    {
        if (deck.Type == DeckType::DECK_TYPE_BOTTOM && source->CardsAmountFromCard(card) > GetSuperMovesAmount(deck))
        {
            return false;
        }
        // A free cell holds one card: a card with others on it stays where it is.
        return deck.AcceptCard(card) && (deck.Type != DeckType::DECK_TYPE_FREECELL || source->GetTopCard() == card);
    };
    const DropTarget drop = FindDropTarget(card, isTarget, takes);
    Deck* target = drop.Pile;
    if (target == nullptr)
    {
        if (drop.Refused)
        {
            PlaySound(AudioType::Error);
        }
        return;
    }
    if (target->Type == DeckType::DECK_TYPE_FREECELL)
    {
        // The snapshot is written before the card leaves, so an undo returns to the table as it
        // was before the move. Popping the source is enough because takes lets only its top card
        // through to a cell.
        WriteUndoState(false);
        target->PushCard(source->Pop());
        target->UpdateCardsPosition(false);
        source->UpdateCardsPosition(false);
        ActionAfterEachStep();
        return;
    }

    MoveRunWithUndo(card, target);
    source->UpdateDraggableStatus();
    target->UpdateDraggableStatus();
    const bool toFoundation = target->Type == DeckType::DECK_TYPE_ACE;
    // Only a move to a foundation scores; a move to a column goes through the same step with 0.
    ActionAfterEachStep(toFoundation ? Public::SCORE_MOVE_TO_ACE : 0);
    if (toFoundation)
    {
        PlaySound(AudioType::MoveToAce);
    }
    else
    {
        PlaySound(AudioType::Move);
    }
}

void FreecellCardLogic::OnClickPack()
{
}

void FreecellCardLogic::SetPackDeckBg()
{
}

} // namespace Kerrowan::Controller
