/*
 * Keeps popups and their darkening panels on two parallel stacks and runs the coroutines that
 * load, open and fade them. OpenPopupAsync waits for the prefab, pushes a panel that starts fading
 * in, then builds the popup and pushes it too. Closing runs through the popup itself:
 * CloseCurrentPopup asks the top popup to close, and that popup calls back into ClosePopup, which
 * takes it off the stack and destroys its panel once the fade-out has ended.
 */
#include "presentation/BaseScene.h"

#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/render/Resources.h"
#include "presentation/Popup.h"

#include <limits>

namespace Kerrowan::Controller
{

using namespace Platform;

void BaseScene::CloseCurrentPopup()
{
    if (currentPopups.empty())
    {
        return;
    }
    GameObject* top = currentPopups.back().Get();
    Popup* popup = top != nullptr ? top->GetComponent<Popup>() : nullptr;
    if (popup != nullptr)
    {
        // The stacks are left alone here: Close calls ClosePopup on its parentScene, and popping
        // here as well would take off two entries.
        popup->Close();
    }
}

void BaseScene::ClosePopup()
{
    if (currentPopups.empty())
    {
        Debug::LogWarning("--> ClosePopup: no popup is open");
        return;
    }
    const Ref<GameObject> popup = currentPopups.back();
    currentPopups.pop_back();
    // A popup destroyed behind the stack's back leaves its panel where it is.
    if (!popup || currentPanels.empty())
    {
        return;
    }
    const Ref<GameObject> panel = currentPanels.back();
    currentPanels.pop_back();
    if (!panel)
    {
        return;
    }
    // The panel is already off the stack, so the callback holds its own reference and checks it
    // again, as the panel may be gone by the time the fade ends.
    StartCoroutine(FadeOut(panel->GetComponent<Image>(), PANEL_FADE_SECONDS,
                           [panel]
                           {
                               if (panel)
                               {
                                   GameObject::Destroy(panel.Get());
                               }
                           }));
}

Routine BaseScene::FadeIn(Ref<Image> image, float time)
{
    return Fade(std::move(image), time, PANEL_ALPHA, {});
}

Routine BaseScene::FadeOut(Ref<Image> image, float time, std::function<void()> onComplete)
{
    return Fade(std::move(image), time, 0, std::move(onComplete));
}

Routine BaseScene::Fade(Ref<Image> image, float time, float target, std::function<void()> onComplete)
{
    const float start = image ? image->GetColor().a : 0;
    float t = 0;
    while (t < 1)
    {
        if (!image)
        {
            // The image can be destroyed between two frames; the fade then ends without calling
            // onComplete.
            co_return;
        }
        image->SetColor(image->GetColor().WithAlpha(start + (target - start) * Clamp01(t)));
        co_await NextFrame{};
        // A time of zero or less makes t infinite after one frame, which ends the loop without a
        // division by zero.
        t += time > 0 ? Time::DeltaTime() / time : std::numeric_limits<float>::infinity();
    }
    if (onComplete)
    {
        onComplete();
    }
}

Routine BaseScene::OpenPopupAsync(std::string popupName, std::function<void(GameObject&)> onOpened,
                                  bool /*darkenBackground*/)
{
    const std::shared_ptr<ResourceRequest> request = Resources::LoadAsync(popupName);
    while (!request->IsDone())
    {
        co_await NextFrame{};
    }
    const std::shared_ptr<Prefab> prefab = request->Asset();
    if (!prefab)
    {
        co_return; // the loader said what was missing
    }
    GameObject* parent = canvas ? canvas.Get() : Owner();

    GameObject* panel = GameObject::Create("Panel", parent);
    panel->Transform().Stretch();
    auto* image = panel->AddComponent<Image>();
    // Transparent at first, because FadeIn starts from whatever alpha the image has.
    image->SetColor(Color::Clear());
    currentPanels.emplace_back(panel);
    StartCoroutine(FadeIn(image, PANEL_FADE_SECONDS));

    GameObject* copy = prefab->Instantiate(parent);
    if (copy == nullptr)
    {
        // No popup to go with the panel: the two stacks stay in step.
        currentPanels.pop_back();
        GameObject::Destroy(panel);
        co_return;
    }
    if (auto* popup = copy->GetComponent<Popup>())
    {
        // Popup::Close reaches ClosePopup through this link; without it the popup would go but its
        // stack entries would stay.
        popup->parentScene = this;
    }
    if (onOpened)
    {
        onOpened(*copy);
    }
    currentPopups.emplace_back(copy);
}

} // namespace Kerrowan::Controller
