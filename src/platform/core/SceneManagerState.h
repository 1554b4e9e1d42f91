#pragma once

namespace Platform
{

class Scene;

// The scene manager's side of the frame loop: loads asked for during a frame run after it.
class SceneManagerState
{
public:
    static void RunPending();
    static void ClearPending();
    static void SetBuilding(Scene* scene);
    static void SetActive(Scene* scene);
};

} // namespace Platform
