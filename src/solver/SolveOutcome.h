#pragma once

namespace Kerrowan::Model::Enum
{

enum class SolveOutcome : int
{
    Solved,     // a winning line was found
    Impossible, // every table reachable from the start was searched: no winning line exists
    Unknown     // the budget ran out, the search was cancelled, or the table could not be read
};

} // namespace Kerrowan::Model::Enum
