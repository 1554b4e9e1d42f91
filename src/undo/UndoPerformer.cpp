/*
 * Keeps the history of table snapshots and plays the newest one back. AddUndoState appends a
 * snapshot; Undo gathers the rules engine's cards on the stock, lets UndoProcess hand them out
 * again by the snapshot's records, and only then drops that snapshot. The number of undo uses is
 * kept apart from the history and is spent only when IsCountable is set. ActivateUndoButton
 * derives the state of the button, its animation and the count text from both.
 */
#include "undo/UndoPerformer.h"

#include "platform/core/GameObject.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "undo/CardRecord.h"
#include "undo/DeckRecord.h"
#include "undo/UndoStates.h"

#include <algorithm>

namespace Kerrowan::Controller
{

void UndoPerformer::Initialize()
{
}

void UndoPerformer::Undo(bool removeOnlyState)
{
    UndoData& data = StatesData();
    if (data.States.empty())
    {
        return;
    }
    if (removeOnlyState && !data.States.back()->IsTemp)
    {
        // A resume with no pause before it (a focus gain the system sent twice) must not eat a move of the history.
        Platform::Debug::LogWarning("UndoPerformer: no temporary snapshot to drop; the history stays as it is");
        return;
    }
    if (!removeOnlyState && _cardLogicComponent && _cardLogicComponent->IsTableBusy())
    {
        // Undoing now would let the card in the air land on a table it was not flying over.
        Platform::Debug::Log("UndoPerformer: undo ignored while a card is in the air or auto-complete plays");
        return;
    }
    if (!removeOnlyState)
    {
        if (IsCountable)
        {
            // A negative count passes both branches: the undo goes ahead and nothing is spent, so
            // a negative DefaultUndoCounts works as no limit.
            if (AvailableUndoCounts > 0)
            {
                --AvailableUndoCounts;
                ShowUndoCount();
            }
            else if (AvailableUndoCounts == 0)
            {
                // Out of undo uses: offer the advert; the snapshot stays.
                if (_gameMgrComponent)
                {
                    _gameMgrComponent->OnClickGetUndoAdsBtn();
                }
                return;
            }
        }
        CardLogic* logic = _cardLogicComponent.Get();
        if (logic == nullptr || !logic->PackDeck)
        {
            Platform::Debug::LogError("UndoPerformer: no rules engine or stock to undo onto");
            return;
        }
        // The piles are emptied before the stock is refilled from CardsArray; a card left on a
        // pile would be listed both there and on the stock.
        for (Deck* deck : logic->AllDeckArray)
        {
            deck->Clear();
        }
        logic->PackDeck->PushCardArray(logic->CardsArray, false, 0);
        UndoProcess();
        if (_hintComponent)
        {
            _hintComponent->UpdateAvailableForDragCards(false);
        }
        if (_gameMgrComponent)
        {
            _gameMgrComponent->CardMove();
        }
    }
    // The snapshot goes last because UndoProcess reads it from the back of the list;
    // ActivateUndoButton then sees the shortened history.
    data.States.pop_back();
    ActivateUndoButton();
}

void UndoPerformer::RecolourPiles()
{
    if (CardLogic* logic = _cardLogicComponent.Get())
    {
        for (Deck* deck : logic->AllDeckArray)
        {
            deck->UpdateBackgroundColor();
        }
    }
}

void UndoPerformer::UndoProcess()
{
    RestoreNewestSnapshot();
}

bool UndoPerformer::RestoreNewestSnapshot()
{
    UndoData& data = StatesData();
    CardLogic* logic = _cardLogicComponent.Get();
    if (data.States.empty() || logic == nullptr || !logic->PackDeck)
    {
        return false;
    }
    Deck* pack = logic->PackDeck.Get();
    const UndoStates& state = *data.States.back();
    for (const AnyDeckRecord& deckRecord : state.DecksRecord)
    {
        // Piles are matched by DeckNum, not by position, so they must be numbered as they were
        // when the snapshot was taken.
        const auto found = std::find_if(logic->AllDeckArray.begin(), logic->AllDeckArray.end(),
                                        [&](const Deck* deck) { return deck->DeckNum == deckRecord->DeckNum; });
        if (found == logic->AllDeckArray.end())
        {
            Platform::Debug::LogError("UndoPerformer: the snapshot names pile " + std::to_string(deckRecord->DeckNum) +
                                      ", which this table lacks; the restore stops there");
            return false;
        }
        Deck* deck = *found;
        // Card objects are not matched by identity: whichever object comes off the stock becomes the recorded card.
        // The stock is the last pile, so when its own record comes only its recorded cards are left on it.
        for (std::size_t i = 0; i < deckRecord->CardsRecord.size(); ++i)
        {
            // For the stock's own record the source and the target are the same pile, so each pass
            // takes a card off and puts one back, and the pile keeps its size.
            Card* card = pack->Pop();
            if (card == nullptr)
            {
                Platform::Debug::LogError("UndoPerformer: the snapshot holds more cards than the table");
                return false;
            }
            card->SetDeck(deck);
            deck->CardsArray.push_back(card);
        }
        if (deck->HasCards())
        {
            // The smaller size bounds the index when a pile and its record differ: with 5 records
            // and 7 cards only the first 5 cards are written.
            const std::size_t count = std::min(deckRecord->CardsRecord.size(), deck->CardsArray.size());
            for (std::size_t i = 0; i < count; ++i)
            {
                const AnyCardRecord& anyRecord = deckRecord->CardsRecord[i];
                const CardRecord* record = &*anyRecord;
                Card* card = deck->CardsArray[i];
                card->CardType = record->CardType;
                card->CardNumber = record->CardNumber;
                card->Number = record->Number;
                card->CardStatus = record->CardStatus;
                card->CardColor = record->CardColor;
                card->IsDraggable = record->IsDraggable;
                card->IndexZ = record->IndexZ;
                card->SetDeck(deck);
                card->Owner()->Transform().SetLocalPosition(record->Pos.VectorPos());
                card->Owner()->SetSiblingIndex(record->SiblingIndex);
                // Comes after the common fields, so a variant's override finds the card already
                // carrying its recorded number and status.
                RestoreCard(*card, anyRecord);
            }
        }
        deck->UpdateCardsPosition(false);
    }
    return true;
}

void UndoPerformer::AddUndoState(const std::vector<Deck*>& allDeckArray, bool isTemp)
{
    StatesData().States.emplace_back(UndoStates(allDeckArray, isTemp));
}

void UndoPerformer::AddCompletedAceDeckCard(Card* card)
{
    if (card == nullptr)
    {
        return;
    }
    // Duplicates are not looked for here; CheckCardCompletedEarlierInAceDeck is the query for a
    // caller that must count a card once.
    StatesData().AceDeckCompletedCards.emplace_back(CardRecord(*card));
}

bool UndoPerformer::CheckCardCompletedEarlierInAceDeck(Card* card)
{
    if (card == nullptr)
    {
        return false;
    }
    const auto& records = StatesData().AceDeckCompletedCards;
    // Compares number and type instead of pointers, because a restore can give a card's identity
    // to another Card object.
    return std::any_of(records.begin(), records.end(),
                       [card](const AnyCardRecord& record)
                       { return record->CardNumber == card->CardNumber && record->CardType == card->CardType; });
}

void UndoPerformer::ActivateUndoButton()
{
    const bool hasStates = !StatesData().States.empty();
    // With IsCountable, 0 uses and 2 snapshots, hasUndo is false: the animation starts, the button
    // stays pressable and the count text is hidden. With 3 uses and 2 snapshots the text is
    // visible and shows 3.
    const bool hasUndo = IsCountable ? AvailableUndoCounts != 0 && hasStates : hasStates;
    if (IsCountable && AvailableUndoCounts == 0 && hasStates)
    {
        SetAttention(true);
    }
    // A countable undo at zero stays pressable: pressing it offers the advert.
    if (_undoButton)
    {
        _undoButton->SetInteractable((IsCountable && hasStates) || (!IsCountable && hasUndo));
    }
    ShowUndoCount();
    SetUndoCountVisible(IsCountable && hasUndo);
}

void UndoPerformer::ResetUndoStates()
{
    SetAttention(false);
    AvailableUndoCounts = DefaultUndoCounts;
    StatesData().States.clear();
    StatesData().AceDeckCompletedCards.clear();
    // Has to follow the clearing: with snapshots still listed and a default count of 0 it would
    // switch the animation back on.
    ActivateUndoButton();
}

void UndoPerformer::UpdateUndoCounts()
{
    if (!IsCountable)
    {
        return;
    }
    SetAttention(false);
    // The refill replaces the count: with a default of 5 and 2 uses left it becomes 5, not 7.
    AvailableUndoCounts = DefaultUndoCounts;
    ShowUndoCount();
    SetUndoCountVisible(true);
}

void UndoPerformer::InitCardsNumberArray()
{
    CardLogic* logic = _cardLogicComponent.Get();
    const UndoData& data = StatesData();
    if (logic == nullptr)
    {
        return;
    }
    // Without deal numbers the rules engine keeps the array it already has.
    if (!data.CardsNums)
    {
        Platform::Debug::LogWarning("UndoPerformer: the saved game has no deal numbers; a replay deals the last deal");
        return;
    }
    logic->CardNumberArray = *data.CardsNums;
}

void UndoPerformer::DeleteLastGame()
{
    // Only the stored game goes; the history held in memory is left as it is.
    Platform::PlayerPrefs::DeleteKey(LastGameKey());
}

void UndoPerformer::SetReferences(CardLogic* cardLogic, IUndoGameController* gameManager, IHintEngine* hints)
{
    _cardLogicComponent = cardLogic;
    _gameMgrComponent = gameManager;
    _hintComponent = hints;
}

void UndoPerformer::SetUndoButton(Platform::Button* button, Platform::Animator* animator, Platform::Text* countsText)
{
    _undoButton = button;
    _undoButtonAnim = animator;
    _undoAvailableCountsText = countsText;
}

void UndoPerformer::ShowUndoCount()
{
    // The text is optional, as are the animator and the button; without it the count is still
    // kept.
    if (_undoAvailableCountsText)
    {
        _undoAvailableCountsText->SetText(std::to_string(AvailableUndoCounts));
    }
}

void UndoPerformer::SetUndoCountVisible(bool visible)
{
    if (_undoAvailableCountsText)
    {
        _undoAvailableCountsText->Owner()->SetActive(visible);
    }
}

void UndoPerformer::SetAttention(bool animate)
{
    if (_undoButtonAnim)
    {
        _undoButtonAnim->SetBool(_undoBtnAnimationKey, animate);
    }
}

} // namespace Kerrowan::Controller
