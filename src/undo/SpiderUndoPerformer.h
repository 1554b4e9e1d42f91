#pragma once

#include "undo/SpiderUndoData.h"
#include "undo/UndoPerformer.h"

#include <memory>
#include <string>

namespace Kerrowan::Controller
{

class SpiderCardLogic;

// The Spider undo stack and saved game ("SpiderLastGame"), which also keeps the suit count. An undo recolours
// every pile so the draggable tint matches the table put back.
// Stored text that cannot be read counts as no saved game and is left in the store untouched.
class SpiderUndoPerformer : public UndoPerformer
{
public:
    SpiderUndoPerformer();

    UndoData& StatesData() override;
    void SetStatesData(std::unique_ptr<UndoData> data) override;

protected:
    std::string LastGameKey() const override;

public:
    void Undo(bool removeOnlyState) override;
    void SaveGame(int time, int steps, int score) override;
    void LoadGame() override;
    bool IsHasGame() override;

private:
    SpiderCardLogic* Logic() const;
    // The stored game, or null when there is none or it cannot be read (logged once per stored text).
    std::unique_ptr<SpiderUndoData> ReadStoredGame();

    std::unique_ptr<SpiderUndoData> _statesData;
    std::string _reportedUnreadableText;
};

} // namespace Kerrowan::Controller
