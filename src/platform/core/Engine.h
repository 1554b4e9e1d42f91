#pragma once

#include "platform/core/Math.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{

class Component;
class GameObject;
class Scene;

// The frame loop shared by the window and the headless drivers. One frame:
// work posted to the main thread → input events → FixedUpdate steps → Start → Update → routines and delayed calls →
// LateUpdate → draw → end-of-frame routines → destruction of what was destroyed → pending scene loads.
class Engine
{
public:
    // Canvas size in canvas units (the window size divided by the canvas scale).
    static void SetScreenSize(int widthPixels, int heightPixels);

    // Runs one frame with the given real frame time. The draw step calls `draw` when given.
    static void Frame(float unscaledDeltaTime, const std::function<void()>& draw = {});
    static bool InFrame();

    // Application lifecycle, delivered to every component of every loaded scene.
    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetFocus(bool hasFocus);
    static bool HasFocus();
    // Focus lost and pause first (so the game saves), then OnDestroy for every object.
    static void Shutdown();
    // OnSceneUnloading for every live component of the scene (a load or unload is about to destroy it).
    static void NotifySceneUnloading(Scene& scene);

    // True while something will change without input: running routines, due delayed calls, animators, particles.
    static bool IsAnimating();
    // Seconds until the next due routine or delayed call, or the fixed-rate steps a component waits for (at most a
    // second apart at rest); negative when nothing is scheduled.
    static float SecondsUntilNextWake();
    // Components that animate (Animator, flights) call this every frame they change something.
    static void MarkAnimating();
    // Particles call this instead every frame they live: drifting and fading, each changes a pixel or two a frame,
    // so while nothing else moves they are drawn at half the display's rate.
    static void MarkDrifting();
    // True while drifting particles are all that will change without input.
    static bool OnlyDrifting();

    // Internal hooks for the object model.
    static void RegisterComponent(Component* component);
    static void UnregisterComponent(Component* component);
    static void RequestDestroy(GameObject* object);
    static Scene* ActiveScene();
    static Scene* CreateScene(const std::string& name);
    static std::vector<Scene*> Scenes();
    static Scene& DontDestroyScene();
    static void DestroyScene(Scene* scene);
    static void WakeBuiltScene(Scene& scene);
    // Between these, new components wait; the outermost End wakes them (Awake, then OnEnable, in creation order),
    // so a copy made from a prefab wakes whole.
    static void BeginInstantiate();
    static void EndInstantiate();
    static void OnActiveChanged(GameObject& object, bool nowActive);
    // A live component switched on: its OnEnable, and its Start in the next start pass if it has not started.
    static void EnableComponent(Component& component);

    static RoutineHandle StartRoutine(Component& owner, Routine routine);
    static void StopRoutine(RoutineHandle handle);
    static void StopRoutines(const Component& owner);
    static void ScheduleInvoke(Component& owner, const std::string& name, float seconds);
    static void CancelInvoke(const Component& owner, const std::string& name);
    static void CancelInvokes(const Component& owner);
    static bool IsInvoking(const Component& owner, const std::string& name);
    // Game seconds until the earliest pending call of that name; none when nothing is scheduled.
    static std::optional<float> InvokeDueIn(const Component& owner, const std::string& name);

    // Destroys every scene and object and clears timers: a fresh engine (tests, restart).
    static void Reset();
};

} // namespace Platform
