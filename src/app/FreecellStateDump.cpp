/*
 * Adds a callback to StateDump's reporter list that writes two FreeCell values into a dump.
 */
#include "app/FreecellStateDump.h"

#include "app/StateDump.h"
#include "variants/freecell/FreecellCardLogic.h"

void FreecellStateDump::Register()
{
    // Lasts for the whole process, so the list never gets this reporter twice.
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    StateDump::RuleReporters().emplace_back(
        [](const Kerrowan::Controller::CardLogic& logic, nlohmann::json& dump)
        {
            // The reporter can be handed any game's logic; others fail this cast and their dump
            // stays unchanged.
            const auto* freecell = dynamic_cast<const Kerrowan::Controller::FreecellCardLogic*>(&logic);
            if (freecell == nullptr)
            {
                return;
            }
            dump["freeCells"] = static_cast<int>(freecell->CurrentFreecellAmountType);
            dump["difficulty"] = static_cast<int>(freecell->CurrentDifficultyType);
        });
}
