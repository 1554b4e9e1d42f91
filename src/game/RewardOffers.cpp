#include "game/RewardOffers.h"

#include "game/WindowRouter.h"
#include "platform/storage/Debug.h"

namespace Kerrowan::Controller
{

namespace
{

void Enable(const Platform::Ref<Platform::Text>& text, bool enabled)
{
    if (text)
    {
        text->SetEnabled(enabled);
    }
}

} // namespace

RewardOffers::RewardOffers(WindowRouter& windows, const GameManagerRefs& refs) : _windows(windows), _refs(refs)
{
}

void RewardOffers::ShowAdsLayer(RewardAdsType type, const std::string& infoText)
{
    _currentAdsType = type;
    ShowInfoText(infoText);
    if (!_refs.AdsLayer)
    {
        return;
    }
    WindowRouter::Show(_refs.CardLayer, false);
    WindowRouter::Show(_refs.AdsLayer, true);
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

void RewardOffers::OnClickMultiplyPointsAlertOkBtn()
{
    // The finished-game report joins here once the reporting client is wired.
    OnClickMultiplyPointsAlertNoBtn();
}

void RewardOffers::OnClickMultiplyPointsAlertNoBtn()
{
    _windows.Disappear(_refs.MultiplyPointsLayer.Get(),
                       [this]
                       {
                           WindowRouter::Show(_refs.MultiplyPointsLayer, false);
                           WindowRouter::Show(_refs.WinLayer, true);
                           _windows.Appear(_refs.WinLayer.Get());
                       });
}

void RewardOffers::UpdateCounterWithAdsInfo()
{
    Platform::Debug::Log("--> GameManager. UpdateCounterWithAdsInfo");
}

void RewardOffers::UpdateCounter()
{
    Platform::Debug::Log("--> GameManager. UpdateCounter");
}

void RewardOffers::OnClickConnectionAlertOkBtn()
{
    _windows.Disappear(_refs.ConnectionAlertLayer.Get(),
                       [this]
                       {
                           WindowRouter::Show(_refs.ConnectionAlertLayer, false);
                           WindowRouter::Show(_refs.CardLayer, true);
                           if (_isConnectionAlertAfterLevel)
                           {
                               UpdateCounterWithAdsInfo();
                           }
                           else
                           {
                               UpdateCounter();
                           }
                           _isConnectionAlertAfterLevel = false;
                       });
}

} // namespace Kerrowan::Controller
