#include "platform/core/Engine.h"

#include "platform/core/BackgroundWork.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManagerState.h"
#include "platform/core/Time.h"
#include "platform/render/Resources.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

#include <algorithm>
#include <limits>

namespace Platform
{

// Private access to Component and GameObject internals goes through these helpers (Engine is their friend).
struct EngineAccess
{
    static bool& Awoken(Component& c) { return c._awoken; }
    static bool& Started(Component& c) { return c._started; }
    static bool& EnableCalled(Component& c) { return c._enableCalled; }
    static long& CreationIndex(Component& c) { return c._creationIndex; }
    static long CreationOrder(const Component& c) { return c._creationIndex; }
    static bool& Registered(Component& c) { return c._registered; }
    // Whether a component still takes part in a pass: a base Update says once that it has none, and a start happens
    // once.
    static bool MayUpdate(const Component& c) { return !c._plainUpdate; }
    static bool MayLateUpdate(const Component& c) { return !c._plainLateUpdate; }
    static bool MayFixedUpdate(const Component& c) { return !c._plainFixedUpdate; }
    static bool MayStart(const Component& c) { return !c._started; }
    static std::map<std::string, std::function<void()>>& Methods(Component& c) { return c._methods; }
};
namespace
{

constexpr float FIXED_STEPS_AT_LEAST_EVERY_SECONDS = 1.0f;

struct RoutineEntry
{
    unsigned long Id = 0;
    Component* Owner = nullptr;
    std::weak_ptr<void> OwnerLife;
    Routine Body;
    long WaitFrame = 0; // frame in which the current wait began
    bool Stopped = false;
    bool Running = false;
};

struct InvokeEntry
{
    Component* Owner = nullptr;
    std::weak_ptr<void> OwnerLife;
    std::string Name;
    float Due = 0;
    long SetFrame = 0;
};

struct EngineState
{
    std::vector<std::unique_ptr<Scene>> Scenes;
    std::unique_ptr<Scene> Keep = std::make_unique<Scene>("DontDestroyOnLoad");
    Scene* Active = nullptr;
    Scene* Building = nullptr;
    int Instantiating = 0;
    std::vector<std::pair<Component*, std::weak_ptr<void>>> WaitingToWake;
    std::vector<Component*> Components;
    // The components each frame pass may still call, in creation order: a pass walks only these. A component is due
    // to start from its OnEnable until it starts; it joins the update passes when it starts, and leaves each once it
    // shows it has nothing there. Most components have no Update of their own, or sit in a window that was never
    // opened, so the frame's passes do not touch them at all.
    std::vector<Component*> Starting;
    std::vector<Component*> Updating;
    std::vector<Component*> LateUpdating;
    std::vector<Component*> FixedUpdating;
    long NextCreationIndex = 0;
    std::vector<std::unique_ptr<RoutineEntry>> Routines;
    unsigned long NextRoutineId = 0;
    std::vector<InvokeEntry> Invokes;
    std::vector<GameObject*> ToDestroy;
    bool InFrame = false;
    bool Paused = false;
    bool Focus = true;
    bool Animating = false;
    bool AnimatingNextFrame = false;
    bool Drifting = false;
    bool DriftingNextFrame = false;
    float FixedAccumulator = 0;
};

EngineState& State()
{
    static EngineState state;
    return state;
}

bool Alive(const std::weak_ptr<void>& life)
{
    return !life.expired();
}

void WakeComponent(Component& component);

// A walk over every component goes over a copy of the list taken when it began; the copies are kept for the next walk
// (one per depth, as a callback may start a walk of its own), so a walk allocates none.
std::vector<std::vector<Component*>>& Snapshots()
{
    static std::vector<std::vector<Component*>> snapshots;
    return snapshots;
}
int& SnapshotDepth()
{
    static int depth = 0;
    return depth;
}

// Calls `action` on each live component.
template <class F> void ForEachLiveComponent(F&& action)
{
    // Callbacks may add components; those are not called.
    auto& snapshots = Snapshots();
    const auto depth = static_cast<std::size_t>(SnapshotDepth()++);
    if (snapshots.size() <= depth)
    {
        snapshots.resize(depth + 1);
    }
    snapshots[depth] = State().Components;
    const std::size_t count = snapshots[depth].size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A deeper walk may have grown the list of copies: look the copy up again.
        Component* component = Snapshots()[depth][i];
        // Components are freed only at the end of the frame, so the pointer is valid; its flag says whether it left.
        if (EngineAccess::Registered(*component) && component->IsActiveAndEnabled())
        {
            action(*component);
        }
    }
    --SnapshotDepth();
}

bool CreatedBefore(const Component* a, const Component* b)
{
    return EngineAccess::CreationOrder(*a) < EngineAccess::CreationOrder(*b);
}

// Puts the component into a pass's list, which stays in creation order, unless it is there already.
void Join(std::vector<Component*>& members, Component& component)
{
    const auto at = std::lower_bound(members.begin(), members.end(), &component, CreatedBefore);
    if (at == members.end() || *at != &component)
    {
        members.insert(at, &component);
    }
}

// The update passes a started component takes part in: all of them until it shows it has nothing in one.
void JoinUpdatePasses(Component& component)
{
    EngineState& s = State();
    if (EngineAccess::MayUpdate(component))
    {
        Join(s.Updating, component);
    }
    if (EngineAccess::MayLateUpdate(component))
    {
        Join(s.LateUpdating, component);
    }
    if (EngineAccess::MayFixedUpdate(component))
    {
        Join(s.FixedUpdating, component);
    }
}

// OnEnable, once the component is live. Only live components are in the frame's passes: from here it is due to
// start, or back in the update passes it takes part in.
void CallOnEnable(Component& component)
{
    EngineAccess::EnableCalled(component) = true;
    if (EngineAccess::Started(component))
    {
        JoinUpdatePasses(component);
    }
    else
    {
        Join(State().Starting, component);
    }
    component.OnEnable();
}

// One of the frame's passes: `action` on each live component of `members` that takes part (`takesPart`), in
// creation order. One that a callback switches on (a window it opens) is called in the same pass when it comes later
// in that order, as long as it was made before the pass began. Afterwards, those that showed they have nothing here
// and those switched off leave the list, until their next OnEnable. A component that unregisters leaves every list
// at once, so each one reached here is still there.
template <class T, class F> void FramePass(std::vector<Component*>& members, T&& takesPart, F&& action)
{
    const long madeBefore = State().NextCreationIndex;
    long reached = -1;
    for (;;)
    {
        const auto next =
            std::upper_bound(members.begin(), members.end(), reached,
                             [](long order, const Component* c) { return order < EngineAccess::CreationOrder(*c); });
        if (next == members.end() || EngineAccess::CreationOrder(**next) >= madeBefore)
        {
            break;
        }
        Component& component = **next;
        reached = EngineAccess::CreationOrder(component);
        if (EngineAccess::EnableCalled(component) && takesPart(component) && component.IsActiveAndEnabled())
        {
            action(component);
        }
    }
    std::erase_if(members, [&takesPart](Component* c) { return !EngineAccess::EnableCalled(*c) || !takesPart(*c); });
}

void DestroyNow(GameObject* object);

} // namespace

namespace
{
void WakeComponent(Component& component)
{
    if (!EngineAccess::Awoken(component))
    {
        EngineAccess::Awoken(component) = true;
        component.Awake();
    }
    if (component.Enabled() && !EngineAccess::EnableCalled(component) && component.Owner()->ActiveInHierarchy())
    {
        CallOnEnable(component);
    }
}
} // namespace

void Engine::SetScreenSize(int widthPixels, int heightPixels)
{
    Canvas::SetScreenSize(widthPixels, heightPixels);
}

bool Engine::InFrame()
{
    return State().InFrame;
}

void Engine::MarkAnimating()
{
    State().AnimatingNextFrame = true;
}

void Engine::MarkDrifting()
{
    State().DriftingNextFrame = true;
}

namespace
{
// Whether something asks for the next frame at the display's rate.
bool AnimatingAtFullRate()
{
    EngineState& s = State();
    if (s.Animating || s.AnimatingNextFrame || !s.ToDestroy.empty() || MainThreadQueue::HasPending())
    {
        return true;
    }
    for (const auto& entry : s.Routines)
    {
        const auto kind = entry->Body.Handle() ? entry->Body.Handle().promise().Kind : Routine::WaitKind::None;
        if (kind == Routine::WaitKind::NextFrame || kind == Routine::WaitKind::EndOfFrame ||
            kind == Routine::WaitKind::While)
        {
            return true;
        }
    }
    return false;
}

bool Drifting()
{
    const EngineState& s = State();
    return s.Drifting || s.DriftingNextFrame;
}
} // namespace

bool Engine::IsAnimating()
{
    return Drifting() || AnimatingAtFullRate();
}

bool Engine::OnlyDrifting()
{
    return Drifting() && !AnimatingAtFullRate();
}

float Engine::SecondsUntilNextWake()
{
    EngineState& s = State();
    float next = std::numeric_limits<float>::max();
    for (const auto& entry : s.Routines)
    {
        if (!entry->Body.Handle())
        {
            continue;
        }
        const auto& promise = entry->Body.Handle().promise();
        if (promise.Kind == Routine::WaitKind::GameTime)
        {
            next = std::min(next, promise.Until - Time::GameTime());
        }
        else if (promise.Kind == Routine::WaitKind::RealTime)
        {
            next = std::min(next, promise.Until - Time::UnscaledTime());
        }
        else if (promise.Kind != Routine::WaitKind::None)
        {
            next = 0;
        }
    }
    for (const auto& invoke : s.Invokes)
    {
        next = std::min(next, invoke.Due - Time::GameTime());
    }
    // Fixed-rate steps run in frames, and the loop sleeps while nothing changes: while a component takes part in
    // them (a counter of the seconds spent in a scene), a frame comes at least once a second. Any other frame, a
    // clock's tick, runs them too, so this adds no wake to a second that has one.
    if (!s.Paused && !s.FixedUpdating.empty())
    {
        next = std::min(next, FIXED_STEPS_AT_LEAST_EVERY_SECONDS);
    }
    if (next == std::numeric_limits<float>::max())
    {
        return -1;
    }
    return std::max(next, 0.0f);
}

void Engine::RegisterComponent(Component* component)
{
    EngineState& s = State();
    EngineAccess::CreationIndex(*component) = s.NextCreationIndex++;
    EngineAccess::Registered(*component) = true;
    s.Components.push_back(component);
    if (s.Building != nullptr && component->Owner()->GetScene() == s.Building)
    {
        return; // woken with the whole scene once the builder is done
    }
    if (s.Instantiating > 0)
    {
        s.WaitingToWake.emplace_back(component, component->LifeToken());
        return;
    }
    if (component->Owner()->ActiveInHierarchy())
    {
        WakeComponent(*component);
    }
}

void Engine::UnregisterComponent(Component* component)
{
    EngineState& s = State();
    EngineAccess::Registered(*component) = false;
    for (auto* list : {&s.Components, &s.Starting, &s.Updating, &s.LateUpdating, &s.FixedUpdating})
    {
        std::erase(*list, component);
    }
    StopRoutines(*component);
    CancelInvokes(*component);
}

void Engine::RequestDestroy(GameObject* object)
{
    EngineState& s = State();
    object->_destroyRequested = true;
    GameObject::DrawingStructureChanged(); // drawn no more from now on
    if (!s.InFrame)
    {
        DestroyNow(object);
        return;
    }
    s.ToDestroy.push_back(object);
}

Scene* Engine::ActiveScene()
{
    EngineState& s = State();
    return s.Building != nullptr ? s.Building : s.Active;
}

Scene* Engine::CreateScene(const std::string& name)
{
    EngineState& s = State();
    s.Scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = s.Scenes.back().get();
    if (s.Active == nullptr)
    {
        s.Active = scene;
    }
    return scene;
}

std::vector<Scene*> Engine::Scenes()
{
    EngineState& s = State();
    std::vector<Scene*> scenes;
    for (auto& scene : s.Scenes)
    {
        scenes.push_back(scene.get());
    }
    scenes.push_back(s.Keep.get());
    return scenes;
}

Scene& Engine::DontDestroyScene()
{
    return *State().Keep;
}

namespace
{
void CollectDepthFirst(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (const auto& child : object.Children())
    {
        CollectDepthFirst(*child, out);
    }
}

void RetireComponents(GameObject& root)
{
    std::vector<GameObject*> nodes;
    CollectDepthFirst(root, nodes);
    for (GameObject* node : nodes)
    {
        for (const auto& component : node->Components())
        {
            if (EngineAccess::EnableCalled(*component))
            {
                EngineAccess::EnableCalled(*component) = false;
                component->OnDisable();
            }
        }
    }
    for (GameObject* node : nodes)
    {
        for (const auto& component : node->Components())
        {
            if (EngineAccess::Awoken(*component))
            {
                component->OnDestroy();
            }
            Engine::UnregisterComponent(component.get());
        }
    }
}

void DestroyNow(GameObject* object)
{
    RetireComponents(*object);
    if (GameObject* parent = object->Parent())
    {
        auto& siblings = const_cast<std::vector<std::unique_ptr<GameObject>>&>(parent->Children());
        std::erase_if(siblings, [object](const auto& c) { return c.get() == object; });
        return;
    }
    Scene* scene = object->GetScene();
    auto& roots = const_cast<std::vector<std::unique_ptr<GameObject>>&>(scene->Roots());
    std::erase_if(roots, [object](const auto& c) { return c.get() == object; });
}
} // namespace

void Engine::DestroyScene(Scene* scene)
{
    EngineState& s = State();
    if (scene == nullptr || scene == s.Keep.get())
    {
        return;
    }
    while (!scene->Roots().empty())
    {
        DestroyNow(scene->Roots().back().get());
    }
    std::erase_if(s.Scenes, [scene](const auto& sc) { return sc.get() == scene; });
    if (s.Active == scene)
    {
        s.Active = s.Scenes.empty() ? nullptr : s.Scenes.front().get();
    }
}

void Engine::WakeBuiltScene(Scene& scene)
{
    std::vector<Component*> members;
    for (Component* component : State().Components)
    {
        if (component->Owner()->GetScene() == &scene)
        {
            members.push_back(component);
        }
    }
    std::sort(members.begin(), members.end(), CreatedBefore);
    // Awake of every live component first, then OnEnable, each in creation order.
    for (Component* component : members)
    {
        if (component->Owner()->ActiveInHierarchy() && !EngineAccess::Awoken(*component))
        {
            EngineAccess::Awoken(*component) = true;
            component->Awake();
        }
    }
    for (Component* component : members)
    {
        if (EngineAccess::Awoken(*component) && component->Enabled() && !EngineAccess::EnableCalled(*component) &&
            component->Owner()->ActiveInHierarchy())
        {
            CallOnEnable(*component);
        }
    }
}

void Engine::BeginInstantiate()
{
    ++State().Instantiating;
}

void Engine::EndInstantiate()
{
    EngineState& s = State();
    if (s.Instantiating == 0 || --s.Instantiating > 0)
    {
        return;
    }
    std::vector<std::pair<Component*, std::weak_ptr<void>>> waiting;
    waiting.swap(s.WaitingToWake);
    auto live = [](const std::pair<Component*, std::weak_ptr<void>>& entry)
    { return Alive(entry.second) && EngineAccess::Registered(*entry.first); };
    for (const auto& entry : waiting)
    {
        Component* component = entry.first;
        if (live(entry) && component->Owner()->ActiveInHierarchy() && !EngineAccess::Awoken(*component))
        {
            EngineAccess::Awoken(*component) = true;
            component->Awake();
        }
    }
    for (const auto& entry : waiting)
    {
        Component* component = entry.first;
        if (live(entry) && EngineAccess::Awoken(*component) && component->Enabled() &&
            !EngineAccess::EnableCalled(*component) && component->Owner()->ActiveInHierarchy())
        {
            CallOnEnable(*component);
        }
    }
}

void Engine::EnableComponent(Component& component)
{
    CallOnEnable(component);
}

void Engine::OnActiveChanged(GameObject& object, bool nowActive)
{
    EngineState& s = State();
    std::vector<GameObject*> nodes;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty())
    {
        GameObject* node = stack.back();
        stack.pop_back();
        if (node != &object && !node->ActiveSelf())
        {
            continue; // stays inactive whatever its parent does
        }
        nodes.push_back(node);
        for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it)
        {
            stack.push_back(it->get());
        }
    }
    for (GameObject* node : nodes)
    {
        const std::vector<Component*> components = [&]
        {
            std::vector<Component*> list;
            for (const auto& c : node->Components())
            {
                list.push_back(c.get());
            }
            return list;
        }();
        for (Component* component : components)
        {
            if (nowActive)
            {
                if (s.Building != nullptr && node->GetScene() == s.Building)
                {
                    continue;
                }
                if (s.Instantiating > 0 && std::any_of(s.WaitingToWake.begin(), s.WaitingToWake.end(),
                                                       [component](const auto& e) { return e.first == component; }))
                {
                    continue; // wakes with the rest of its copy
                }
                WakeComponent(*component);
            }
            else
            {
                if (EngineAccess::EnableCalled(*component))
                {
                    EngineAccess::EnableCalled(*component) = false;
                    component->OnDisable();
                }
                StopRoutines(*component);
            }
        }
    }
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine)
{
    EngineState& s = State();
    if (!routine.IsValid())
    {
        return {};
    }
    if (owner.Owner() == nullptr || !owner.Owner()->ActiveInHierarchy())
    {
        Debug::LogWarning("ROUTINE: not started because " + (owner.Owner() ? owner.Owner()->Path() : std::string("?")) +
                          " is inactive");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->Id = ++s.NextRoutineId;
    entry->Owner = &owner;
    entry->OwnerLife = owner.LifeToken();
    entry->Body = std::move(routine);
    entry->WaitFrame = Time::FrameCount();
    RoutineEntry* raw = entry.get();
    const unsigned long id = raw->Id;
    s.Routines.push_back(std::move(entry));
    // Runs at once up to its first wait, as a started routine does.
    raw->Running = true;
    raw->Body.Handle().resume();
    raw->Running = false;
    raw->WaitFrame = Time::FrameCount();
    auto it = std::find_if(s.Routines.begin(), s.Routines.end(), [id](const auto& e) { return e->Id == id; });
    if (it != s.Routines.end() && ((*it)->Stopped || (*it)->Body.IsDone()))
    {
        s.Routines.erase(it);
        return {id};
    }
    return {id};
}

void Engine::StopRoutine(RoutineHandle handle)
{
    EngineState& s = State();
    for (auto it = s.Routines.begin(); it != s.Routines.end(); ++it)
    {
        if ((*it)->Id == handle.Id)
        {
            if ((*it)->Running)
            {
                (*it)->Stopped = true; // destroyed once it suspends
            }
            else
            {
                s.Routines.erase(it);
            }
            return;
        }
    }
}

void Engine::StopRoutines(const Component& owner)
{
    EngineState& s = State();
    for (auto it = s.Routines.begin(); it != s.Routines.end();)
    {
        if ((*it)->Owner == &owner)
        {
            if ((*it)->Running)
            {
                (*it)->Stopped = true;
                ++it;
            }
            else
            {
                it = s.Routines.erase(it);
            }
        }
        else
        {
            ++it;
        }
    }
}

void Engine::ScheduleInvoke(Component& owner, const std::string& name, float seconds)
{
    State().Invokes.push_back({&owner, owner.LifeToken(), name, Time::GameTime() + seconds, Time::FrameCount()});
}

void Engine::CancelInvoke(const Component& owner, const std::string& name)
{
    std::erase_if(State().Invokes, [&](const InvokeEntry& e) { return e.Owner == &owner && e.Name == name; });
}

void Engine::CancelInvokes(const Component& owner)
{
    std::erase_if(State().Invokes, [&](const InvokeEntry& e) { return e.Owner == &owner; });
}

std::optional<float> Engine::InvokeDueIn(const Component& owner, const std::string& name)
{
    std::optional<float> due;
    for (const InvokeEntry& e : State().Invokes)
    {
        if (e.Owner == &owner && e.Name == name && (!due || e.Due < *due))
        {
            due = e.Due;
        }
    }
    if (!due)
    {
        return std::nullopt;
    }
    return std::max(0.0f, *due - Time::GameTime());
}

bool Engine::IsInvoking(const Component& owner, const std::string& name)
{
    const auto& invokes = State().Invokes;
    return std::any_of(invokes.begin(), invokes.end(),
                       [&](const InvokeEntry& e) { return e.Owner == &owner && e.Name == name; });
}

namespace
{
bool IsDue(const RoutineEntry& entry, bool endOfFrame)
{
    const auto& promise = entry.Body.Handle().promise();
    if (endOfFrame)
    {
        return promise.Kind == Routine::WaitKind::EndOfFrame;
    }
    if (Time::FrameCount() <= entry.WaitFrame)
    {
        return false;
    }
    switch (promise.Kind)
    {
    case Routine::WaitKind::GameTime:
        return Time::GameTime() >= promise.Until - 1e-4f;
    case Routine::WaitKind::RealTime:
        return Time::UnscaledTime() >= promise.Until - 1e-4f;
    case Routine::WaitKind::NextFrame:
    case Routine::WaitKind::None:
        return true;
    case Routine::WaitKind::While:
        return !promise.Predicate || !promise.Predicate();
    case Routine::WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void ResumeRoutines(bool endOfFrame)
{
    EngineState& s = State();
    std::vector<unsigned long> ids;
    for (const auto& entry : s.Routines)
    {
        ids.push_back(entry->Id);
    }
    for (unsigned long id : ids)
    {
        auto it = std::find_if(s.Routines.begin(), s.Routines.end(), [id](const auto& e) { return e->Id == id; });
        if (it == s.Routines.end())
        {
            continue;
        }
        RoutineEntry* entry = it->get();
        if (!Alive(entry->OwnerLife) || entry->Stopped || entry->Body.IsDone())
        {
            s.Routines.erase(it);
            continue;
        }
        if (!IsDue(*entry, endOfFrame))
        {
            continue;
        }
        entry->Running = true;
        entry->Body.Handle().resume();
        entry->Running = false;
        entry->WaitFrame = Time::FrameCount();
        it = std::find_if(s.Routines.begin(), s.Routines.end(), [id](const auto& e) { return e->Id == id; });
        if (it != s.Routines.end() && ((*it)->Stopped || (*it)->Body.IsDone()))
        {
            s.Routines.erase(it);
        }
    }
}

void RunDueInvokes()
{
    EngineState& s = State();
    std::vector<InvokeEntry> due;
    for (auto it = s.Invokes.begin(); it != s.Invokes.end();)
    {
        if (it->SetFrame < Time::FrameCount() && Time::GameTime() >= it->Due - 1e-4f)
        {
            due.push_back(*it);
            it = s.Invokes.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (const InvokeEntry& entry : due)
    {
        if (!Alive(entry.OwnerLife))
        {
            continue;
        }
        auto& methods = EngineAccess::Methods(*entry.Owner);
        auto method = methods.find(entry.Name);
        if (method != methods.end())
        {
            method->second();
        }
    }
}

void DestroyPending()
{
    EngineState& s = State();
    while (!s.ToDestroy.empty())
    {
        std::vector<GameObject*> batch;
        batch.swap(s.ToDestroy);
        for (GameObject* object : batch)
        {
            // A parent destroyed earlier in the batch already took this one with it.
            bool stillThere = false;
            for (Scene* scene : Engine::Scenes())
            {
                std::vector<GameObject*> stack;
                for (const auto& root : scene->Roots())
                {
                    stack.push_back(root.get());
                }
                while (!stack.empty() && !stillThere)
                {
                    GameObject* node = stack.back();
                    stack.pop_back();
                    if (node == object)
                    {
                        stillThere = true;
                        break;
                    }
                    for (const auto& child : node->Children())
                    {
                        stack.push_back(child.get());
                    }
                }
                if (stillThere)
                {
                    break;
                }
            }
            if (stillThere)
            {
                DestroyNow(object);
            }
        }
    }
}
} // namespace

void Engine::Frame(float unscaledDeltaTime, const std::function<void()>& draw)
{
    EngineState& s = State();
    s.InFrame = true;
    s.Animating = s.AnimatingNextFrame;
    s.AnimatingNextFrame = false;
    s.Drifting = s.DriftingNextFrame;
    s.DriftingNextFrame = false;
    Time::Advance(unscaledDeltaTime, !s.Paused);
    MainThreadQueue::Drain();
    Input::BeginFrame();
    EventSystem::ProcessFrame();

    s.FixedAccumulator += Time::DeltaTime();
    int steps = 0;
    while (s.FixedAccumulator >= Time::FixedDeltaTime() && steps < 10)
    {
        s.FixedAccumulator -= Time::FixedDeltaTime();
        ++steps;
        FramePass(s.FixedUpdating, EngineAccess::MayFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    }
    if (steps == 10)
    {
        s.FixedAccumulator = 0;
    }

    FramePass(s.Starting, EngineAccess::MayStart,
              [](Component& c)
              {
                  EngineAccess::Started(c) = true;
                  JoinUpdatePasses(c); // before its Start, which may destroy it and so take it out again
                  c.Start();
              });
    FramePass(s.Updating, EngineAccess::MayUpdate, [](Component& c) { c.Update(); });
    ResumeRoutines(false);
    RunDueInvokes();
    Resources::ProcessPendingLoads();
    FramePass(s.LateUpdating, EngineAccess::MayLateUpdate, [](Component& c) { c.LateUpdate(); });
    if (draw)
    {
        draw();
    }
    ResumeRoutines(true);
    DestroyPending();
    s.InFrame = false;
    SceneManagerState::RunPending();
    Input::EndFrame();
}

void Engine::SetPaused(bool paused)
{
    EngineState& s = State();
    if (s.Paused == paused)
    {
        return;
    }
    s.Paused = paused;
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    if (paused)
    {
        PlayerPrefs::Flush(); // a paused app may be ended without another word
    }
}

bool Engine::IsPaused()
{
    return State().Paused;
}

void Engine::SetFocus(bool hasFocus)
{
    EngineState& s = State();
    if (s.Focus == hasFocus)
    {
        return;
    }
    s.Focus = hasFocus;
    ForEachLiveComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
    if (!hasFocus)
    {
        PlayerPrefs::Flush();
    }
}

bool Engine::HasFocus()
{
    return State().Focus;
}

void Engine::NotifySceneUnloading(Scene& scene)
{
    ForEachLiveComponent(
        [&scene](Component& c)
        {
            if (c.Owner() != nullptr && c.Owner()->GetScene() == &scene)
            {
                c.OnSceneUnloading();
            }
        });
}

void Engine::Shutdown()
{
    SetFocus(false);
    SetPaused(true);
    Reset();
}

void Engine::Reset()
{
    EngineState& s = State();
    s.InFrame = false;
    while (!s.Scenes.empty())
    {
        DestroyScene(s.Scenes.back().get());
    }
    while (!s.Keep->Roots().empty())
    {
        DestroyNow(s.Keep->Roots().back().get());
    }
    s.Routines.clear();
    s.Invokes.clear();
    s.ToDestroy.clear();
    for (auto* list : {&s.Components, &s.Starting, &s.Updating, &s.LateUpdating, &s.FixedUpdating})
    {
        list->clear();
    }
    s.Active = nullptr;
    s.Building = nullptr;
    s.Instantiating = 0;
    s.WaitingToWake.clear();
    s.Paused = false;
    s.Focus = true;
    s.Animating = false;
    s.AnimatingNextFrame = false;
    s.Drifting = false;
    s.DriftingNextFrame = false;
    s.FixedAccumulator = 0;
    SceneManagerState::ClearPending();
    // Work in the background belonged to the objects just destroyed: nothing of it may come back.
    BackgroundWork::CancelAll();
    MainThreadQueue::Clear();
    EventSystem::Reset();
    Input::Reset();
    Time::Reset();
}

// Used by SceneManager.
void SceneManagerState::SetBuilding(Scene* scene)
{
    State().Building = scene;
}
void SceneManagerState::SetActive(Scene* scene)
{
    State().Active = scene;
}

} // namespace Platform
