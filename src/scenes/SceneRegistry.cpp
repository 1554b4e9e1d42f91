#include "scenes/SceneRegistry.h"

#include "platform/SceneManager.h"
#include "scenes/GalleryScene.h"
#include "scenes/HomeScene.h"
#include "scenes/KlondikeScene.h"

namespace Kerrowan
{

void RegisterAllScenes()
{
    Platform::SceneManager::RegisterScene("Home", &HomeScene::Build);
    Platform::SceneManager::RegisterScene("Klondike", &KlondikeScene::Build);
    Platform::SceneManager::RegisterScene("Gallery", &GalleryScene::Build);
}

} // namespace Kerrowan
