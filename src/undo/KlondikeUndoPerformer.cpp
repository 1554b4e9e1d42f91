#include "undo/KlondikeUndoPerformer.h"

#include "hints/HintManager.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "table/Deck.h"
#include "undo/UndoStates.h"
#include "variants/klondike/KlondikeCardLogic.h"

#include <algorithm>

namespace Kerrowan::Controller
{

namespace
{

const std::string LAST_GAME_KEY = "KlondikeLastGame";

} // namespace

KlondikeUndoPerformer::KlondikeUndoPerformer() : _statesData(std::make_unique<KlondikeUndoData>())
{
}

UndoData& KlondikeUndoPerformer::StatesData()
{
    return *_statesData;
}

void KlondikeUndoPerformer::SetStatesData(std::unique_ptr<UndoData> data)
{
    auto* typed = dynamic_cast<KlondikeUndoData*>(data.get());
    if (typed == nullptr)
    {
        Platform::Debug::LogError("KlondikeUndoPerformer: refused undo data that is not a KlondikeUndoData");
        return;
    }
    data.release();
    _statesData.reset(typed);
}

std::string KlondikeUndoPerformer::LastGameKey() const
{
    return LAST_GAME_KEY;
}

KlondikeCardLogic* KlondikeUndoPerformer::Logic() const
{
    return dynamic_cast<KlondikeCardLogic*>(_cardLogicComponent.Get());
}

void KlondikeUndoPerformer::SaveGame(int time, int steps, int score)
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
    if (const KlondikeCardLogic* logic = Logic())
    {
        _statesData->Rule = logic->CurrentRule;
    }
    Platform::PlayerPrefs::SetString(LastGameKey(), SerializeData(*_statesData));
    _reportedUnreadableText.clear();
}

std::unique_ptr<KlondikeUndoData> KlondikeUndoPerformer::ReadStoredGame()
{
    const std::string key = LastGameKey();
    if (!Platform::PlayerPrefs::HasKey(key))
    {
        return nullptr;
    }
    const std::string text = Platform::PlayerPrefs::GetString(key);
    std::string error;
    std::unique_ptr<KlondikeUndoData> data = DeserializeData<KlondikeUndoData>(text, &error);
    if (!data && text != _reportedUnreadableText)
    {
        // The text stays in the store: a later version may read what this one cannot.
        Platform::Debug::LogError("KlondikeUndoPerformer: the saved game under \"" + key +
                                  "\" cannot be read and is not offered (" + error + ")");
        _reportedUnreadableText = text;
    }
    return data;
}

bool KlondikeUndoPerformer::IsHasGame()
{
    const std::unique_ptr<KlondikeUndoData> data = ReadStoredGame();
    return data && !data->States.empty();
}

void KlondikeUndoPerformer::LoadGame()
{
    std::unique_ptr<KlondikeUndoData> data = ReadStoredGame();
    if (!data)
    {
        return;
    }
    _statesData = std::move(data);
    if (_statesData->States.empty())
    {
        return;
    }
    KlondikeCardLogic* logic = Logic();
    if (logic == nullptr || !logic->PackDeck)
    {
        Platform::Debug::LogError("KlondikeUndoPerformer: no Klondike rules engine with a stock to restore onto");
        return;
    }
    logic->PackDeck->PushCardArray(logic->CardsArray, false, 0);
    logic->SetRuleImmediately(_statesData->Rule);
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
