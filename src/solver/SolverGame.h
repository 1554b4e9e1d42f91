/*
 * Tells apart the four games a SolverTable can hold.
 */
#pragma once

namespace Kerrowan::Model::Enum
{

enum class SolverGame : int
{
    Freecell,
    Klondike,
    Spider,
    Tripeaks
};

} // namespace Kerrowan::Model::Enum
