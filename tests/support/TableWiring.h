#pragma once

// The links a game scene makes between its piles, the rules engine, the hint engine and auto-complete.

#include "game/GameManager.h"
#include "hints/AutoCompleteManager.h"
#include "hints/HintManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "table/CardLogic.h"
#include "table/Deck.h"

#include <vector>

namespace TableTestSupport
{

// Foundations and columns also report to the game controller when there is one; the stock never does.
template <class TDeck>
void LinkPiles(Kerrowan::Controller::CardLogic* logic, const std::vector<TDeck*>& foundations,
               const std::vector<TDeck*>& columns, TDeck* stock, Kerrowan::Controller::GameManager* game)
{
    for (const std::vector<TDeck*>* piles : {&foundations, &columns})
    {
        for (TDeck* deck : *piles)
        {
            deck->CardLogicComponent = logic;
            if (game != nullptr)
            {
                deck->SetGameManager(game);
            }
        }
    }
    stock->CardLogicComponent = logic;
    logic->AceDeckArray.assign(foundations.begin(), foundations.end());
    logic->BottomDeckArray.assign(columns.begin(), columns.end());
    logic->PackDeck = stock;
}

inline void LinkHints(Kerrowan::Controller::CardLogic* logic, Kerrowan::Controller::HintManager* hints,
                      Kerrowan::Controller::AutoCompleteManager* autoComplete, Platform::Button* hintButton,
                      Platform::GameObject* autoCompleteButton)
{
    logic->HintManagerComponent = hints;
    logic->AutoCompleteComponent = autoComplete;
    hints->SetReferences(logic, autoComplete, hintButton);
    autoComplete->HintComponent = hints;
    autoComplete->CardLogicComponent = logic;
    autoComplete->AutoCompleteHintButtonObj = autoCompleteButton;
}

} // namespace TableTestSupport
