#pragma once

#include "undo/FreecellUndoData.h"
#include "undo/UndoPerformer.h"

#include <memory>
#include <string>

namespace Kerrowan::Controller
{

class FreecellCardLogic;

// The FreeCell undo stack and saved game ("FreecellLastGame"), which also keeps the number of free cells and the
// kind of deal. An undo recolours every pile. A restore first lays out the table with the saved number of free
// cells, whatever the settings were at start-up, so no card of a saved free cell is lost.
// Stored text that cannot be read counts as no saved game and is left in the store untouched.
class FreecellUndoPerformer : public UndoPerformer
{
public:
    FreecellUndoPerformer();

    UndoData& StatesData() override;
    void SetStatesData(std::unique_ptr<UndoData> data) override;

    void Undo(bool removeOnlyState) override;
    void SaveGame(int time, int steps, int score) override;
    void LoadGame() override;
    bool IsHasGame() override;

protected:
    std::string LastGameKey() const override;

private:
    FreecellCardLogic* Logic() const;
    // The stored game, or null when there is none or it cannot be read (logged once per stored text).
    std::unique_ptr<FreecellUndoData> ReadStoredGame();

    std::unique_ptr<FreecellUndoData> _statesData;
    std::string _reportedUnreadableText;
};

} // namespace Kerrowan::Controller
