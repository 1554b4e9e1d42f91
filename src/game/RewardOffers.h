#pragma once

#include "game/GameManagerRefs.h"
#include "game/RewardAdsType.h"

#include <string>

namespace Kerrowan::Controller
{

class WindowRouter;

// The offers of a game scene: the rewarded-advert window (no adverts, more undo uses), the multiply-points alert
// after a win, and the connection alert. The adverts and reports themselves are not wired yet: the report hooks
// only log, and the offer window's watch button does nothing.
class RewardOffers
{
public:
    RewardOffers(WindowRouter& windows, const GameManagerRefs& refs);

    RewardAdsType CurrentAdsType() const { return _currentAdsType; }

    // The offer window for `type`, with `infoText` as its body.
    void ShowAdsLayer(RewardAdsType type, const std::string& infoText);
    void ShowInfoText(const std::string& infoText);
    void OnClickAdsCloseBtn();

    // The multiply-points alert leads to the win window either way.
    void OnClickMultiplyPointsAlertOkBtn();
    void OnClickMultiplyPointsAlertNoBtn();

    void UpdateCounterWithAdsInfo();
    void UpdateCounter();
    void OnClickConnectionAlertOkBtn();

private:
    WindowRouter& _windows;
    const GameManagerRefs& _refs;
    RewardAdsType _currentAdsType = RewardAdsType::None;
    bool _isConnectionAlertAfterLevel = false;
};

} // namespace Kerrowan::Controller
