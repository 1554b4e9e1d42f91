/*
 * Ties the names of the developer scenes to the functions that build them.
 */
#include "editor/EditorScenes.h"

#include "editor/DevMenuScene.h"
#include "editor/LayoutEditorScene.h"
#include "platform/core/SceneManager.h"

namespace Kerrowan
{

void RegisterEditorScenes()
{
    // The developer menu looks this scene up by the same name to give it its caption and icon.
    Platform::SceneManager::RegisterScene("LayoutEditor", &LayoutEditorScene::Build);
    Platform::SceneManager::RegisterScene(DevMenuScene::NAME, &DevMenuScene::Build);
}

} // namespace Kerrowan
