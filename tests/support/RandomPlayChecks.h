#pragma once

// The checks a random game of a pile variant makes between its moves. `look` reads what the table shows (its
// signature, or more); the checks assert, so a test calls them under ASSERT_NO_FATAL_FAILURE.

#include "table/Card.h"
#include "table/Deck.h"
#include "undo/UndoData.h"
#include "undo/UndoStates.h"

#include <gtest/gtest.h>

#include <vector>

namespace TableTestSupport
{

struct Move
{
    Kerrowan::Controller::Card* MovedCard = nullptr; // null: the variant's stock action
    Kerrowan::Controller::Deck* Target = nullptr;
};

inline std::vector<Kerrowan::Controller::UndoStates> History(Kerrowan::Controller::UndoData& data, bool withTemporary)
{
    std::vector<Kerrowan::Controller::UndoStates> copy;
    for (const auto& state : data.States)
    {
        if (withTemporary || !state->IsTemp)
        {
            copy.push_back(*state);
        }
    }
    return copy;
}

// `before` holds the table before each snapshot of the history, oldest first.
template <class TTable, class TLook, class TView>
void UndoBringsBackTheLastView(TTable& table, TLook look, std::vector<TView>& before)
{
    table.Undo->Undo(false);
    ASSERT_EQ(look(table), before.back()) << "undo";
    before.pop_back();
}

// Saving for a pause and reading the temporary snapshot back changes neither the table nor the history.
template <class TTable, class TLook> void PauseAndResumeChangeNothing(TTable& table, TLook look)
{
    const auto now = look(table);
    const std::vector<Kerrowan::Controller::UndoStates> history = History(table.Undo->StatesData(), true);
    table.Logic->SaveGameState(true);
    table.Undo->Undo(true);
    ASSERT_EQ(look(table), now) << "pause and resume";
    ASSERT_EQ(History(table.Undo->StatesData(), true), history) << "pause and resume";
}

template <class TView> struct SavedPlay
{
    TView View;
    std::vector<Kerrowan::Controller::UndoStates> History;
};

// Saves the game as a pause does and notes what a restore must bring back.
template <class TTable, class TLook> auto SaveForRestore(TTable& table, TLook look)
{
    table.Logic->SaveGameState(true);
    auto view = look(table);
    return SavedPlay<decltype(view)>{std::move(view), History(table.Undo->StatesData(), false)};
}

// Reads the saved game into a freshly built table, as the scene's start-up does.
template <class TTable, class TLook, class TView>
void RestoreBringsBack(TTable& table, TLook look, const SavedPlay<TView>& saved)
{
    table.Logic->InitCardLogic();
    table.Undo->LoadGame();
    table.Logic->OnNewGameStart();
    ASSERT_EQ(look(table), saved.View) << "restore";
    ASSERT_EQ(History(table.Undo->StatesData(), true), saved.History) << "restore";
}

template <class TTable, class TView>
void TableWholeWithOneSnapshotPerMove(const TTable& table, const std::vector<TView>& before)
{
    ASSERT_EQ(table.TableFault(), "");
    ASSERT_EQ(table.Undo->StatesData().States.size(), before.size()) << "one snapshot per move";
}

inline auto TableSignatureOf = [](const auto& table) { return table.Signature(); };

} // namespace TableTestSupport
