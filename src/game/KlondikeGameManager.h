#pragma once

#include "game/GameManager.h"

namespace Kerrowan::Controller
{

class KlondikeCardLogic;

class KlondikeGameManager : public GameManager
{
protected:
    void InitCardLogic() override;
    void OnStatisticsLayerClosed() override;

private:
    KlondikeCardLogic* _klondikeCardLogic() const;
};

} // namespace Kerrowan::Controller
