#pragma once

namespace Kerrowan::Controller
{

// What the quiet mark in the top bar says about the table on it.
enum class WinnableState
{
    Hidden,        // the mark is switched off, or no game is under way
    Checking,      // the solver looks at this table now
    Winnable,      // a winning line from this table is known
    NoWinningLine, // every table reachable from this one was searched: the game cannot be won any more
    Unknown        // the solver's small budget ran out first
};

} // namespace Kerrowan::Controller
