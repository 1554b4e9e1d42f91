/*
 * Switches a component on and off, and passes its routines and delayed calls to the engine, which
 * keeps them in its own lists under this component's address. Only the table of named methods
 * lives here; the engine looks a name up in it when the call falls due.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Debug.h"

namespace Platform
{

Component::~Component() = default;

RectTransform& Component::Transform() const
{
    return _owner->Transform();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
    {
        return;
    }
    _enabled = enabled;
    GameObject::DrawingStructureChanged();
    // Only the flag changes here; waking the component later reads it and calls OnEnable then.
    if (_owner == nullptr || !_owner->ActiveInHierarchy() || !_awoken)
    {
        return;
    }
    if (enabled && !_enableCalled)
    {
        Engine::EnableComponent(*this);
    }
    else if (!enabled && _enableCalled)
    {
        // Cleared before the callback, so an OnDisable that switches the component back on gets
        // its OnEnable.
        _enableCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _owner != nullptr && _owner->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    return Engine::StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle)
{
    Engine::StopRoutine(handle);
}

void Component::StopAllCoroutines()
{
    Engine::StopRoutines(*this);
}

void Component::Invoke(const std::string& methodName, float seconds)
{
    if (!_methods.contains(methodName))
    {
        Debug::LogError("INVOKE: no method named '" + methodName + "' on " + (_owner ? _owner->Path() : "?"));
        return;
    }
    // Scheduling a name twice keeps both calls, and CancelInvoke with that name removes both.
    Engine::ScheduleInvoke(*this, methodName, seconds);
}

void Component::CancelInvoke(const std::string& methodName)
{
    Engine::CancelInvoke(*this, methodName);
}

void Component::CancelInvoke()
{
    Engine::CancelInvokes(*this);
}

bool Component::IsInvoking(const std::string& methodName) const
{
    return Engine::IsInvoking(*this, methodName);
}

std::optional<float> Component::InvokeDueIn(const std::string& methodName) const
{
    return Engine::InvokeDueIn(*this, methodName);
}

void Component::RegisterMethod(const std::string& methodName, std::function<void()> method)
{
    // Registering a name again replaces its method, also for calls already pending.
    _methods[methodName] = std::move(method);
}

} // namespace Platform
