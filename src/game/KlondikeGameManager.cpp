/*
 * Connects the Klondike rules engine to the statistics and to the ace-pile report. Initialization
 * subscribes two listeners and keeps their ids, and destruction removes them by those ids. The
 * engine is looked up by a cast on each use, so with another engine or none the Klondike steps are
 * skipped and the base behaviour remains.
 */
#include "game/KlondikeGameManager.h"

#include "game/StatisticsController.h"
#include "variants/klondike/KlondikeCardLogic.h"

namespace Kerrowan::Controller
{

using Model::Enum::DeckRule;

KlondikeCardLogic* KlondikeGameManager::_klondikeCardLogic() const
{
    return dynamic_cast<KlondikeCardLogic*>(Refs().CardLogic.Get());
}

void KlondikeGameManager::InitializeGame()
{
    GameManager::InitializeGame();
    if (auto* logic = _klondikeCardLogic())
    {
        _ruleListener = logic->RuleBecameCurrent.AddListener(
            [](DeckRule rule)
            {
                if (StatisticsController::Instance)
                {
                    StatisticsController::Instance->InitRuleToggle(rule);
                }
            });
        _foundationListener = logic->FirstArrivalOnFoundation.AddListener([this](Card*) { UpdateCounter(); });
    }
}

void KlondikeGameManager::OnDestroy()
{
    // The foundation listener captures this controller, so it has to leave the engine before the
    // controller goes.
    if (auto* logic = _klondikeCardLogic())
    {
        logic->RuleBecameCurrent.RemoveListener(_ruleListener);
        logic->FirstArrivalOnFoundation.RemoveListener(_foundationListener);
    }
    GameManager::OnDestroy();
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
        // Puts the statistics back on the rule in play.
        StatisticsController::Instance->InitRuleToggle(logic->CurrentRule);
    }
    GameManager::OnStatisticsLayerClosed();
}

} // namespace Kerrowan::Controller
