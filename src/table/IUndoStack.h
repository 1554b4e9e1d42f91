#pragma once

#include <vector>

namespace Kerrowan::Controller
{

class Card;
class Deck;

// The undo stack as the rules engine sees it: a snapshot before each move, the saved game, and the cards that
// reached a foundation in this game.
class IUndoStack
{
public:
    virtual ~IUndoStack() = default;

    virtual void AddUndoState(const std::vector<Deck*>& allDeckArray, bool isTemp) = 0;
    virtual void ActivateUndoButton() = 0;
    virtual void ResetUndoStates() = 0; // a fresh history at every new deal
    virtual void SaveGame(int time, int steps, int score) = 0;
    virtual void AddCompletedAceDeckCard(Card* card) = 0;
    virtual bool CheckCardCompletedEarlierInAceDeck(Card* card) = 0;
};

} // namespace Kerrowan::Controller
