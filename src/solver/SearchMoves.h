#pragma once

namespace Kerrowan::Model::Enum
{

// Which moves a search tries: every move the game allows, or only those with a purpose (each position says which
// those are). The second finds most wins far sooner, but only the first can prove that there is none.
enum class SearchMoves : int
{
    Every,
    Purposeful
};

} // namespace Kerrowan::Model::Enum
