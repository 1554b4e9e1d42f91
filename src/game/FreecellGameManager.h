#pragma once

#include "game/GameManager.h"

namespace Kerrowan::Controller
{

class FreecellCardLogic;

class FreecellGameManager : public GameManager
{
protected:
    // The new-game window's toggles show the current number of free cells and kind of deal.
    void InitCardLogic() override;

private:
    FreecellCardLogic* _freecellCardLogic() const;
};

} // namespace Kerrowan::Controller
