#include "game/SpiderGameManager.h"

#include "variants/spider/SpiderCardLogic.h"

namespace Kerrowan::Controller
{

SpiderCardLogic* SpiderGameManager::_spiderCardLogic() const
{
    return dynamic_cast<SpiderCardLogic*>(_cardLogic.Get());
}

void SpiderGameManager::InitCardLogic()
{
    if (auto* logic = _spiderCardLogic())
    {
        logic->InitSuitsToggles();
    }
}

} // namespace Kerrowan::Controller
