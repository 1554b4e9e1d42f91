/*
 * Sorts Klondike moves for the hint list and picks a tapped card's move. SearchMoves gets a
 * callback that answers nullopt to leave a move out, or a bool telling whether auto-complete may
 * take it. HintTranslate gives FlyHint a picker that keeps nothing between taps.
 */
#include "hints/KlondikeHintManager.h"

#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "table/DeckType.h"
#include "table/PileRules.h"

namespace Kerrowan::Controller
{

using Model::Enum::DeckType;

Platform::Routine KlondikeHintManager::HintTranslate(HintData data)
{
    return FlyHint(data, [](const std::vector<HintElement>& list, const HintData& request)
                   { return FirstMatchIndex(list, request.Card); });
}

void KlondikeHintManager::GenerateHints(bool isAutoComplete)
{
    SearchMoves(
        [isAutoComplete](const MoveCandidate& move) -> std::optional<bool>
        {
            if (!IsColumnOrFoundation(*move.Destination))
            {
                return std::nullopt;
            }
            const bool loneToEmptyColumn =
                move.Below == nullptr && move.Top == nullptr && move.Destination->Type != DeckType::DECK_TYPE_ACE;
            if (!loneToEmptyColumn && !IsSidewaysMove(move))
            {
                return true;
            }
            // A lone card bound for an empty column gives false for a hint and nullopt for
            // auto-complete; from the waste it gives true either way.
            const bool fromWaste = move.From->Type == DeckType::DECK_TYPE_WASTE;
            if (isAutoComplete && !fromWaste)
            {
                return std::nullopt;
            }
            return fromWaste;
        });
}

} // namespace Kerrowan::Controller
