#pragma once

namespace Kerrowan::Controller
{

// The game controller's calls on the app's ads controller; each is skipped when the run has none (a tool, a test).
class AdvertCalls
{
public:
    static void ShowBannerAd();
    // Restarts the wait for the next interstitial, as a closed window does.
    static void ShowInterstitialAdsAfterDelay();
};

} // namespace Kerrowan::Controller
