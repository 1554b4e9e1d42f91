#include "undo/FreecellUndoPerformer.h"

#include "hints/HintManager.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "table/Deck.h"
#include "undo/UndoStates.h"
#include "variants/freecell/FreecellCardLogic.h"

#include <algorithm>

namespace Kerrowan::Controller
{

namespace
{

const std::string LAST_GAME_KEY = "FreecellLastGame";

} // namespace

FreecellUndoPerformer::FreecellUndoPerformer() : _statesData(std::make_unique<FreecellUndoData>())
{
}

UndoData& FreecellUndoPerformer::StatesData()
{
    return *_statesData;
}

void FreecellUndoPerformer::SetStatesData(std::unique_ptr<UndoData> data)
{
    auto* typed = dynamic_cast<FreecellUndoData*>(data.get());
    if (typed == nullptr)
    {
        Platform::Debug::LogError("FreecellUndoPerformer: refused undo data that is not a FreecellUndoData");
        return;
    }
    data.release();
    _statesData.reset(typed);
}

std::string FreecellUndoPerformer::LastGameKey() const
{
    return LAST_GAME_KEY;
}

FreecellCardLogic* FreecellUndoPerformer::Logic() const
{
    return dynamic_cast<FreecellCardLogic*>(_cardLogicComponent.Get());
}

void FreecellUndoPerformer::Undo(bool removeOnlyState)
{
    UndoPerformer::Undo(removeOnlyState);
    if (removeOnlyState)
    {
        return;
    }
    // The snapshot restores the cards but not their tint.
    if (CardLogic* logic = _cardLogicComponent.Get())
    {
        for (Deck* deck : logic->AllDeckArray)
        {
            deck->UpdateBackgroundColor();
        }
    }
}

void FreecellUndoPerformer::SaveGame(int time, int steps, int score)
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
    if (const FreecellCardLogic* logic = Logic())
    {
        _statesData->AmountType = logic->CurrentFreecellAmountType;
        _statesData->Difficulty = logic->CurrentDifficultyType;
    }
    Platform::PlayerPrefs::SetString(LastGameKey(), SerializeData(*_statesData));
    _reportedUnreadableText.clear();
}

std::unique_ptr<FreecellUndoData> FreecellUndoPerformer::ReadStoredGame()
{
    const std::string key = LastGameKey();
    if (!Platform::PlayerPrefs::HasKey(key))
    {
        return nullptr;
    }
    const std::string text = Platform::PlayerPrefs::GetString(key);
    std::string error;
    std::unique_ptr<FreecellUndoData> data = DeserializeData<FreecellUndoData>(text, &error);
    if (!data && text != _reportedUnreadableText)
    {
        // The text stays in the store: a later version may read what this one cannot.
        Platform::Debug::LogError("FreecellUndoPerformer: the saved game under \"" + key +
                                  "\" cannot be read and is not offered (" + error + ")");
        _reportedUnreadableText = text;
    }
    return data;
}

bool FreecellUndoPerformer::IsHasGame()
{
    const std::unique_ptr<FreecellUndoData> data = ReadStoredGame();
    return data && !data->States.empty();
}

void FreecellUndoPerformer::LoadGame()
{
    std::unique_ptr<FreecellUndoData> data = ReadStoredGame();
    if (!data)
    {
        return;
    }
    _statesData = std::move(data);
    if (_statesData->States.empty())
    {
        return;
    }
    FreecellCardLogic* logic = Logic();
    if (logic == nullptr || !logic->PackDeck)
    {
        Platform::Debug::LogError("FreecellUndoPerformer: no FreeCell rules engine with a stock to restore onto");
        return;
    }
    logic->PackDeck->PushCardArray(logic->CardsArray, false, 0);
    // Before the snapshot is laid out: its pile numbers name the free cells of the saved game.
    logic->SetFreecellAmountImmediately(_statesData->AmountType);
    logic->SetFreecellDifficultyImmediately(_statesData->Difficulty);
    logic->InitFreecellToggles();
    IsCountable = _statesData->IsCountable;
    AvailableUndoCounts = _statesData->AvailableUndoCounts;
    InitCardsNumberArray();
    UndoProcess();
    // Temporary snapshots only carried the table into the save; they are never undone into.
    std::erase_if(_statesData->States,
                  [](const std::unique_ptr<UndoStates>& state) { return !state || state->IsTemp; });
    for (Deck* deck : logic->AllDeckArray)
    {
        deck->UpdateBackgroundColor();
    }
    if (_hintComponent)
    {
        _hintComponent->UpdateAvailableForDragCards(false);
    }
    ActivateUndoButton();
}

} // namespace Kerrowan::Controller
