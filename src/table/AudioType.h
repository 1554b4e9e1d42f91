#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

// The kinds of sound effect. The rules engine names the sound of a move; the sound player owns the clips.
enum class AudioType : int32_t
{
    ButtonClick = 0,
    Error,
    Move,
    MoveToWaste,
    MoveToPack,
    MoveToAce,
    Win,
    Hint,
    WindowClose,
    WindowOpen
};

} // namespace Kerrowan::Model::Enum
