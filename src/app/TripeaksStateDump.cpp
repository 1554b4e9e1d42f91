/*
 * Teaches the state dump about TriPeaks by appending two callbacks to its lists, one that writes
 * the layout id and one that returns a card's slot. Both recognise the variant by dynamic_cast, so
 * for another game the first adds nothing and the second answers 0.
 */
#include "app/TripeaksStateDump.h"

#include "app/StateDump.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksCardLogic.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

void TripeaksStateDump::Register()
{
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    StateDump::RuleReporters().emplace_back(
        [](const Kerrowan::Controller::CardLogic& logic, nlohmann::json& dump)
        {
            const auto* tripeaks = dynamic_cast<const Kerrowan::Controller::TripeaksCardLogic*>(&logic);
            if (tripeaks == nullptr)
            {
                return;
            }
            const auto* container = tripeaks->LayoutContainer.get();
            const auto* layout = container != nullptr ? container->CurrentLayout : nullptr;
            // With no container or no current layout the key is still written, as 0.
            dump["layoutId"] = layout != nullptr ? layout->LayoutId : 0;
        });
    StateDump::SlotReaders().emplace_back(
        [](const Kerrowan::Controller::Card& card)
        {
            const auto* tripeaks = dynamic_cast<const Kerrowan::Controller::TripeaksCard*>(&card);
            return tripeaks != nullptr ? tripeaks->Info.Id : 0;
        });
}
