/*
 * Builds the scene buttons, loads the chosen scene over the menu and brings the player back when
 * the overlay's control is used or enough fingers touch the screen. The recorded active scene
 * steers all of this: it decides whether the overlay appears after a load, whether touches count,
 * and which scene is unloaded on return. Loading records the scene first and lets the scene-loaded
 * listener show the overlay; returning saves, unloads, then records the menu.
 */
#include "editor/PreviewScenesManager.h"

#include "platform/core/Scene.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "table/CardLogic.h"

namespace Kerrowan
{

namespace
{

// Searches the loaded scenes in order, root by root, and stops at the first rules engine; null
// when no scene holds one.
Controller::CardLogic* FindRulesEngine()
{
    for (Platform::Scene* scene : Platform::SceneManager::LoadedScenes())
    {
        for (const auto& root : scene->Roots())
        {
            if (auto* logic = root->GetComponentInChildren<Controller::CardLogic>())
            {
                return logic;
            }
        }
    }
    return nullptr;
}

} // namespace

void PreviewScenesManager::Awake()
{
    // Objects kept across loads are drawn over every scene, so the overlay lies over the scene loaded on the menu.
    if (PreviewSceneBtnsCanvas && PreviewSceneBtnsCanvas->Parent() == nullptr)
    {
        Platform::GameObject::DontDestroyOnLoad(PreviewSceneBtnsCanvas.Get());
    }
}

void PreviewScenesManager::Start()
{
    Initialize();
}

void PreviewScenesManager::OnDestroy()
{
    // Kept across loads only to be drawn on top: it goes with the menu.
    if (PreviewSceneBtnsCanvas)
    {
        Platform::GameObject::Destroy(PreviewSceneBtnsCanvas.Get());
    }
}

void PreviewScenesManager::Update()
{
    CheckTouches();
}

void PreviewScenesManager::Initialize()
{
    if (ScenesContainer)
    {
        for (const auto& child : ScenesContainer->Children())
        {
            Platform::GameObject::Destroy(child.get());
        }
    }
    for (const Kerrowan::PreviewScene& entry : Scenes)
    {
        // A missing template or container, or a template that returns null, skips the entry, and
        // the remaining ones are still built.
        PreviewSceneItem* item = SceneButton && ScenesContainer ? SceneButton(ScenesContainer.Get()) : nullptr;
        if (item == nullptr)
        {
            continue;
        }
        if (item->Btn)
        {
            // The click handler keeps its own copy of the name, so it does not depend on the entry
            // staying where it is in Scenes.
            const std::string scene = entry.Scene;
            item->Btn->OnClick().AddListener([this, scene] { LoadSceneAdditively(scene); });
            if (auto* picture = dynamic_cast<Platform::Image*>(item->Btn->TargetGraphic()))
            {
                picture->SetSprite(entry.Icon);
            }
        }
        if (item->Txt)
        {
            item->Txt->SetText(entry.Name);
        }
        item->Owner()->SetName("Open" + entry.Scene); // scripts press "OpenKlondike"
        item->Owner()->SetActive(true);
    }
    if (PreviewSceneBtnsCanvas)
    {
        PreviewSceneBtnsCanvas->SetActive(false);
    }
    // The listener can be called after this component is gone, so it holds a Ref and tests it
    // instead of capturing a bare pointer.
    Platform::SceneManager::AddSceneLoadedListener(
        [self = Platform::Ref<PreviewScenesManager>(this)](Platform::Scene& scene, Platform::LoadSceneMode mode)
        {
            if (self)
            {
                self->OnSceneLoaded(scene, mode);
            }
        });
}

void PreviewScenesManager::LoadSceneAdditively(const std::string& scene)
{
    // Recorded before the load starts, because OnSceneLoaded compares this name with the menu's to
    // decide whether to show the overlay.
    _activeScene = scene;
    Platform::SceneManager::LoadScene(scene, Platform::LoadSceneMode::Additive);
}

void PreviewScenesManager::OnSceneLoaded(Platform::Scene&, Platform::LoadSceneMode)
{
    if (!IsMenuInFront() && PreviewSceneBtnsCanvas)
    {
        PreviewSceneBtnsCanvas->SetActive(true);
    }
}

void PreviewScenesManager::CheckTouches()
{
    // Five fingers count as well as four. Once the return has run, the menu is in front, so
    // fingers still held down do not trigger it again on the next frame.
    if (!IsMenuInFront() && Platform::Input::TouchCount() >= _numberOfTouchesToEnterDevScene)
    {
        OpenPreviewScene();
    }
}

void PreviewScenesManager::ForceOpenPreviewScene()
{
    if (!IsMenuInFront())
    {
        OpenPreviewScene();
    }
}

void PreviewScenesManager::OpenPreviewScene()
{
    // A game not under way (its continue window still open, say) holds no table worth saving: saving it would
    // overwrite the saved game it was about to offer.
    if (Controller::CardLogic* logic = FindRulesEngine(); logic != nullptr && logic->IsGameStarted())
    {
        // Saving has to come before the unload below, while the scene that holds the rules engine
        // is still loaded.
        logic->SaveGameState(true);
    }
    // Before the first choice the active scene is empty, which also counts as the menu not being
    // in front, so four fingers can lead here with nothing to unload. The name test keeps the menu
    // from unloading itself.
    if (_activeScene && *_activeScene != PreviewScene)
    {
        Platform::SceneManager::UnloadScene(*_activeScene);
    }
    _activeScene = PreviewScene;
    if (PreviewSceneBtnsCanvas)
    {
        PreviewSceneBtnsCanvas->SetActive(false);
    }
}

} // namespace Kerrowan
