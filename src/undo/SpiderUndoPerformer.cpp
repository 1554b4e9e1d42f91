#include "undo/SpiderUndoPerformer.h"

#include "hints/HintManager.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "table/Deck.h"
#include "undo/UndoStates.h"
#include "variants/spider/SpiderCardLogic.h"

#include <algorithm>

namespace Kerrowan::Controller
{

namespace
{

const std::string LAST_GAME_KEY = "SpiderLastGame";

} // namespace

SpiderUndoPerformer::SpiderUndoPerformer() : _statesData(std::make_unique<SpiderUndoData>())
{
}

UndoData& SpiderUndoPerformer::StatesData()
{
    return *_statesData;
}

void SpiderUndoPerformer::SetStatesData(std::unique_ptr<UndoData> data)
{
    auto* typed = dynamic_cast<SpiderUndoData*>(data.get());
    if (typed == nullptr)
    {
        Platform::Debug::LogError("SpiderUndoPerformer: refused undo data that is not a SpiderUndoData");
        return;
    }
    data.release();
    _statesData.reset(typed);
}

std::string SpiderUndoPerformer::LastGameKey() const
{
    return LAST_GAME_KEY;
}

SpiderCardLogic* SpiderUndoPerformer::Logic() const
{
    return dynamic_cast<SpiderCardLogic*>(_cardLogicComponent.Get());
}

void SpiderUndoPerformer::Undo(bool removeOnlyState)
{
    UndoPerformer::Undo(removeOnlyState);
    if (removeOnlyState)
    {
        return;
    }
    if (CardLogic* logic = _cardLogicComponent.Get())
    {
        for (Deck* deck : logic->AllDeckArray)
        {
            deck->UpdateBackgroundColor();
        }
    }
}

void SpiderUndoPerformer::SaveGame(int time, int steps, int score)
{
    _statesData->IsCountable = IsCountable;
    _statesData->AvailableUndoCounts = AvailableUndoCounts;
    _statesData->Score = score;
    _statesData->Steps = steps;
    _statesData->Time = time;
    if (CardLogic* logic = _cardLogicComponent.Get())
    {
        _statesData->CardsNums = logic->CardNumberArray;
    }
    if (const SpiderCardLogic* logic = Logic())
    {
        _statesData->SuitsType = logic->CurrentSpiderSuitsType;
    }
    Platform::PlayerPrefs::SetString(LastGameKey(), SerializeData(*_statesData));
    _reportedUnreadableText.clear();
}

std::unique_ptr<SpiderUndoData> SpiderUndoPerformer::ReadStoredGame()
{
    const std::string key = LastGameKey();
    if (!Platform::PlayerPrefs::HasKey(key))
    {
        return nullptr;
    }
    const std::string text = Platform::PlayerPrefs::GetString(key);
    std::string error;
    std::unique_ptr<SpiderUndoData> data = DeserializeData<SpiderUndoData>(text, &error);
    if (!data && text != _reportedUnreadableText)
    {
        // The text stays in the store: a later version may read what this one cannot.
        Platform::Debug::LogError("SpiderUndoPerformer: the saved game under \"" + key +
                                  "\" cannot be read and is not offered (" + error + ")");
        _reportedUnreadableText = text;
    }
    return data;
}

bool SpiderUndoPerformer::IsHasGame()
{
    const std::unique_ptr<SpiderUndoData> data = ReadStoredGame();
    return data && !data->States.empty();
}

void SpiderUndoPerformer::LoadGame()
{
    std::unique_ptr<SpiderUndoData> data = ReadStoredGame();
    if (!data)
    {
        return;
    }
    _statesData = std::move(data);
    if (_statesData->States.empty())
    {
        return;
    }
    SpiderCardLogic* logic = Logic();
    if (logic == nullptr || !logic->PackDeck)
    {
        Platform::Debug::LogError("SpiderUndoPerformer: no Spider rules engine with a stock to restore onto");
        return;
    }
    logic->PackDeck->PushCardArray(logic->CardsArray, false, 0);
    logic->SetSuitsImmediately(_statesData->SuitsType);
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
