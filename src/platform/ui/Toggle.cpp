/*
 * Keeps an on/off value, mirrors it in a check graphic and tells listeners and the group about it.
 * Clicks pass through Press, which decides whether the user may change the value; the public
 * setters skip those checks and go straight to Set.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace Platform
{

Toggle::~Toggle()
{
    // The group keeps raw pointers, so a dying toggle has to leave its list.
    if (ToggleGroup* group = _group.Get())
    {
        group->UnregisterToggle(this);
    }
}

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::Set(bool on, bool notify)
{
    if (_isOn == on)
    {
        return;
    }
    // The group switches the others off first, so they report before this one.
    if (on && _group)
    {
        _group->NotifyToggleOn(this, notify);
    }
    // Value and graphic change before the event, so a listener that reads IsOn sees the new value.
    _isOn = on;
    RefreshGraphic();
    if (notify)
    {
        _onValueChanged.Invoke(on);
    }
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* previous = _group.Get())
    {
        previous->UnregisterToggle(this);
    }
    _group = group;
    if (_group)
    {
        _group->RegisterToggle(this);
        // A toggle that joins while on wins over the one already on, without any callbacks.
        if (_isOn)
        {
            _group->NotifyToggleOn(this, false);
        }
    }
}

void Toggle::SetGraphic(Graphic* graphic)
{
    _checkGraphic = graphic;
    RefreshGraphic();
}

void Toggle::OnPointerClick(PointerEventData&)
{
    Press();
}

void Toggle::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
    {
        return;
    }
    // The toggle that is on can not be clicked off here; SetIsOn(false) still can do it.
    if (_isOn && _group && !_group->AllowSwitchOff())
    {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::RefreshGraphic()
{
    if (_checkGraphic != nullptr)
    {
        _checkGraphic->SetEnabled(_isOn);
    }
}

} // namespace Platform
