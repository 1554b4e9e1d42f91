#pragma once

#include "game/GameManagerRefs.h"

namespace Kerrowan::Controller
{

class GameClock;

// What a win counts, settled at once so that leaving during the celebration loses nothing: the win window's figures,
// a daily deal's mark, the saved game (a won game is over: offering it again would let it be won, and counted, a
// second time) and the statistics. The best score is the game controller's own step between the two.
class WinSettlement
{
public:
    // Fills "YOUR TIME", "YOUR SCORE" and "YOUR MOVES"; returns the win score.
    static int ShowFigures(const GameClock& clock, const GameManagerRefs& refs);
    static void Record(const GameClock& clock, int winScore, const GameManagerRefs& refs);

private:
    // A won deal whose number is a date's daily deal is marked won for that date.
    static void MarkDailyWin(const GameManagerRefs& refs);
};

} // namespace Kerrowan::Controller
