#pragma once

#include "game/GameManagerRefs.h"
#include "game/WinnableDealSearch.h"
#include "solver/SolverMove.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Kerrowan::Controller
{

class GameClock;
class WindowRouter;

// How a game begins: a fresh deal at the start of the scene, a new game (or the same deal again, or a deal by its
// number) from the new-game window, the saved game or a fresh deal from the continue window, the next deal from the
// win window. Every deal counts one played game, once; a continued game was counted when it was dealt.
//
// Every deal has a number: a new deal draws one (or, with "winnable deals only", tries numbers until the solver
// proves one winnable) and deals it through the replay path, so the player can deal it again by its number.
class DealFlow
{
public:
    DealFlow(Platform::Component& host, WindowRouter& windows, GameClock& clock, const GameManagerRefs& refs);

    // The scene's first game: a request from outside (the command line, the daily deal; a continue chosen on Home)
    // comes first, then the continue offer where it may be made, else a new deal. False: the offer is to be made.
    bool BeginScene(bool hasSavedGame, bool mayOfferContinue);
    // The deal asked for from outside (the command line, the daily deal), else a new deal.
    void DealFirstGame();
    void StartNewGameFromModal(bool replay);
    void StartNumberedGameFromModal(std::uint32_t dealNumber);
    // The number typed in the new-game window is dealt; with none (or not a number) the error sound plays.
    void PlayTypedNumber();
    // "Winnable deals only" of this game turns over, remembered.
    void SwitchWinnableOnly();
    void OnClickContinueYesBtn();
    void OnClickContinueNoBtn();
    void OnClickWinNewGame();

    // Time, moves and score from the saved game when one is loaded, else zero; the clock stops.
    void InitMenuView(bool isLoadGame);
    static void CountPlayedGame();

    WinnableDealSearch& Search() { return _search; }
    bool IsSearching() const { return _search.IsSearching(); }
    // A search for a winnable deal stops, and its deal never comes (the scene goes away).
    void Cancel() { _search.Cancel(); }

private:
    void LoadGame();
    // A new deal; `afterDeal` runs once its cards are out (at once, or when the search has found it).
    void DealNewGame(std::function<void()> afterDeal);
    // Deals `dealNumber` (TriPeaks: on the layout chosen); `provenLine` is its winning line when it was proven.
    void DealNumbered(std::uint32_t dealNumber, const std::vector<Model::SolverMove>* provenLine);
    // A deal is on the table: the watcher hears of it.
    void OnDealt(const std::vector<Model::SolverMove>* provenLine);
    static std::uint32_t RandomDealNumber();

    WindowRouter& _windows;
    GameClock& _clock;
    const GameManagerRefs& _refs;
    WinnableDealSearch _search;
};

} // namespace Kerrowan::Controller
