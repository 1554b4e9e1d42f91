#include "undo/TripeaksUndoPerformer.h"

#include "hints/HintManager.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/RectTransform.h"
#include "table/Deck.h"
#include "undo/TripeaksCardRecord.h"
#include "undo/TripeaksUndoStates.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksCardLogic.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <algorithm>

namespace Kerrowan::Controller
{

namespace
{

const std::string LAST_GAME_KEY = "TripeaksLastGame";

} // namespace

TripeaksUndoPerformer::TripeaksUndoPerformer() : _statesData(std::make_unique<TripeaksUndoData>())
{
}

UndoData& TripeaksUndoPerformer::StatesData()
{
    return *_statesData;
}

void TripeaksUndoPerformer::SetStatesData(std::unique_ptr<UndoData> data)
{
    auto* typed = dynamic_cast<TripeaksUndoData*>(data.get());
    if (typed == nullptr)
    {
        Platform::Debug::LogError("TripeaksUndoPerformer: refused undo data that is not a TripeaksUndoData");
        return;
    }
    data.release();
    _statesData.reset(typed);
}

std::string TripeaksUndoPerformer::LastGameKey() const
{
    return LAST_GAME_KEY;
}

void TripeaksUndoPerformer::Initialize()
{
    // The serializer reads the TriPeaks record classes from its fixed table; nothing to prepare.
}

TripeaksCardLogic* TripeaksUndoPerformer::Logic() const
{
    return dynamic_cast<TripeaksCardLogic*>(_cardLogicComponent.Get());
}

void TripeaksUndoPerformer::Undo(bool removeOnlyState)
{
    UndoPerformer::Undo(removeOnlyState);
    if (removeOnlyState)
    {
        return;
    }
    if (const CardLogic* logic = _cardLogicComponent.Get())
    {
        for (Deck* deck : logic->AllDeckArray)
        {
            deck->UpdateBackgroundColor();
        }
    }
}

void TripeaksUndoPerformer::UndoProcess()
{
    TripeaksCardLogic* logic = Logic();
    if (_statesData->States.empty() || !_statesData->States.back() || logic == nullptr || !logic->PackDeck)
    {
        return;
    }
    const Model::TripeaksLayoutData* layout = LayoutContainer ? LayoutContainer->CurrentLayout : nullptr;
    if (layout == nullptr)
    {
        Platform::Debug::LogError("TripeaksUndoPerformer: no layout in play; restored cards lie in no slot");
    }
    Deck* pack = logic->PackDeck.Get();
    const UndoStates& state = *_statesData->States.back();
    for (const auto& deckRecord : state.DecksRecord)
    {
        if (!deckRecord)
        {
            continue;
        }
        const auto found = std::find_if(logic->AllDeckArray.begin(), logic->AllDeckArray.end(),
                                        [&](const Deck* deck) { return deck->DeckNum == deckRecord->DeckNum; });
        if (found == logic->AllDeckArray.end())
        {
            Platform::Debug::LogError("TripeaksUndoPerformer: the snapshot names pile " +
                                      std::to_string(deckRecord->DeckNum) +
                                      ", which this table lacks; the restore stops there");
            return;
        }
        Deck* deck = *found;
        for (std::size_t i = 0; i < deckRecord->CardsRecord.size(); ++i)
        {
            Card* card = pack->Pop();
            if (card == nullptr)
            {
                Platform::Debug::LogError("TripeaksUndoPerformer: the snapshot holds more cards than the table");
                return;
            }
            card->SetDeck(deck);
            deck->CardsArray.push_back(card);
        }
        const std::size_t count = std::min(deckRecord->CardsRecord.size(), deck->CardsArray.size());
        for (std::size_t i = 0; i < count; ++i)
        {
            const CardRecord* record = deckRecord->CardsRecord[i].get();
            if (record == nullptr)
            {
                continue;
            }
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
            if (auto* tripeaks = dynamic_cast<TripeaksCard*>(card))
            {
                const auto* slotRecord = dynamic_cast<const TripeaksCardRecord*>(record);
                const int infoId = slotRecord != nullptr ? slotRecord->InfoId : 0;
                tripeaks->Info = layout != nullptr ? layout->GetInfoById(infoId) : Model::TripeaksCardPositionInfo();
            }
        }
        deck->UpdateCardsPosition(false);
    }
    // The layout pile was laid out before the waste came back, with the old waste set: lay it out again.
    logic->UpdateIdsInWasteDeck();
    if (Deck* layoutPile = logic->TripeaksDeck.Get())
    {
        layoutPile->UpdateCardsPosition(false);
    }
}

void TripeaksUndoPerformer::AddUndoState(const std::vector<Deck*>& allDeckArray, bool isTemp)
{
    _statesData->States.push_back(std::make_unique<TripeaksUndoStates>(allDeckArray, isTemp));
}

void TripeaksUndoPerformer::SaveGame(int time, int steps, int score)
{
    _statesData->IsCountable = IsCountable;
    _statesData->AvailableUndoCounts = AvailableUndoCounts;
    _statesData->Steps = steps;
    _statesData->Time = time;
    _statesData->Score = score;
    if (const CardLogic* logic = _cardLogicComponent.Get())
    {
        _statesData->CardsNums = logic->CardNumberArray;
    }
    const Model::TripeaksLayoutData* layout = LayoutContainer ? LayoutContainer->CurrentLayout : nullptr;
    _statesData->LayoutId = layout != nullptr ? layout->LayoutId : 0;
    Platform::PlayerPrefs::SetString(LastGameKey(), SerializeData(*_statesData));
    _reportedText.clear();
}

void TripeaksUndoPerformer::ReportOnce(const std::string& text, const std::string& message)
{
    if (text == _reportedText)
    {
        return;
    }
    Platform::Debug::LogError(message);
    _reportedText = text;
}

std::unique_ptr<TripeaksUndoData> TripeaksUndoPerformer::ReadStoredGame()
{
    const std::string key = LastGameKey();
    if (!Platform::PlayerPrefs::HasKey(key))
    {
        return nullptr;
    }
    const std::string text = Platform::PlayerPrefs::GetString(key);
    std::string error;
    std::unique_ptr<TripeaksUndoData> data = DeserializeData<TripeaksUndoData>(text, &error);
    if (!data)
    {
        // The text stays in the store: a later version may read what this one cannot.
        ReportOnce(text, "TripeaksUndoPerformer: the saved game under \"" + key +
                             "\" cannot be read and is not offered (" + error + ")");
        return nullptr;
    }
    if (!LayoutContainer || !LayoutContainer->HasLayout(data->LayoutId))
    {
        ReportOnce(text, "TripeaksUndoPerformer: the saved game under \"" + key + "\" is on layout " +
                             std::to_string(data->LayoutId) + ", which no longer exists; it is not offered");
        return nullptr;
    }
    return data;
}

bool TripeaksUndoPerformer::IsHasGame()
{
    const std::unique_ptr<TripeaksUndoData> data = ReadStoredGame();
    return data && !data->States.empty();
}

void TripeaksUndoPerformer::LoadGame()
{
    std::unique_ptr<TripeaksUndoData> data = ReadStoredGame();
    if (!data)
    {
        return;
    }
    _statesData = std::move(data);
    if (_statesData->States.empty())
    {
        return;
    }
    TripeaksCardLogic* logic = Logic();
    if (logic == nullptr || !logic->PackDeck)
    {
        Platform::Debug::LogError("TripeaksUndoPerformer: no TriPeaks rules engine with a stock to restore onto");
        return;
    }
    logic->PackDeck->PushCardArray(logic->CardsArray, false, 0);
    // Before the restore, so that its slot lookups use the saved layout, active or not.
    LayoutContainer->SetCurrentLayout(_statesData->LayoutId);
    IsCountable = _statesData->IsCountable;
    AvailableUndoCounts = _statesData->AvailableUndoCounts;
    InitCardsNumberArray();
    UndoProcess();
    // Temporary snapshots only carried the table into the save; they are never undone into.
    std::erase_if(_statesData->States,
                  [](const std::unique_ptr<UndoStates>& state) { return !state || state->IsTemp; });
    if (_hintComponent)
    {
        _hintComponent->UpdateAvailableForDragCards(false);
    }
    ActivateUndoButton();
}

} // namespace Kerrowan::Controller
