/*
 * Lists the FreeCell moves by giving the base search a judge that drops a pairing, keeps it for
 * the player alone or opens it to auto-complete as well. A tapped card flies along its first
 * listed move, so unless a leading move stands in front, the order of AllDeckArray decides between
 * several places.
 */
#include "hints/FreecellHintManager.h"

#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "table/DeckType.h"
#include "variants/freecell/FreecellCardLogic.h"

namespace Kerrowan::Controller
{

using Model::Enum::DeckType;

FreecellCardLogic* FreecellHintManager::FreecellLogic() const
{
    // Null for any other rules engine; GenerateHints then lists no column moves.
    return dynamic_cast<FreecellCardLogic*>(_cardLogicComponent.Get());
}

Platform::Routine FreecellHintManager::HintTranslate(HintData data)
{
    return FlyHint(data, [](const std::vector<HintElement>& list, const HintData& request)
                   { return FirstMatchIndex(list, request.Card); });
}

void FreecellHintManager::GenerateHints(bool isAutoComplete)
{
    // The drop rules' limit for the same destination, so a listed column move is never refused when played.
    const FreecellCardLogic* freecell = FreecellLogic();
    SearchMoves(
        [isAutoComplete, freecell](const MoveCandidate& move) -> std::optional<bool>
        {
            if (move.Destination == move.From)
            {
                return std::nullopt;
            }
            const DeckType type = move.Destination->Type;
            // A run of 3 cards to a column with a limit of 2 is dropped here, before the pile is
            // asked.
            const bool considered =
                (type == DeckType::DECK_TYPE_BOTTOM && freecell != nullptr &&
                 move.From->CardsAmountFromCard(move.HintCard) <= freecell->GetSuperMovesAmount(*move.Destination)) ||
                type == DeckType::DECK_TYPE_ACE ||
                (type == DeckType::DECK_TYPE_FREECELL && move.From->GetTopCard() == move.HintCard);
            if (!considered)
            {
                return std::nullopt;
            }
            const bool fillsEmptyPlace = move.Top == nullptr && type != DeckType::DECK_TYPE_ACE;
            // For example a red 6 going from one black 7 to the other.
            const bool sideways = IsSidewaysMove(move) && move.Below->CardColor == move.Top->CardColor;
            if (!fillsEmptyPlace && !sideways)
            {
                return true;
            }
            if (isAutoComplete)
            {
                // Left out of Hints too, because the auto-complete loop runs on while Hints has
                // entries.
                return std::nullopt;
            }
            return false;
        });
}

} // namespace Kerrowan::Controller
