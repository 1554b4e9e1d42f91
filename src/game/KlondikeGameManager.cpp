#include "game/KlondikeGameManager.h"

#include "game/StatisticsController.h"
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
    auto* logic = _klondikeCardLogic();
    if (StatisticsController::Instance && logic != nullptr)
    {
        StatisticsController::Instance->InitRuleToggle(logic->CurrentRule);
    }
    GameManager::OnStatisticsLayerClosed();
}

} // namespace Kerrowan::Controller
