#pragma once

#include "game/GameManagerRefs.h"

namespace Kerrowan::Controller
{

class GameClock;
class WindowRouter;

// How a game begins: a fresh deal at the start of the scene, a new game (or the same deal again) from the new-game
// window, the saved game or a fresh deal from the continue window, the next deal from the win window. Every deal
// counts one played game, once; a continued game was counted when it was dealt.
class DealFlow
{
public:
    DealFlow(WindowRouter& windows, GameClock& clock, const GameManagerRefs& refs);

    void DealFirstGame();
    void StartNewGameFromModal(bool replay);
    void OnClickContinueYesBtn();
    void OnClickContinueNoBtn();
    void OnClickWinNewGame();

    // Time, moves and score from the saved game when one is loaded, else zero; the clock stops.
    void InitMenuView(bool isLoadGame);
    static void CountPlayedGame();

private:
    void LoadGame();

    WindowRouter& _windows;
    GameClock& _clock;
    const GameManagerRefs& _refs;
};

} // namespace Kerrowan::Controller
