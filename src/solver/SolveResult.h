#pragma once

#include "solver/SolveOutcome.h"
#include "solver/SolverMove.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kerrowan::Model
{

struct SolveResult
{
    Enum::SolveOutcome Outcome = Enum::SolveOutcome::Unknown;
    std::vector<SolverMove> Moves; // the winning line from the given table, when solved
    std::uint64_t States = 0;      // distinct tables searched
    std::string Problem;           // why a table could not be read; empty otherwise
};

} // namespace Kerrowan::Model
