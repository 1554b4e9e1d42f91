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

    SpiderUndoData() = default;

    std::unique_ptr<UndoData> Clone() const override;

protected:
    bool SameContents(const UndoData& other) const override;
};

} // namespace Kerrowan::Controller
