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

    bool operator==(const KlondikeUndoData&) const = default;
};

} // namespace Kerrowan::Controller
