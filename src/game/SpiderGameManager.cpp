/*
 * Fills in the suit toggles through the scene's card logic; when that is not Spider's, or is null,
 * nothing happens.
 */
#include "game/SpiderGameManager.h"

#include "variants/spider/SpiderCardLogic.h"

namespace Kerrowan::Controller
{

SpiderCardLogic* SpiderGameManager::_spiderCardLogic() const
{
    return dynamic_cast<SpiderCardLogic*>(Refs().CardLogic.Get());
}

void SpiderGameManager::InitCardLogic()
{
    if (auto* logic = _spiderCardLogic())
    {
        logic->InitSuitsToggles();
    }
}

} // namespace Kerrowan::Controller
