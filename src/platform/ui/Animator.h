#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Tween.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{

class GameObject;

// One state of an animator: a tween over `Duration` seconds. `Apply` poses the object for t in 0..1.
struct AnimationState
{
    std::string Name;
    float Duration = 0;
    bool Loop = false;
    std::function<void(GameObject& target, float t)> Apply;
    std::string Next; // entered when a non-looping state ends; empty = stay
};

struct AnimatorTransition
{
    std::string From;    // empty = from any state
    std::string Trigger; // fires on this trigger …
    std::string Bool;    // … or when this bool parameter takes BoolValue
    bool BoolValue = true;
    std::string To;
};

// States and transitions defined in code and shared by every animator that uses them.
class AnimatorController
{
public:
    explicit AnimatorController(std::string defaultState) : _defaultState(std::move(defaultState)) {}
    AnimatorController& AddState(AnimationState state);
    AnimatorController& AddTransition(AnimatorTransition transition);
    const AnimationState* FindState(const std::string& name) const;
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    const std::string& DefaultState() const { return _defaultState; }

    // The controller every window layer shares: "Appear" (fade and pop in) and "Disappear" (fade and shrink out,
    // done in 0.25 s, well within the 0.42 s after which the caller's follow-up hides the layer).
    static std::shared_ptr<AnimatorController> Window();
    // A popup: "Open" (fade and pop in) when it wakes, "Close" (fade and shrink out, done in 0.25 s, within the
    // 0.5 s after which the popup is destroyed) when played.
    static std::shared_ptr<AnimatorController> Popup();
    // A selected tile: a short wiggle on the trigger "Action".
    static std::shared_ptr<AnimatorController> Action();
    // The bottom bar: slides down out of view while the bool "ShowBar" is false.
    static std::shared_ptr<AnimatorController> BottomBar();
    // A button calling attention while the bool "IsAnimate" is true.
    static std::shared_ptr<AnimatorController> Pulse();

private:
    std::string _defaultState;
    std::vector<AnimationState> _states;
    std::vector<AnimatorTransition> _transitions;
};

class Animator : public Component
{
public:
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void Play(const std::string& state);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    const std::string& CurrentState() const { return _state; }
    float NormalizedTime() const; // 0..1 within the current state

    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string& state);
    void ApplyTransitions();
    void Pose();

    std::shared_ptr<AnimatorController> _controller;
    std::map<std::string, bool> _bools;
    std::vector<std::string> _triggers;
    std::string _state;
    float _elapsed = 0;
    float _speed = 1;
};

} // namespace Platform
