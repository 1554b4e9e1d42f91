#pragma once

#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "undo/SavedGameCheck.h"
#include "undo/SavedGameReader.h"
#include "undo/UndoPerformer.h"
#include "undo/UndoStates.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Kerrowan::Controller
{

// The saved-game half that the variants' undo stacks share: the data object of the variant's class, writing it
// with the clock, moves, score, undo count and deal, and putting it back on an empty table. A variant adds its own
// settings and its key. Stored text that cannot be read, that this table cannot take, or that is not one whole game
// (every card once in every snapshot, on piles that exist) counts as no saved game and stays in the store untouched:
// a later version may read what this one cannot. The offer test reads the text once; a Continue that follows uses
// what it read.
template <class Data, class VariantLogic> class SavedGamePerformer : public UndoPerformer
{
public:
    UndoData& StatesData() override { return _statesData; }

    void SetStatesData(AnySavedGame data) override
    {
        Data* typed = data.As<Data>();
        if (typed == nullptr)
        {
            Platform::Debug::LogError("UNDO: refused saved-game data of another variant for \"" + LastGameKey() + "\"");
            return;
        }
        _statesData = std::move(*typed);
    }

    void SaveGame(int time, int steps, int score) override
    {
        _statesData.IsCountable = IsCountable;
        _statesData.AvailableUndoCounts = AvailableUndoCounts;
        _statesData.Score = score;
        _statesData.Steps = steps;
        _statesData.Time = time;
        if (CardLogic* logic = _cardLogicComponent.Get())
        {
            _statesData.CardsNums = logic->CardNumberArray;
        }
        if (const VariantLogic* logic = Logic())
        {
            WriteSettings(_statesData, *logic);
        }
        _offered.reset();
        Platform::PlayerPrefs::SetString(LastGameKey(), TextWithinBound());
        _reported = 0;
    }

    void LoadGame() override
    {
        std::optional<Data> data = std::move(_offered);
        _offered.reset();
        if (!Platform::PlayerPrefs::HasKey(LastGameKey()))
        {
            return;
        }
        if (!data)
        {
            data = ReadStoredGame();
        }
        if (!data)
        {
            return;
        }
        _statesData = std::move(*data);
        if (_statesData.States.empty())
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
        ApplySettings(_statesData, *logic);
        IsCountable = _statesData.IsCountable;
        AvailableUndoCounts = _statesData.AvailableUndoCounts;
        InitCardsNumberArray();
        UndoProcess();
        // Temporary snapshots only carried the table into the save; they are never undone into.
        std::erase_if(_statesData.States, [](const AnyUndoStates& state) { return state->IsTemp; });
        AfterRestore(*logic);
        if (_hintComponent)
        {
            _hintComponent->UpdateAvailableForDragCards(false);
        }
        ActivateUndoButton();
    }

    // Reads and checks the stored game; a Continue right after takes what was read here.
    bool IsHasGame() override
    {
        _offered = ReadStoredGame();
        return _offered && !_offered->States.empty();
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
    // The table a saved game must fit: the variant's cards, and the piles of a table with the game's settings.
    virtual TableShape Shape(const Data& data, const VariantLogic& logic) const = 0;
    // Foundations, columns, waste and stock, as the scene wired them.
    static int CommonPiles(const CardLogic& logic)
    {
        return static_cast<int>(logic.AceDeckArray.size() + logic.BottomDeckArray.size()) + (logic.WasteDeck ? 1 : 0) +
               (logic.PackDeck ? 1 : 0);
    }

    VariantLogic* Logic() const { return dynamic_cast<VariantLogic*>(_cardLogicComponent.Get()); }
    Data& TypedStatesData() { return _statesData; }

    // The stored game, or nothing when there is none, it cannot be read, it cannot be restored here or it is not one
    // whole game (logged once per stored text).
    std::optional<Data> ReadStoredGame()
    {
        const std::string key = LastGameKey();
        if (!Platform::PlayerPrefs::HasKey(key))
        {
            return std::nullopt;
        }
        const std::size_t bytes = Platform::PlayerPrefs::ValueBytes(key);
        if (bytes > SavedGameReader::MAX_TEXT_BYTES)
        {
            ReportOnce(bytes, "UNDO: the saved game under \"" + key + "\" is " + std::to_string(bytes) +
                                  " bytes, more than a saved game may take; it is not read and not offered");
            return std::nullopt;
        }
        const std::string text = Platform::PlayerPrefs::GetString(key);
        // Only a text that is not offered is told apart from the last one: a good one is never hashed whole.
        const auto identity = [&text] { return std::hash<std::string_view>{}(text) ^ text.size(); };
        std::string error;
        std::optional<Data> data = DeserializeData<Data>(text, &error);
        if (!data)
        {
            ReportOnce(identity(),
                       "UNDO: the saved game under \"" + key + "\" cannot be read and is not offered (" + error + ")");
            return std::nullopt;
        }
        std::string reason;
        if (!CanRestore(*data, reason))
        {
            ReportOnce(identity(), "UNDO: the saved game under \"" + key + "\" " + reason + "; it is not offered");
            return std::nullopt;
        }
        const VariantLogic* logic = Logic();
        if (logic == nullptr)
        {
            ReportOnce(identity(), "UNDO: no rules engine of this variant to check \"" + key + "\" against");
            return std::nullopt;
        }
        if (std::optional<std::string> problem = SavedGameCheck::Problem(*data, Shape(*data, *logic)))
        {
            ReportOnce(identity(), "UNDO: the saved game under \"" + key + "\" is not one whole game (" + *problem +
                                       "); it is not offered");
            return std::nullopt;
        }
        return data;
    }

private:
    // The text of the data; a history too long to read back loses its oldest snapshots rather than the whole game.
    std::string TextWithinBound()
    {
        std::string text = SerializeData(_statesData);
        while (text.size() > SavedGameReader::MAX_TEXT_BYTES && _statesData.States.size() > 1)
        {
            const std::size_t perSnapshot = text.size() / _statesData.States.size() + 1;
            const std::size_t excess = text.size() - SavedGameReader::MAX_TEXT_BYTES * 9 / 10;
            const std::size_t drop = std::min(_statesData.States.size() - 1, excess / perSnapshot + 1);
            Platform::Debug::LogWarning("UNDO: the history of \"" + LastGameKey() + "\" is too long to save whole; " +
                                        "its " + std::to_string(drop) + " oldest snapshots are dropped");
            _statesData.States.erase(_statesData.States.begin(),
                                     _statesData.States.begin() + static_cast<std::ptrdiff_t>(drop));
            text = SerializeData(_statesData);
        }
        return text;
    }

    void ReportOnce(std::size_t identity, const std::string& message)
    {
        if (identity != _reported)
        {
            Platform::Debug::LogError(message);
            _reported = identity;
        }
    }

    Data _statesData;
    std::optional<Data> _offered; // what the offer test read, until Continue takes it or the game is saved again
    std::size_t _reported = 0;    // the stored text last reported as not offered
};

} // namespace Kerrowan::Controller
