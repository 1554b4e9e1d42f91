#pragma once

#include "undo/KlondikeUndoData.h"
#include "undo/UndoPerformer.h"

#include <memory>
#include <string>

namespace Kerrowan::Controller
{

class KlondikeCardLogic;

// The Klondike undo stack and saved game ("KlondikeLastGame"), which also keeps the draw rule.
// Stored text that cannot be read counts as no saved game and is left in the store untouched.
class KlondikeUndoPerformer : public UndoPerformer
{
public:
    KlondikeUndoPerformer();

    UndoData& StatesData() override;
    void SetStatesData(std::unique_ptr<UndoData> data) override;

    void SaveGame(int time, int steps, int score) override;
    void LoadGame() override;
    bool IsHasGame() override;

protected:
    std::string LastGameKey() const override;

private:
    KlondikeCardLogic* Logic() const;
    // The stored game, or null when there is none or it cannot be read (logged once per stored text).
    std::unique_ptr<KlondikeUndoData> ReadStoredGame();

    std::unique_ptr<KlondikeUndoData> _statesData;
    std::string _reportedUnreadableText;
};

} // namespace Kerrowan::Controller
