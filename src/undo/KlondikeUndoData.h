#pragma once

#include "undo/UndoData.h"
#include "variants/klondike/DeckRule.h"

namespace Kerrowan::Controller
{

// A saved Klondike game: the history and the draw rule.
class KlondikeUndoData : public UndoData
{
public:
    Kerrowan::Model::Enum::DeckRule Rule = Kerrowan::Model::Enum::DeckRule::ONE_RULE;

    KlondikeUndoData() = default;

    std::unique_ptr<UndoData> Clone() const override;

protected:
    bool SameContents(const UndoData& other) const override;
};

} // namespace Kerrowan::Controller
