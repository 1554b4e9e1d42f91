#include "presentation/Popup.h"

#include "platform/core/GameObject.h"
#include "presentation/BaseScene.h"

namespace Kerrowan::Controller
{

using namespace Platform;

void Popup::Awake()
{
    animator = Owner()->GetComponent<Animator>();
}

void Popup::Start()
{
    onOpen.Invoke();
}

void Popup::Close()
{
    // A second tap during the close animation would take the popup under this one off the stack.
    if (_closing)
    {
        return;
    }
    _closing = true;
    onClose.Invoke();
    if (parentScene)
    {
        parentScene->ClosePopup();
    }
    if (animator && Owner()->ActiveInHierarchy())
    {
        animator->Play(CLOSE_STATE);
        StartCoroutine(DestroyPopup());
        return;
    }
    GameObject::Destroy(Owner());
}

Routine Popup::DestroyPopup()
{
    co_await WaitForSeconds{DESTROY_DELAY};
    GameObject::Destroy(Owner());
}

} // namespace Kerrowan::Controller
