/*
 * Runs a scene change as a coroutine on an object of its own. LoadLevel creates the object, Awake
 * builds the canvas that is kept across the load, and Fade raises the overlay's alpha, loads the
 * scene, lowers the alpha and destroys the canvas.
 */
#include "presentation/Transition.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayCanvas.h"

#include <algorithm>

namespace Kerrowan::Controller
{

using namespace Platform;

Ref<GameObject> Transition::canvasObject;

void Transition::LoadLevel(const std::string& level, float duration, Color fadeColor)
{
    Debug::Log("--> LoadLevel " + level);
    GameObject* object = GameObject::Create(OBJECT_NAME);
    auto* transition = object->AddComponent<Transition>();
    // Awake fills _canvas, so it is read only after the component has been added.
    GameObject* canvas = transition->_canvas.Get();
    transition->StartCoroutine(transition->Fade(level, duration, fadeColor));
    if (canvas != nullptr)
    {
        // Hangs the object that runs the fade on the kept canvas, so that it lasts through the
        // scene load.
        object->SetParent(canvas, false);
        object->SetAsLastSibling();
    }
}

void Transition::Awake()
{
    GameObject* canvas = GameObject::Create(CANVAS_NAME);
    canvas->Transform().Stretch();
    canvas->AddComponent<OverlayCanvas>()->SetSortingOrder(SORTING_ORDER);
    GameObject::DontDestroyOnLoad(canvas);
    _canvas = canvas;
    canvasObject = canvas;
}

// The fade peaks at the colour's own alpha: a colour with alpha 0.8 is drawn at 0.4 when halfway.
void Transition::SetOverlayAlpha(Color fadeColor, float alpha)
{
    if (!m_overlay)
    {
        return;
    }
    if (auto* image = m_overlay->GetComponent<Image>())
    {
        image->SetColor(fadeColor.WithAlpha(fadeColor.a * alpha));
    }
}

// The level is taken by value because the coroutine can outlive the string that LoadLevel was
// given by reference.
Routine Transition::Fade(std::string level, float duration, Color fadeColor)
{
    if (GameObject* canvas = _canvas.Get())
    {
        GameObject* overlay = GameObject::Create("Overlay", canvas);
        overlay->SetAsFirstSibling();
        overlay->Transform().Stretch();
        overlay->Transform().SetLocalScale({1, 1, 1});
        // Takes every touch while it is up: nothing under a fade can be pressed.
        overlay->AddComponent<Image>()->SetColor(fadeColor.WithAlpha(0));
        m_overlay = overlay;
    }
    const float half = std::max(0.0f, duration) * 0.5f;

    float t = 0;
    // A duration of 0 or less makes half 0 and skips the loop, so t / half never divides by zero.
    while (t < half)
    {
        t += Time::DeltaTime();
        SetOverlayAlpha(fadeColor, std::min(t / half, 1.0f));
        co_await WaitForEndOfFrame{};
    }
    SetOverlayAlpha(fadeColor, 1);
    co_await WaitForEndOfFrame{};

    SceneManager::LoadScene(level);

    t = 0;
    while (t < half)
    {
        t += Time::DeltaTime();
        SetOverlayAlpha(fadeColor, 1 - std::min(t / half, 1.0f));
        co_await WaitForEndOfFrame{};
    }
    SetOverlayAlpha(fadeColor, 0);
    co_await WaitForEndOfFrame{};

    GameObject::Destroy(_canvas.Get());
}

} // namespace Kerrowan::Controller
