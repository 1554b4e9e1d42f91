/*
 * Turns the interactable flag, the press state and the colours into one tint on a target graphic.
 * Each setter and event handler stores its state and then calls RefreshTint, which picks a single
 * colour.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform
{

void Selectable::SetInteractable(bool interactable)
{
    _interactable = interactable;
    RefreshTint();
}

bool Selectable::IsInteractable() const
{
    if (!_interactable)
    {
        return false;
    }
    // Starts at the owner itself, so a CanvasGroup on the same object counts; one blocking group
    // anywhere above is enough.
    for (const GameObject* node = Owner(); node != nullptr; node = node->Parent())
    {
        if (const auto* group = node->GetComponent<CanvasGroup>(); group != nullptr && !group->Interactable())
        {
            return false;
        }
    }
    return true;
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    _target = graphic;
    RefreshTint();
}

void Selectable::SetColors(Color normal, Color pressed, Color disabled)
{
    _normal = normal;
    _pressedColor = pressed;
    _disabled = disabled;
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData&)
{
    _pressed = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    _pressed = false;
    RefreshTint();
}

void Selectable::OnEnable()
{
    // Drops a press left from before, so the graphic does not come back in its pressed colour.
    _pressed = false;
    RefreshTint();
}

void Selectable::RefreshTint()
{
    if (_target == nullptr)
    {
        return;
    }
    // Disabled wins over pressed. Only the own flag counts: a blocking CanvasGroup does not change
    // the tint.
    if (!_interactable)
    {
        _target->SetStateTint(_disabled);
    }
    else if (_pressed)
    {
        _target->SetStateTint(_pressedColor);
    }
    else
    {
        _target->SetStateTint(_normal);
    }
}

} // namespace Platform
