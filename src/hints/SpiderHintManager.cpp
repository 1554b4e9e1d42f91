/*
 * Sorts Spider moves into those auto-complete may take and those that are only hints, and picks a
 * tapped card's move. The picker handed to FlyHint keeps its memory in _lastHintCard, so the
 * result of one tap depends on the taps before it.
 */
#include "hints/SpiderHintManager.h"

#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "table/DeckType.h"
#include "table/PileRules.h"

namespace Kerrowan::Controller
{

using Model::Enum::DeckType;

Platform::Routine SpiderHintManager::HintTranslate(HintData data)
{
    return FlyHint(data, [this](const std::vector<HintElement>& list, const HintData& request)
                   { return _lastHintCard.Choose(list, request); });
}

void SpiderHintManager::GenerateHints(bool isAutoComplete)
{
    SearchMoves(
        [isAutoComplete](const MoveCandidate& move) -> std::optional<bool>
        {
            if (!IsColumnOrFoundation(*move.Destination))
            {
                return std::nullopt;
            }
            const bool fromWaste = move.From->Type == DeckType::DECK_TYPE_WASTE;
            const bool loneToEmptyPile = move.Below == nullptr && move.Top == nullptr &&
                                         move.Destination->Type != DeckType::DECK_TYPE_ACE && !fromWaste;
            // Suits are not compared: any run may go sideways onto an equal rank.
            const bool sideways = IsSidewaysMove(move) && !fromWaste;
            // Unlike the two tests above, this one has no exception for the waste: a waste card
            // going to an empty column is still only a hint.
            const bool toEmptyColumn =
                move.Destination->Type == DeckType::DECK_TYPE_BOTTOM && !move.Destination->HasCards();
            if (!loneToEmptyPile && !sideways && !toEmptyColumn)
            {
                return true;
            }
            if (isAutoComplete)
            {
                // Dropped here rather than marked false, so a search made for auto-complete does
                // not list these moves at all.
                return std::nullopt;
            }
            return false;
        });
}

} // namespace Kerrowan::Controller
