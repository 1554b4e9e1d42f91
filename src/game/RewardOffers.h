#pragma once

#include "game/GameManagerRefs.h"
#include "game/RewardAdsState.h"
#include "game/RewardAdsType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

class AdsManager;
class OstrelDataManager;

namespace Kerrowan::Controller
{

class WindowRouter;

// The offers of a game scene and the reports behind them: the rewarded-advert window (no adverts for the run, or
// the undo uses refilled), the multiply-points alert after a win with its finished-game report and the advert tied
// to it, the ace-pile report, and the connection alert that sends a failed report again. The app-wide ads
// controller and reporting client may be absent (a tool, a test): then nothing is shown or sent.
class RewardOffers
{
public:
    static constexpr const char* CARD_MOVED_TO_ACE_DECK = "solitaire_card_moved_to_ace_deck";
    static constexpr const char* GAME_FINISHED = "solitaire_game_finished";
    static constexpr float REWARDED_AD_DELAY = 0.5f; // from the finished-game answer to its advert

    // `host` is the game controller: callbacks that arrive after it has gone do nothing.
    RewardOffers(Platform::Component& host, WindowRouter& windows, const GameManagerRefs& refs);
    ~RewardOffers();
    RewardOffers(const RewardOffers&) = delete;
    RewardOffers& operator=(const RewardOffers&) = delete;

    RewardAdsType CurrentAdsType() const { return _currentAdsType; }

    // --- The offer window
    // Opens it for `type`, with `infoText` as its body.
    void ShowAdsLayer(RewardAdsType type, const std::string& infoText);
    void ShowInfoText(const std::string& infoText);
    void OnClickAdsCloseBtn();
    // Plays a rewarded advert for the offer on show. Its reward is granted when the advert pays out, and the window
    // closes with the advert; closed too early, or with no advert to play, the window shows why instead.
    void OnClickWatchBtn();
    // The window closes and opens again 0.42 s later showing the result instead of the offer.
    void OnRewardActionState(RewardAdsState state, RewardAdsType type);
    // The settings window offers "no adverts" only while there are adverts to switch off.
    void RefreshNoAdsOffer();

    // --- The multiply-points alert: both lead to the win window; accepting also reports the finished game.
    void OnClickMultiplyPointsAlertOkBtn();
    void OnClickMultiplyPointsAlertNoBtn();

    // --- Reports; a failed one opens the connection alert, whose button sends it again.
    void UpdateCounterWithAdsInfo();
    void UpdateCounter();
    void OnClickConnectionAlertOkBtn();

private:
    void CloseMultiplyPointsAlert(bool report);
    void ShowConnectionAlert(bool afterLevel);
    void GrantReward(RewardAdsType type);
    void OnWatchEnded(bool shown);
    void StopListening();
    // The client on the scene object named "OstrelDataManager"; the app's instance when that is not found.
    static OstrelDataManager* FindReportingClient();

    Platform::Component& _host;
    WindowRouter& _windows;
    const GameManagerRefs& _refs;
    RewardAdsType _currentAdsType = RewardAdsType::None;
    bool _isConnectionAlertAfterLevel = false;

    // The offer's advert on screen: what it ends in is heard from the ads controller until then.
    bool _watching = false;
    bool _rewardGranted = false;
    Platform::Ref<AdsManager> _listenedAds;
    int _hiddenListener = 0;
    int _failedListener = 0;
};

} // namespace Kerrowan::Controller
