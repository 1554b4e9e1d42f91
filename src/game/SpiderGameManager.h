#pragma once

#include "game/GameManager.h"

namespace Kerrowan::Controller
{

class SpiderCardLogic;

class SpiderGameManager : public GameManager
{
protected:
    // The new-game window's suit toggles show the current suit count when it opens.
    void InitCardLogic() override;

private:
    SpiderCardLogic* _spiderCardLogic() const;
};

} // namespace Kerrowan::Controller
