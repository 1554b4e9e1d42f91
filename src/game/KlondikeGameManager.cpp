#include "game/KlondikeGameManager.h"

#include "variants/klondike/KlondikeCardLogic.h"

namespace Kerrowan::Controller
{

KlondikeCardLogic* KlondikeGameManager::_klondikeCardLogic() const
{
    return dynamic_cast<KlondikeCardLogic*>(_cardLogic.Get());
}

void KlondikeGameManager::InitCardLogic()
{
    if (auto* logic = _klondikeCardLogic())
    {
        logic->InitRuleToggles();
    }
}

void KlondikeGameManager::OnStatisticsLayerClosed()
{
    // statistics: StatisticsController::Instance->InitRuleToggle(_klondikeCardLogic()->CurrentRule)
    GameManager::OnStatisticsLayerClosed();
}

} // namespace Kerrowan::Controller
