/*
 * Looks up AdsManager::instance anew on each call and forwards to it, so callers need no null
 * check and keep no reference.
 */
#include "game/AdvertCalls.h"

#include "services/AdsManager.h"

namespace Kerrowan::Controller
{

void AdvertCalls::ShowBannerAd()
{
    if (AdsManager* ads = AdsManager::instance.Get())
    {
        ads->ShowBannerAd();
    }
}

void AdvertCalls::ShowInterstitialAdsAfterDelay()
{
    if (AdsManager* ads = AdsManager::instance.Get())
    {
        ads->ShowInterstitialAdsAfterDelay();
    }
}

} // namespace Kerrowan::Controller
