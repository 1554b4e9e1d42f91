#pragma once

#include "table/IGameController.h"

namespace Kerrowan::Controller
{

// The game controller as the undo stack sees it: the table's counters, and the offer that refills the undo uses
// once they run out.
class IUndoGameController : public IGameController
{
public:
    virtual void OnClickGetUndoAdsBtn() = 0;
};

} // namespace Kerrowan::Controller
