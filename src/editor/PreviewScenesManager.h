#pragma once

#include "editor/PreviewScene.h"
#include "editor/PreviewSceneItem.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The developer scene menu: a button per scene loads it over the menu; an overlay with a way back is shown over the
// loaded scene, and touching the screen with four fingers also returns. Returning saves the game under way first.
class PreviewScenesManager : public Platform::Component
{
public:
    // Makes one menu button, inactive, under the given parent; null when it cannot.
    using ItemTemplate = std::function<PreviewSceneItem*(Platform::GameObject* parent)>;

    std::string PreviewScene;                   // the menu scene's own name
    std::vector<Kerrowan::PreviewScene> Scenes; // the entries, in display order
    ItemTemplate SceneButton;
    Platform::Ref<Platform::GameObject> ScenesContainer;
    Platform::Ref<Platform::GameObject> PreviewSceneBtnsCanvas; // the overlay over a loaded scene

    void Initialize();
    void LoadSceneAdditively(const std::string& scene);
    void OnSceneLoaded(Platform::Scene& scene, Platform::LoadSceneMode mode);
    void CheckTouches();
    void ForceOpenPreviewScene(); // the overlay's control
    void OpenPreviewScene();

    const std::optional<std::string>& ActiveScene() const { return _activeScene; }
    int NumberOfTouchesToEnterDevScene() const { return _numberOfTouchesToEnterDevScene; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsMenuInFront() const { return _activeScene == PreviewScene; }

    int _numberOfTouchesToEnterDevScene = 4;
    std::optional<std::string> _activeScene; // none until a scene is chosen or the menu is returned to
};

} // namespace Kerrowan
