/*
 * Loads and unloads scenes by name, using builders registered beforehand. LoadScene and
 * UnloadScene check the name, then act at once outside a frame or queue the request inside one.
 * RunPending later carries out the queue in the order of the requests. Builders, listeners and the
 * queue share one process-wide state, while the list of loaded scenes belongs to Engine.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManagerState.h"
#include "platform/storage/Debug.h"

#include <algorithm>
#include <map>

namespace Platform
{
namespace
{
struct PendingLoad
{
    std::string Name;
    LoadSceneMode Mode;
    bool Unload;
};

struct ManagerState
{
    std::map<std::string, SceneManager::Builder> Builders;
    std::vector<std::function<void(Scene&, LoadSceneMode)>> Listeners;
    std::vector<PendingLoad> Pending;
};

ManagerState& Manager()
{
    static ManagerState state;
    return state;
}

void LoadNow(const std::string& name, LoadSceneMode mode)
{
    ManagerState& m = Manager();
    // Not checked against end(): LoadScene has verified the name, and builders are only added or
    // replaced here, not removed, so a queued name stays valid.
    auto builder = m.Builders.find(name);
    if (mode == LoadSceneMode::Single)
    {
        for (Scene* scene : Engine::Scenes())
        {
            // The scene for objects that outlive loads is kept, even by a Single load.
            if (scene != &Engine::DontDestroyScene())
            {
                Engine::NotifySceneUnloading(*scene);
                Engine::DestroyScene(scene);
            }
        }
    }
    Scene* scene = Engine::CreateScene(name);
    // An additive load leaves the active scene as it was. For a Single load the new scene becomes
    // active before its builder runs.
    if (mode == LoadSceneMode::Single)
    {
        SceneManagerState::SetActive(scene);
    }
    SceneManagerState::SetBuilding(scene);
    builder->second(*scene);
    SceneManagerState::SetBuilding(nullptr);
    // Waking comes after the builder has finished, so the objects wake with the whole scene built
    // and its references wired.
    Engine::WakeBuiltScene(*scene);
    Debug::Log("SCENE: loaded " + name);
    // A copy, because a listener may add or clear listeners while this loop runs.
    const auto listeners = m.Listeners;
    for (const auto& listener : listeners)
    {
        listener(*scene, mode);
    }
}

void UnloadNow(const std::string& name)
{
    // Looked up again because a queued unload runs later, when an earlier request may have removed
    // the scene already; then nothing happens.
    if (Scene* scene = SceneManager::GetSceneByName(name))
    {
        Engine::NotifySceneUnloading(*scene);
        Engine::DestroyScene(scene);
    }
}
} // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder)
{
    Manager().Builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name)
{
    return Manager().Builders.contains(name);
}

std::vector<std::string> SceneManager::SceneNames()
{
    std::vector<std::string> names;
    for (const auto& [name, builder] : Manager().Builders)
    {
        names.push_back(name);
    }
    return names;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    if (!HasScene(name))
    {
        Debug::LogError("SCENE: no scene named '" + name + "'");
        return false;
    }
    if (Engine::InFrame())
    {
        Manager().Pending.push_back({name, mode, false});
        return true;
    }
    LoadNow(name, mode);
    return true;
}

bool SceneManager::UnloadScene(const std::string& name)
{
    // Only loaded scenes count, so unloading a scene whose load is still queued returns false and
    // queues nothing.
    if (GetSceneByName(name) == nullptr)
    {
        return false;
    }
    if (Engine::InFrame())
    {
        // The mode is just a filler here: RunPending ignores it when Unload is set.
        Manager().Pending.push_back({name, LoadSceneMode::Additive, true});
        return true;
    }
    UnloadNow(name);
    return true;
}

Scene* SceneManager::GetActiveScene()
{
    return Engine::ActiveScene();
}

Scene* SceneManager::GetSceneByName(const std::string& name)
{
    // The same name can be loaded additively more than once; the first match in Engine's order is
    // returned.
    for (Scene* scene : Engine::Scenes())
    {
        if (scene->Name() == name && scene != &Engine::DontDestroyScene())
        {
            return scene;
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes()
{
    std::vector<Scene*> scenes = Engine::Scenes();
    std::erase(scenes, &Engine::DontDestroyScene());
    return scenes;
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener)
{
    Manager().Listeners.push_back(std::move(listener));
}

void SceneManager::ClearSceneLoadedListeners()
{
    Manager().Listeners.clear();
}

void SceneManagerState::RunPending()
{
    // Taken out of the shared state first, since builders and listeners run below may request
    // further loads. Those go into the emptied queue and wait for the next RunPending instead of
    // growing the vector being iterated.
    auto pending = std::move(Manager().Pending);
    Manager().Pending.clear();
    for (const PendingLoad& load : pending)
    {
        if (load.Unload)
        {
            UnloadNow(load.Name);
        }
        else
        {
            LoadNow(load.Name, load.Mode);
        }
    }
}

void SceneManagerState::ClearPending()
{
    Manager().Pending.clear();
}

} // namespace Platform
