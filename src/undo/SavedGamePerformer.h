#pragma once

#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "undo/UndoPerformer.h"
#include "undo/UndoStates.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Kerrowan::Controller
{

// The saved-game half that the variants' undo stacks share: the data object of the variant's class, writing it
// with the clock, moves, score, undo count and deal, and putting it back on an empty table. A variant adds its own
// settings and its key. Stored text that cannot be read, or that this table cannot take, counts as no saved game and
// stays in the store untouched: a later version may read what this one cannot.
template <class Data, class VariantLogic> class SavedGamePerformer : public UndoPerformer
{
public:
    UndoData& StatesData() override { return *_statesData; }

    void SetStatesData(std::unique_ptr<UndoData> data) override
    {
        auto* typed = dynamic_cast<Data*>(data.get());
        if (typed == nullptr)
        {
            Platform::Debug::LogError("UNDO: refused saved-game data of another variant for \"" + LastGameKey() + "\"");
            return;
        }
        data.release();
        _statesData.reset(typed);
    }

    void SaveGame(int time, int steps, int score) override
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
        if (const VariantLogic* logic = Logic())
        {
            WriteSettings(*_statesData, *logic);
        }
        Platform::PlayerPrefs::SetString(LastGameKey(), SerializeData(*_statesData));
        _reportedText.clear();
    }

    void LoadGame() override
    {
        std::unique_ptr<Data> data = ReadStoredGame();
        if (!data)
        {
            return;
        }
        _statesData = std::move(data);
        if (_statesData->States.empty())
        {
            return;
        }
        VariantLogic* logic = Logic();
        if (logic == nullptr || !logic->PackDeck)
        {
            Platform::Debug::LogError("UNDO: no rules engine of this variant with a stock to restore \"" +
                                      LastGameKey() + "\" onto");
            return;
        }
        logic->PackDeck->PushCardArray(logic->CardsArray, false, 0);
        ApplySettings(*_statesData, *logic);
        IsCountable = _statesData->IsCountable;
        AvailableUndoCounts = _statesData->AvailableUndoCounts;
        InitCardsNumberArray();
        UndoProcess();
        // Temporary snapshots only carried the table into the save; they are never undone into.
        std::erase_if(_statesData->States,
                      [](const std::unique_ptr<UndoStates>& state) { return !state || state->IsTemp; });
        AfterRestore(*logic);
        if (_hintComponent)
        {
            _hintComponent->UpdateAvailableForDragCards(false);
        }
        ActivateUndoButton();
    }

    bool IsHasGame() override
    {
        const std::unique_ptr<Data> data = ReadStoredGame();
        return data && !data->States.empty();
    }

protected:
    // The variant's own members of the saved game, from the rules engine.
    virtual void WriteSettings(Data& data, const VariantLogic& logic) = 0;
    // Makes the saved settings current (pending and current alike) before the snapshot is laid out.
    virtual void ApplySettings(const Data& data, VariantLogic& logic) = 0;
    // Whether a game that reads can be put on this table; if not, `reason` completes "the saved game under KEY …".
    virtual bool CanRestore(const Data&, std::string& /*reason*/) const { return true; }
    // After the snapshot is on the table and the temporary snapshots are gone.
    virtual void AfterRestore(VariantLogic&) {}

    VariantLogic* Logic() const { return dynamic_cast<VariantLogic*>(_cardLogicComponent.Get()); }
    Data& TypedStatesData() { return *_statesData; }

    // The stored game, or null when there is none, it cannot be read or it cannot be restored here (logged once per
    // stored text).
    std::unique_ptr<Data> ReadStoredGame()
    {
        const std::string key = LastGameKey();
        if (!Platform::PlayerPrefs::HasKey(key))
        {
            return nullptr;
        }
        const std::string text = Platform::PlayerPrefs::GetString(key);
        std::string error;
        std::unique_ptr<Data> data = DeserializeData<Data>(text, &error);
        if (!data)
        {
            ReportOnce(text,
                       "UNDO: the saved game under \"" + key + "\" cannot be read and is not offered (" + error + ")");
            return nullptr;
        }
        std::string reason;
        if (!CanRestore(*data, reason))
        {
            ReportOnce(text, "UNDO: the saved game under \"" + key + "\" " + reason + "; it is not offered");
            return nullptr;
        }
        return data;
    }

private:
    void ReportOnce(const std::string& text, const std::string& message)
    {
        if (text != _reportedText)
        {
            Platform::Debug::LogError(message);
            _reportedText = text;
        }
    }

    std::unique_ptr<Data> _statesData = std::make_unique<Data>();
    std::string _reportedText;
};

} // namespace Kerrowan::Controller
