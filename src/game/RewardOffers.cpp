/*
 * Runs the rewarded-advert window, the multiply-points alert and the two server reports of a game
 * scene. A watch goes from the button to the ads controller, whose payout sets a flag and whose
 * end event reads that flag to choose between closing the window and showing a result. Reports go
 * to the reporting client, and a missing answer opens the connection alert, which remembers which
 * report to repeat. Callbacks from outside hold a reference to the host and test it before
 * touching this object, or are unsubscribed in the destructor.
 */
#include "game/RewardOffers.h"

#include "game/WindowRouter.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Debug.h"
#include "services/AdsManager.h"
#include "services/OstrelDataManager.h"
#include "undo/UndoPerformer.h"

namespace Kerrowan::Controller
{

namespace
{

constexpr int CUSTOM_DATA_LENGTH = 16;
const std::string NO_ADS_TITLE = "NO ADS";
const std::string GET_UNDO_TITLE = "FREE UNDO";

void Enable(const Platform::Ref<Platform::Text>& text, bool enabled)
{
    if (text)
    {
        text->SetEnabled(enabled);
    }
}

} // namespace

// The three arguments are kept as references, not copies, so they must outlive this object.
RewardOffers::RewardOffers(Platform::Component& host, WindowRouter& windows, const GameManagerRefs& refs)
    : _host(host), _windows(windows), _refs(refs)
{
}

RewardOffers::~RewardOffers()
{
    // The two advert listeners capture this object, so they must be gone from the ads controller
    // before it is.
    StopListening();
}

// --- The offer window

void RewardOffers::ShowAdsLayer(RewardAdsType type, const std::string& infoText)
{
    // Stored even when the scene has no offer window, as a later watch takes its reward type from
    // here.
    _currentAdsType = type;
    ShowInfoText(infoText);
    // With None the title keeps the text it had.
    if (_refs.AdsTitleText && type != RewardAdsType::None)
    {
        _refs.AdsTitleText->SetText(type == RewardAdsType::NoAds ? NO_ADS_TITLE : GET_UNDO_TITLE);
    }
    if (!_refs.AdsLayer)
    {
        return;
    }
    WindowRouter::Show(_refs.CardLayer, false);
    WindowRouter::Show(_refs.AdsLayer, true);
    // A result state hides the offer text and the watch button and may show one of the two failure
    // texts. The same window is used again, so each of these is set back before it opens.
    Enable(_refs.AdsInfoText, true);
    Enable(_refs.AdsDidNotLoadText, false);
    Enable(_refs.AdsClosedTooEarlyText, false);
    WindowRouter::Show(_refs.WatchButton, true);
    _windows.Appear(_refs.AdsLayer.Get());
}

void RewardOffers::ShowInfoText(const std::string& infoText)
{
    if (_refs.AdsInfoText)
    {
        _refs.AdsInfoText->SetText(infoText);
    }
}

void RewardOffers::OnClickAdsCloseBtn()
{
    _windows.CloseToTable(_refs.AdsLayer);
}

void RewardOffers::OnClickWatchBtn()
{
    if (_watching)
    {
        return; // a second tap while the advert is on its way
    }
    AdsManager* ads = AdsManager::instance.Get();
    if (ads == nullptr || !ads->IsRewardedAdReady())
    {
        // Nothing has been subscribed yet and the watching flag is still down, so the result can
        // be shown directly with no cleaning up.
        Platform::Debug::Log("--> GameManager. No rewarded advert is ready");
        OnRewardActionState(RewardAdsState::DID_NOT_LOADED, _currentAdsType);
        return;
    }
    _watching = true;
    // Cleared for each watch, or the payout of an earlier advert would make this one end as
    // rewarded.
    _rewardGranted = false;
    _listenedAds = ads;
    // The argument says whether the advert was on screen: true when it was hidden again, false
    // when it could not be displayed.
    _hiddenListener = ads->OnRewardedAdHiddenEvent.AddListener([this] { OnWatchEnded(true); });
    _failedListener = ads->OnRewardedAdFailedToDisplayEvent.AddListener([this] { OnWatchEnded(false); });
    // The payout can come after the scene has gone. The callback tests this reference first and
    // only then uses this object.
    const Platform::Ref<Platform::Component> alive(&_host);
    // Copied now, so the reward is the one offered at the tap even if the window is opened for
    // another offer before the payout.
    const RewardAdsType type = _currentAdsType;
    ads->ShowRewardedAdAfterDelay(
        [this, alive, type]
        {
            if (alive)
            {
                GrantReward(type);
            }
        },
        "", 0);
}

void RewardOffers::GrantReward(RewardAdsType type)
{
    // Set before the reward itself and for either type, because OnWatchEnded relies on it: a
    // payout that comes before the end event closes the window, otherwise the window shows a
    // result.
    _rewardGranted = true;
    if (type == RewardAdsType::GetUndo && _refs.UndoPerformer)
    {
        Platform::Debug::Log("--> GameManager. Reward: the undo uses are refilled");
        _refs.UndoPerformer->UpdateUndoCounts();
    }
    else if (type == RewardAdsType::NoAds)
    {
        Platform::Debug::Log("--> GameManager. Reward: no adverts for the rest of this run");
        if (AdsManager* ads = AdsManager::instance.Get())
        {
            ads->DisableBannerAndInterstitials();
        }
        // Comes after the switching off, since it reads the new state from the ads controller to
        // swap the button for the done mark.
        RefreshNoAdsOffer();
    }
}

void RewardOffers::OnWatchEnded(bool shown)
{
    // One watch ends once. The first end event lowers the flag, and a further one finds it down
    // and changes nothing.
    if (!_watching)
    {
        return;
    }
    _watching = false;
    StopListening();
    if (_rewardGranted)
    {
        _windows.CloseToTable(_refs.AdsLayer);
        return;
    }
    // Reached only without a payout. An advert hidden early arrives with true and gives
    // TOO_EARLY_CLOSE; a failed display arrives with false and gives DID_NOT_LOADED.
    OnRewardActionState(shown ? RewardAdsState::TOO_EARLY_CLOSE : RewardAdsState::DID_NOT_LOADED, _currentAdsType);
}

void RewardOffers::StopListening()
{
    // The ids belong to the controller that was subscribed to, so that one is asked and not the
    // current instance. It is null before the first watch and after an earlier call, which makes
    // repeated calls harmless.
    if (AdsManager* ads = _listenedAds.Get())
    {
        ads->OnRewardedAdHiddenEvent.RemoveListener(_hiddenListener);
        ads->OnRewardedAdFailedToDisplayEvent.RemoveListener(_failedListener);
    }
    _listenedAds = nullptr;
}

void RewardOffers::OnRewardActionState(RewardAdsState state, RewardAdsType /*type*/)
{
    // The contents are swapped in the follow-up, between the window's going and its return, so the
    // player does not see the offer change into the result. For TOO_EARLY_CLOSE the first failure
    // text gets false and the second true; CLOSE leaves both off.
    _windows.Disappear(_refs.AdsLayer.Get(),
                       [this, state]
                       {
                           WindowRouter::Show(_refs.AdsLayer, true);
                           Enable(_refs.AdsInfoText, false);
                           Enable(_refs.AdsDidNotLoadText, state == RewardAdsState::DID_NOT_LOADED);
                           Enable(_refs.AdsClosedTooEarlyText, state == RewardAdsState::TOO_EARLY_CLOSE);
                           WindowRouter::Show(_refs.WatchButton, false);
                           WindowRouter::Show(_refs.CardLayer, false);
                           _windows.Appear(_refs.AdsLayer.Get());
                       });
}

void RewardOffers::RefreshNoAdsOffer()
{
    const AdsManager* ads = AdsManager::instance.Get();
    // The button and the done mark are always set to opposite states. Without an ads controller
    // this is false, so the button is the one shown.
    const bool adsOff = ads != nullptr && ads->AreBannerAndInterstitialsDisabled();
    WindowRouter::Show(_refs.NoAdsButton, !adsOff);
    WindowRouter::Show(_refs.NoAdsDoneMark, adsOff);
}

// --- The multiply-points alert

void RewardOffers::OnClickMultiplyPointsAlertOkBtn()
{
    CloseMultiplyPointsAlert(true);
}

void RewardOffers::OnClickMultiplyPointsAlertNoBtn()
{
    CloseMultiplyPointsAlert(false);
}

void RewardOffers::CloseMultiplyPointsAlert(bool report)
{
    _windows.Disappear(_refs.MultiplyPointsLayer.Get(),
                       [this, report]
                       {
                           WindowRouter::Show(_refs.MultiplyPointsLayer, false);
                           WindowRouter::Show(_refs.WinLayer, true);
                           _windows.Appear(_refs.WinLayer.Get());
                           // Sent only after the win window has been opened, so whatever the
                           // answer brings, an advert or the connection alert, comes after it.
                           if (report)
                           {
                               UpdateCounterWithAdsInfo();
                           }
                       });
}

// --- Reports

OstrelDataManager* RewardOffers::FindReportingClient()
{
    Platform::GameObject* object = Platform::GameObject::Find(OstrelDataManager::OBJECT_NAME);
    OstrelDataManager* client = object != nullptr ? object->GetComponent<OstrelDataManager>() : nullptr;
    // A disabled client counts as not found and gives way to the app's instance.
    if (client == nullptr || !client->Enabled())
    {
        client = OstrelDataManager::instance.Get(); // a duplicate that is about to go has the same name
    }
    if (client == nullptr)
    {
        Platform::Debug::Log("--> GameManager. No reporting client; the report is not sent");
    }
    return client;
}

void RewardOffers::UpdateCounterWithAdsInfo()
{
    Platform::Debug::Log("--> GameManager. UpdateCounterWithAdsInfo");
    OstrelDataManager* reporting = FindReportingClient();
    if (reporting == nullptr)
    {
        return;
    }
    // The same string goes with the report and later with the advert, so both carry one value for
    // this finished game.
    const std::string customData = reporting->GenerateRandomStringUsingMD5(CUSTOM_DATA_LENGTH);
    // Only an advert that can still be shown ties the report to it; without one the report goes with no unit.
    const AdsManager* ads = AdsManager::instance.Get();
    std::string adUnitIdentifier;
    if (ads != nullptr && ads->IsRewardedAdReady() && ads->loadedRewardedAdInfo)
    {
        adUnitIdentifier = ads->loadedRewardedAdInfo->AdUnitIdentifier;
    }
    else
    {
        Platform::Debug::Log("--> GameManager. No rewarded advert is loaded; the report names none");
    }
    const Platform::Ref<Platform::Component> alive(&_host);
    reporting->UpdateCounterWithAdInfo(GAME_FINISHED, adUnitIdentifier, customData,
                                       [this, alive, customData](const std::optional<std::string>& answer)
                                       {
                                           if (!alive)
                                           {
                                               return;
                                           }
                                           // No answer means the report failed. The alert gets
                                           // true, so that its button repeats this report and not
                                           // the ace-pile one.
                                           if (!answer)
                                           {
                                               ShowConnectionAlert(true);
                                               return;
                                           }
                                           AdsManager* ads = AdsManager::instance.Get();
                                           if (ads == nullptr)
                                           {
                                               return;
                                           }
                                           ads->ShowRewardedAdAfterDelay(
                                               [this, alive]
                                               {
                                                   // Tested a second time because the host can also go
                                                   // during the delay or while the advert plays.
                                                   if (!alive)
                                                   {
                                                       return;
                                                   }
                                                   WindowRouter::Show(_refs.MultiplyPointsLayer, false);
                                                   WindowRouter::Show(_refs.CardLayer, true);
                                                   _windows.Appear(_refs.WinLayer.Get());
                                               },
                                               customData, REWARDED_AD_DELAY);
                                       });
}

void RewardOffers::UpdateCounter()
{
    Platform::Debug::Log("--> GameManager. UpdateCounter");
    OstrelDataManager* reporting = FindReportingClient();
    if (reporting == nullptr)
    {
        return;
    }
    const Platform::Ref<Platform::Component> alive(&_host);
    reporting->UpdateCounter(CARD_MOVED_TO_ACE_DECK,
                             [this, alive](const std::optional<std::string>& answer)
                             {
                                 // An answer needs no follow-up here; only a missing one leads to
                                 // the alert, and false marks the ace-pile report for the retry.
                                 if (alive && !answer)
                                 {
                                     ShowConnectionAlert(false);
                                 }
                             });
}

void RewardOffers::ShowConnectionAlert(bool afterLevel)
{
    _isConnectionAlertAfterLevel = afterLevel;
    Platform::Debug::Log("--> GameManager. response == null. Display connection alert");
    WindowRouter::Show(_refs.CardLayer, false);
    WindowRouter::Show(_refs.ConnectionAlertLayer, true);
    _windows.Appear(_refs.ConnectionAlertLayer.Get());
}

void RewardOffers::OnClickConnectionAlertOkBtn()
{
    _windows.Disappear(_refs.ConnectionAlertLayer.Get(),
                       [this]
                       {
                           // The alert is put away before the retry. A retry that fails at once
                           // opens the alert again, and hiding it after that would take the new
                           // one off the screen.
                           WindowRouter::Show(_refs.ConnectionAlertLayer, false);
                           WindowRouter::Show(_refs.CardLayer, true);
                           // Cleared before the retry: without network the retry fails at once and marks it again.
                           const bool afterLevel = _isConnectionAlertAfterLevel;
                           _isConnectionAlertAfterLevel = false;
                           if (afterLevel)
                           {
                               UpdateCounterWithAdsInfo();
                           }
                           else
                           {
                               UpdateCounter();
                           }
                       });
}

} // namespace Kerrowan::Controller
