#pragma once

#include "table/AudioType.h"

namespace Kerrowan::Controller
{

// The sound player as the table sees it: the rules engine and the hint engine name the effect, the scene's player
// (when it has one) plays it.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(Model::Enum::AudioType type) = 0;
};

} // namespace Kerrowan::Controller
