#pragma once

#include "undo/TripeaksUndoData.h"
#include "undo/UndoPerformer.h"

#include <memory>
#include <string>
#include <vector>

namespace Kerrowan::Controller
{

class TripeaksCardLogic;
class TripeaksLayoutContainer;

// The TriPeaks undo stack and saved game ("TripeaksLastGame"): every card record keeps its slot id and the saved
// game keeps the layout in play, so a restore puts each card back into its slot of that layout.
// A saved game that cannot be read, or whose layout no longer exists, counts as no saved game.
class TripeaksUndoPerformer : public UndoPerformer
{
public:
    std::shared_ptr<TripeaksLayoutContainer> LayoutContainer; // set in the scene; the rules engine's container

    TripeaksUndoPerformer();

    UndoData& StatesData() override;
    void SetStatesData(std::unique_ptr<UndoData> data) override;

protected:
    std::string LastGameKey() const override;

public:
    void Initialize() override;
    void Undo(bool removeOnlyState) override;

protected:
    void UndoProcess() override;

public:
    void AddUndoState(const std::vector<Deck*>& allDeckArray, bool isTemp) override;
    void SaveGame(int time, int steps, int score) override;
    void LoadGame() override;
    bool IsHasGame() override;

private:
    TripeaksCardLogic* Logic() const;
    // The stored game when it can be read and its layout exists, else null (logged once per stored text).
    std::unique_ptr<TripeaksUndoData> ReadStoredGame();
    void ReportOnce(const std::string& text, const std::string& message);

    std::unique_ptr<TripeaksUndoData> _statesData;
    std::string _reportedText;
};

} // namespace Kerrowan::Controller
