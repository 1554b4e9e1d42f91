#pragma once

#include "game/GameManager.h"

namespace Kerrowan::Controller
{

class KlondikeCardLogic;

// The Klondike controller: the common one, listening to the rules engine for the rule of a new game (the statistics
// follow it) and for a card's first arrival on a foundation (reported to the server).
class KlondikeGameManager : public GameManager
{
public:
    void OnDestroy() override;

protected:
    void InitializeGame() override;
    void InitCardLogic() override;
    void OnStatisticsLayerClosed() override;

private:
    KlondikeCardLogic* _klondikeCardLogic() const;

    int _ruleListener = 0;
    int _foundationListener = 0;
};

} // namespace Kerrowan::Controller
