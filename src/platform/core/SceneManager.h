#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform
{

class Scene;

enum class LoadSceneMode
{
    Single,
    Additive
};

// Scenes are registered by name with a builder that creates their objects and wires their references.
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> SceneNames();

    // Inside a frame the load happens at the end of the frame; outside, at once. False for an unknown name.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadScene(const std::string& name);
    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static std::vector<Scene*> LoadedScenes();

    // Raised after a scene was built and its objects woke.
    static void AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    static void ClearSceneLoadedListeners();
};

} // namespace Platform
