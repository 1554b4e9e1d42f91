/*
 * Builds overlay, kept and plain scene roots in an order unlike their drawing order, then checks
 * both the drawing order and which root a raycast hits.
 */
#include "EngineTestSupport.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayCanvas.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{

GameObject* FullScreen(const char* name)
{
    GameObject* object = GameObject::Create(name);
    // Each root covers the whole screen, so a raycast is decided by order alone.
    object->Transform().Stretch();
    object->AddComponent<Image>();
    return object;
}

TEST_F(EngineTest, OverlayCanvasesLieOverEverySceneAndOverEachOtherBySortingOrder)
{
    GameObject* high = FullScreen("High");
    high->AddComponent<OverlayCanvas>()->SetSortingOrder(10);
    GameObject* low = FullScreen("Low");
    low->AddComponent<OverlayCanvas>()->SetSortingOrder(1);
    GameObject* kept = FullScreen("Kept");
    GameObject::DontDestroyOnLoad(kept);
    GameObject* plain = FullScreen("Plain"); // created last, but no overlay

    const auto order = OverlayCanvas::RootsInDrawingOrder();
    EXPECT_EQ(order, (std::vector<GameObject*>{plain, kept, low, high}));
    // The last root drawn is hit first; disabling its overlay hands the hit to the next one.
    EXPECT_EQ(EventSystem::Raycast({540, 960}), high);
    high->GetComponent<OverlayCanvas>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast({540, 960}), low);
}

} // namespace
