/*
 * Shows and hides window objects by pairing SetActive calls with animator triggers and sounds.
 * Opening acts at once: the table goes, the layer is activated and then triggered. Closing is
 * split in two, since the layer must stay active while its hide animation plays: Disappear fires
 * the trigger, and a coroutine on the host runs the follow-up that swaps layer and table. SetTable
 * and SetAudio supply the optional parts, and without them the same steps run with no table change
 * or no sound.
 */
#include "game/WindowRouter.h"

#include "platform/storage/Debug.h"
#include "platform/ui/Animator.h"
#include "presentation/AudioController.h"

#include <utility>

namespace Kerrowan::Controller
{

namespace
{

const std::string APPEAR_TRIGGER = "Appear";
const std::string DISAPPEAR_TRIGGER = "Disappear";

} // namespace

WindowRouter::WindowRouter(Platform::Component& host) : _host(host)
{
}

void WindowRouter::Appear(Platform::GameObject* window)
{
    Platform::Debug::Log("--> AppearWindow");
    if (window == nullptr)
    {
        Platform::Debug::Log("--> GameManager. window == null");
        return;
    }
    auto* anim = window->GetComponent<Platform::Animator>();
    if (anim == nullptr)
    {
        Platform::Debug::Log("--> GameManager. anim == null");
        return;
    }
    // Played only once the window and its animator are known to exist, so a call that shows
    // nothing makes no sound.
    if (_audio)
    {
        _audio->Play(AudioController::AudioType::WindowOpen);
    }
    anim->SetTrigger(APPEAR_TRIGGER);
}

// The follow-up is tied to the animation: without a window or an animator the call returns early
// and onDisappear is not run.
void WindowRouter::Disappear(Platform::GameObject* window, std::function<void()> onDisappear)
{
    Platform::Debug::Log("--> DisappearWindow");
    if (window == nullptr)
    {
        return;
    }
    auto* anim = window->GetComponent<Platform::Animator>();
    if (anim == nullptr)
    {
        return;
    }
    if (_audio)
    {
        _audio->Play(AudioController::AudioType::WindowClose);
    }
    anim->SetTrigger(DISAPPEAR_TRIGGER);
    After(WINDOW_ANIMATION_TIME, std::move(onDisappear));
}

void WindowRouter::Open(const Platform::Ref<Platform::GameObject>& layer)
{
    Show(_cardLayer, false);
    Show(layer, true);
    Appear(layer.Get());
}

void WindowRouter::CloseToTable(const Platform::Ref<Platform::GameObject>& layer)
{
    // The layer is captured by value because the callback runs 0.42 s later, when the caller's
    // reference may be gone.
    Disappear(layer.Get(),
              [this, layer]
              {
                  Show(layer, false);
                  Show(_cardLayer, true);
              });
}

void WindowRouter::After(float seconds, std::function<void()> action)
{
    _host.StartCoroutine(InvokeAction(std::move(action), seconds));
}

void WindowRouter::Show(const Platform::Ref<Platform::GameObject>& object, bool active)
{
    if (object)
    {
        object->SetActive(active);
    }
}

bool WindowRouter::IsShown(const Platform::Ref<Platform::GameObject>& object)
{
    return object && object->ActiveSelf();
}

// The action is taken by value so that the coroutine's own frame holds it across the wait. A
// reference could dangle by the time the routine resumes.
Platform::Routine WindowRouter::InvokeAction(std::function<void()> action, float time)
{
    co_await Platform::WaitForSeconds{time};
    if (action)
    {
        action();
    }
}

} // namespace Kerrowan::Controller
