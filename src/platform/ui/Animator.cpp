/*
 * Runs a small state machine that poses a GameObject over time. A controller holds the states and
 * transitions and is shared between objects, while each Animator keeps its own state name, elapsed
 * time, queued triggers and bools. Setting a trigger or bool on an enabled Animator looks for a
 * transition at once; taking one enters the new state and poses the owner immediately. Update then
 * advances the time and hands the state's pose function a progress from 0 to 1, moving on to the
 * state's Next when a non-looping one ends.
 */
#include "platform/ui/Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform
{

AnimatorController& AnimatorController::AddState(AnimationState state)
{
    _states.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition)
{
    _transitions.push_back(std::move(transition));
    return *this;
}

// The first state added under a name wins. An unknown name gives null, which the Animator treats
// as a state with no pose and no progress.
const AnimationState* AnimatorController::FindState(const std::string& name) const
{
    for (const auto& state : _states)
    {
        if (state.Name == name)
        {
            return &state;
        }
    }
    return nullptr;
}

namespace
{
// A window layer fades as a whole; its "Panel" child (when there is one) also scales.
void PoseWindow(GameObject& layer, float alpha, float scale)
{
    // A layer without a CanvasGroup still gets the scale, only not the fade.
    if (auto* group = layer.GetComponent<CanvasGroup>())
    {
        group->SetAlpha(alpha);
    }
    GameObject* panel = layer.FindChild("Panel");
    GameObject& target = panel != nullptr ? *panel : layer;
    target.Transform().SetLocalScale({scale, scale, 1});
}
} // namespace

// Built on the first call and then shared by every caller, so a state or transition added to the
// result reaches all its users. The timed states end on the pose of the state they lead to:
// Disappear finishes at alpha 0 and scale 0.9, exactly Hidden, so the switch does not jump.
std::shared_ptr<AnimatorController> AnimatorController::Window()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("Shown");
        c->AddState({"Shown", 0, false, [](GameObject& g, float) { PoseWindow(g, 1, 1); }, ""});
        c->AddState({"Hidden", 0, false, [](GameObject& g, float) { PoseWindow(g, 0, 0.9f); }, ""});
        c->AddState({"Appear", 0.3f, false,
                     [](GameObject& g, float t)
                     { PoseWindow(g, Evaluate(Ease::OutQuad, t), Lerp(0.86f, 1.0f, Evaluate(Ease::OutBack, t))); },
                     "Shown"});
        c->AddState({"Disappear", 0.25f, false,
                     [](GameObject& g, float t)
                     { PoseWindow(g, 1 - Evaluate(Ease::InQuad, t), Lerp(1.0f, 0.9f, Evaluate(Ease::InQuad, t))); },
                     "Hidden"});
        // An empty From matches any state, so either trigger also interrupts the other animation
        // halfway.
        c->AddTransition({"", "Appear", "", true, "Appear"});
        c->AddTransition({"", "Disappear", "", true, "Disappear"});
        return c;
    }();
    return controller;
}

// Starts in Open, so the opening animation plays whenever the Animator is enabled. There are no
// transitions here: Close is reached through Play, and it then runs on into Closed.
std::shared_ptr<AnimatorController> AnimatorController::Popup()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("Open");
        c->AddState({"Open", 0.3f, false,
                     [](GameObject& g, float t)
                     { PoseWindow(g, Evaluate(Ease::OutQuad, t), Lerp(0.86f, 1.0f, Evaluate(Ease::OutBack, t))); },
                     "Shown"});
        c->AddState({"Shown", 0, false, [](GameObject& g, float) { PoseWindow(g, 1, 1); }, ""});
        c->AddState({"Close", 0.25f, false,
                     [](GameObject& g, float t)
                     { PoseWindow(g, 1 - Evaluate(Ease::InQuad, t), Lerp(1.0f, 0.9f, Evaluate(Ease::InQuad, t))); },
                     "Closed"});
        c->AddState({"Closed", 0, false, [](GameObject& g, float) { PoseWindow(g, 0, 0.9f); }, ""});
        return c;
    }();
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Action()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("Idle");
        c->AddState({"Idle", 0, false,
                     [](GameObject& g, float)
                     {
                         g.Transform().SetLocalRotation(0);
                         g.Transform().SetLocalScale({1, 1, 1});
                     },
                     ""});
        c->AddState({"Action", 0.5f, false,
                     [](GameObject& g, float t)
                     {
                         const float decay = 1 - t;
                         // Two full swings that shrink to nothing: at t = 0.125 the sine is 1 and
                         // decay 0.875, giving 7; at t = 1 the rotation is 0. The scale below
                         // peaks at 1.12 halfway and returns to 1, so Idle takes over without a
                         // jump.
                         g.Transform().SetLocalRotation(8 * decay * std::sin(t * 4 * std::numbers::pi_v<float>));
                         const float s = 1 + 0.12f * std::sin(t * std::numbers::pi_v<float>);
                         g.Transform().SetLocalScale({s, s, 1});
                     },
                     "Idle"});
        c->AddTransition({"", "Action", "", true, "Action"});
        return c;
    }();
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::BottomBar()
{
    // Sliding the pivot from the bottom edge to the top edge moves a bottom-anchored bar out by its own height.
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("Shown");
        auto pose = [](GameObject& g, float hidden)
        {
            // Only y is changed; the pivot's x stays as the layout set it.
            Vector2 pivot = g.Transform().Pivot();
            pivot.y = hidden;
            g.Transform().SetPivot(pivot);
        };
        c->AddState({"Shown", 0, false, [pose](GameObject& g, float) { pose(g, 0); }, ""});
        c->AddState({"Hidden", 0, false, [pose](GameObject& g, float) { pose(g, 1); }, ""});
        c->AddState(
            {"Hide", 0.3f, false, [pose](GameObject& g, float t) { pose(g, Evaluate(Ease::InOutQuad, t)); }, "Hidden"});
        c->AddState({"Show", 0.3f, false, [pose](GameObject& g, float t) { pose(g, 1 - Evaluate(Ease::InOutQuad, t)); },
                     "Shown"});
        // A bool that was never set reads as false, so a bar whose ShowBar is unset starts to hide
        // as soon as it is enabled. Listing Show and Hide as sources too lets a change of mind
        // turn the bar round before the slide ends.
        c->AddTransition({"Shown", "", "ShowBar", false, "Hide"});
        c->AddTransition({"Show", "", "ShowBar", false, "Hide"});
        c->AddTransition({"Hidden", "", "ShowBar", true, "Show"});
        c->AddTransition({"Hide", "", "ShowBar", true, "Show"});
        return c;
    }();
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Pulse()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("Idle");
        c->AddState({"Idle", 0, false, [](GameObject& g, float) { g.Transform().SetLocalScale({1, 1, 1}); }, ""});
        c->AddState({"Pulse", 1.0f, true,
                     [](GameObject& g, float t)
                     {
                         // One whole sine wave per loop: 1.08 at t = 0.25, 0.92 at t = 0.75, and 1
                         // at both ends, so the wrap is seamless.
                         const float s = 1 + 0.08f * std::sin(t * 2 * std::numbers::pi_v<float>);
                         g.Transform().SetLocalScale({s, s, 1});
                     },
                     ""});
        c->AddTransition({"Idle", "", "IsAnimate", true, "Pulse"});
        c->AddTransition({"Pulse", "", "IsAnimate", false, "Idle"});
        return c;
    }();
    return controller;
}

// Without an owner the controller is only stored, and OnEnable enters the default state later.
// Queued triggers and bools are kept across the change.
void Animator::SetController(std::shared_ptr<AnimatorController> controller)
{
    _controller = std::move(controller);
    _state.clear();
    if (_controller && Owner() != nullptr)
    {
        Enter(_controller->DefaultState());
    }
}

// A trigger that no transition accepts yet stays queued until a later state does. One set while
// disabled is lost, because OnEnable empties the queue. Setting it twice queues it twice, and each
// transition uses up one.
void Animator::SetTrigger(const std::string& name)
{
    _triggers.push_back(name);
    // Applied at once, so a layer shown and triggered in one callback is drawn in the right pose that frame.
    if (Enabled())
    {
        ApplyTransitions();
    }
}

void Animator::ResetTrigger(const std::string& name)
{
    std::erase(_triggers, name);
}

// Unlike triggers, bools survive disabling, and OnEnable acts on the values kept.
void Animator::SetBool(const std::string& name, bool value)
{
    _bools[name] = value;
    if (Enabled())
    {
        ApplyTransitions();
    }
}

bool Animator::GetBool(const std::string& name) const
{
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

// Old triggers are dropped so that none of them pulls the Animator out of the requested state at
// the next Update. Bool transitions can still do so.
void Animator::Play(const std::string& state)
{
    _triggers.clear();
    Enter(state);
}

// Also 1 when there is no controller, the state is unknown or it has no duration, so code waiting
// for the end does not wait forever.
float Animator::NormalizedTime() const
{
    const AnimationState* state = _controller ? _controller->FindState(_state) : nullptr;
    if (state == nullptr || state->Duration <= 0)
    {
        return 1;
    }
    return std::min(_elapsed / state->Duration, 1.0f);
}

void Animator::OnEnable()
{
    if (_controller)
    {
        _triggers.clear();
        Enter(_controller->DefaultState());
        // Comes after the default state is entered, because transitions are matched against the
        // current state. A bool set while disabled thus takes effect at once.
        ApplyTransitions();
    }
}

void Animator::Update()
{
    if (!_controller)
    {
        return;
    }
    // Must come before the lookup below, since it may change _state and reset _elapsed.
    ApplyTransitions();
    const AnimationState* state = _controller->FindState(_state);
    if (state == nullptr || state->Duration <= 0)
    {
        return;
    }
    _elapsed += Time::DeltaTime() * _speed;
    if (_elapsed >= state->Duration && !state->Loop)
    {
        // The exact end pose is applied before moving on, even if the frame overshot. The
        // overshoot is dropped: a 0.3 state reaching 0.32 starts Next at 0. With no Next, the
        // state stays at its end pose.
        _elapsed = state->Duration;
        Pose();
        if (!state->Next.empty())
        {
            Enter(state->Next);
        }
        return;
    }
    if (state->Loop)
    {
        // The remainder is carried over to keep the rhythm: 1.02 in a loop of length 1 continues
        // at 0.02.
        _elapsed = std::fmod(_elapsed, state->Duration);
    }
    Pose();
    Engine::MarkAnimating();
}

// Entering the current state again restarts it. Posing here matters most for states of zero
// duration, which Update never poses.
void Animator::Enter(const std::string& state)
{
    _state = state;
    _elapsed = 0;
    Pose();
    const AnimationState* entered = _controller ? _controller->FindState(state) : nullptr;
    if (entered != nullptr && entered->Duration > 0)
    {
        Engine::MarkAnimating();
    }
}

// Takes at most one transition per call, the first that matches in the order they were added. A
// transition that names a trigger ignores its bool.
void Animator::ApplyTransitions()
{
    if (!_controller)
    {
        return;
    }
    for (const auto& transition : _controller->Transitions())
    {
        if (!transition.From.empty() && transition.From != _state)
        {
            continue;
        }
        if (!transition.Trigger.empty())
        {
            auto it = std::find(_triggers.begin(), _triggers.end(), transition.Trigger);
            if (it != _triggers.end())
            {
                // Only one queued copy is used up. The target may be the current state, so
                // triggering Action during Action starts it over.
                _triggers.erase(it);
                Enter(transition.To);
                return;
            }
        }
        else if (!transition.Bool.empty() && GetBool(transition.Bool) == transition.BoolValue &&
                 _state != transition.To)
        {
            // A bool keeps its value, so without the check that the target is a different state, a
            // transition from any state would restart its target at every Update.
            Enter(transition.To);
            return;
        }
    }
}

void Animator::Pose()
{
    const AnimationState* state = _controller ? _controller->FindState(_state) : nullptr;
    if (state == nullptr || !state->Apply || Owner() == nullptr)
    {
        return;
    }
    // A state without duration is posed at its end, t = 1, which also avoids dividing by zero.
    const float t = state->Duration > 0 ? std::clamp(_elapsed / state->Duration, 0.0f, 1.0f) : 1.0f;
    state->Apply(*Owner(), t);
}

} // namespace Platform
