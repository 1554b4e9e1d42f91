/*
 * Opens and closes a strip for the ad banner, shrinking the table and lifting the riders by the
 * same amount. Start records the base sizes and subscribes to the ads manager. Each visibility
 * change goes through Follow, which picks the target and either applies it at once or slides
 * there. Apply is the single place that moves objects.
 */
#include "game/BannerSlot.h"

#include "platform/core/Time.h"
#include "platform/ui/Tween.h"
#include "services/AdsManager.h"

#include <algorithm>

namespace Kerrowan::Controller
{

void BannerSlot::Start()
{
    if (Table)
    {
        _tableHeight = Table->Transform().SizeDelta().y;
    }
    for (const auto& rider : Riders)
    {
        if (rider)
        {
            _riders.push_back({rider, rider->Transform().AnchoredPosition().y});
        }
    }
    if (AdsManager* ads = AdsManager::instance.Get())
    {
        _listenedAds = ads;
        _listener = ads->OnBannerVisibilityChangedEvent.AddListener([this] { Follow(true); });
    }
    // A banner already on screen (from an earlier scene of this run) is there from the first frame.
    Follow(false);
}

void BannerSlot::OnDestroy()
{
    StopListening();
}

void BannerSlot::StopListening()
{
    // The manager subscribed to is remembered, since AdsManager::instance may hold another by now.
    if (AdsManager* ads = _listenedAds.Get())
    {
        ads->OnBannerVisibilityChangedEvent.RemoveListener(_listener);
    }
    _listenedAds = nullptr;
}

void BannerSlot::Follow(bool slide)
{
    const AdsManager* ads = AdsManager::instance.Get();
    const float target = ads != nullptr && ads->IsBannerShown() ? Height : 0.0f;
    // Nothing to do when a slide to this target is running or the strip is already there.
    if (target == _target && (_slide || _opening == target))
    {
        return;
    }
    _target = target;
    if (_slide)
    {
        StopCoroutine(_slide);
        _slide = {};
    }
    if (!slide || !Owner()->ActiveInHierarchy())
    {
        Apply(target);
        return;
    }
    // Starts from the present opening, so a banner hidden halfway closes from there without a
    // jump.
    _slide = StartCoroutine(Slide(_opening, target));
}

// Computes from the recorded bases and not from current sizes, so repeated calls do not add up.
void BannerSlot::Apply(float opening)
{
    _opening = opening;
    if (Slot)
    {
        Slot->Transform().SetSizeDelta({Slot->Transform().SizeDelta().x, opening});
        Slot->SetActive(opening > 0);
    }
    if (Table)
    {
        Platform::RectTransform& table = Table->Transform();
        table.SetSizeDelta({table.SizeDelta().x, _tableHeight - opening});
    }
    for (const Base& rider : _riders)
    {
        if (Platform::GameObject* object = rider.Object.Get())
        {
            const Platform::Vector2 at = object->Transform().AnchoredPosition();
            object->Transform().SetAnchoredPosition({at.x, rider.Value + opening});
        }
    }
}

Platform::Routine BannerSlot::Slide(float from, float to)
{
    const float start = Platform::Time::GameTime();
    while (true)
    {
        const float t = std::clamp((Platform::Time::GameTime() - start) / SLIDE_SECONDS, 0.0f, 1.0f);
        Apply(from + (to - from) * Platform::Evaluate(Platform::Ease::InOutQuad, t));
        if (t >= 1.0f)
        {
            break;
        }
        co_await Platform::NextFrame{};
    }
    // Cleared so that Follow does not take a finished slide for a running one.
    _slide = {};
}

} // namespace Kerrowan::Controller
