#pragma once

#include "undo/UndoData.h"
#include "variants/spider/SpiderSuitsType.h"

namespace Kerrowan::Controller
{

// A saved Spider game: the history and the suits in play.
class SpiderUndoData : public UndoData
{
public:
    Kerrowan::Model::Enum::SpiderSuitsType SuitsType = Kerrowan::Model::Enum::SpiderSuitsType::OneSuit;

    bool operator==(const SpiderUndoData&) const = default;
};

} // namespace Kerrowan::Controller
