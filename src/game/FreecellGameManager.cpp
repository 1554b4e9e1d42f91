/*
 * When the new-game window opens, has the Freecell rules engine set its toggles; without such an
 * engine the cast gives null and nothing happens.
 */
#include "game/FreecellGameManager.h"

#include "variants/freecell/FreecellCardLogic.h"

namespace Kerrowan::Controller
{

FreecellCardLogic* FreecellGameManager::_freecellCardLogic() const
{
    return dynamic_cast<FreecellCardLogic*>(Refs().CardLogic.Get());
}

void FreecellGameManager::InitCardLogic()
{
    if (auto* logic = _freecellCardLogic())
    {
        logic->InitFreecellToggles();
    }
}

} // namespace Kerrowan::Controller
