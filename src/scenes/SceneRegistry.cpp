/*
 * Ties each scene name to the function that builds it, then registers the popups, so a scene can
 * be opened by name once this has run.
 */
#include "scenes/SceneRegistry.h"

#include "platform/core/SceneManager.h"
#include "scenes/FreecellScene.h"
#include "scenes/GalleryScene.h"
#include "scenes/HomeScene.h"
#include "scenes/KlondikeScene.h"
#include "scenes/PopupPrefabs.h"
#include "scenes/SpiderScene.h"
#include "scenes/SplashSceneBuilder.h"
#include "scenes/TripeaksScene.h"

namespace Kerrowan
{

void RegisterAllScenes()
{
    Platform::SceneManager::RegisterScene(SplashSceneBuilder::NAME, &SplashSceneBuilder::Build);
    Platform::SceneManager::RegisterScene("Home", &HomeScene::Build);
    Platform::SceneManager::RegisterScene("Klondike", &KlondikeScene::Build);
    // Spider registers itself, so its name is set in SpiderScene::Register and not in this list.
    SpiderScene::Register();
    Platform::SceneManager::RegisterScene("TriPeaks", &TripeaksScene::Build);
    Platform::SceneManager::RegisterScene("FreeCell", &FreecellScene::Build);
    Platform::SceneManager::RegisterScene("Gallery", &GalleryScene::Build);
    PopupPrefabs::RegisterAll();
}

} // namespace Kerrowan
