#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Platform
{

class GameObject;
class RectTransform;

// A behaviour attached to a scene object. The frame loop calls the virtual callbacks:
// Awake and OnEnable when the object becomes live (for a built scene: in creation order after the builder ran),
// Start before the first Update, OnSceneUnloading when another scene replaces it, OnDisable/OnDestroy on the way out.
class Component : public Object
{
public:
    ~Component() override;

    GameObject* Owner() const { return _owner; }
    RectTransform& Transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // What drawing a frame does with this component, so the walk over the canvas makes no type tests.
    enum class DrawRole : std::uint8_t
    {
        None,
        Graphic,     // drawn
        CanvasGroup, // fades what is under it
        Mask,        // clips what is under it
    };
    DrawRole Role() const { return _drawRole; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that does not override these lands here once and is not called again for them: the frame loop
    // walks only the components that have something to do each frame.
    virtual void Update() { _plainUpdate = true; }
    virtual void LateUpdate() { _plainLateUpdate = true; }
    virtual void FixedUpdate() { _plainFixedUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    // Just before a scene load or unload destroys this component's scene, while every object of it still lives.
    // Not at quit: quitting delivers focus lost and pause instead.
    virtual void OnSceneUnloading() {}

    // Routines belong to this component: they stop when its object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls by method name, over the table filled by RegisterMethod.
    void Invoke(const std::string& methodName, float seconds);
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke();
    bool IsInvoking(const std::string& methodName) const;
    std::optional<float> InvokeDueIn(const std::string& methodName) const; // game seconds; none when not pending

protected:
    void RegisterMethod(const std::string& methodName, std::function<void()> method);
    void SetDrawRole(DrawRole role) { _drawRole = role; }

private:
    friend class GameObject;
    friend class Engine;
    friend struct EngineAccess;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;
    bool _registered = false;
    bool _plainUpdate = false;
    bool _plainLateUpdate = false;
    bool _plainFixedUpdate = false;
    DrawRole _drawRole = DrawRole::None;
    long _creationIndex = 0;
    std::map<std::string, std::function<void()>> _methods;
};

} // namespace Platform
