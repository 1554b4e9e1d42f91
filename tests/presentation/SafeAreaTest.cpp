/*
 * Checks that a SafeArea panel turns the screen's insets into anchors, and that it writes them
 * only when the safe area changes. The insets are given in pixels as top, bottom, left, right and
 * must be set before MakePanel, since the panel takes them over as it is created; later changes
 * are picked up on the next frame.
 */
#include "platform/EngineTestSupport.h"

#include "platform/ui/Canvas.h"
#include "presentation/SafeArea.h"

#include <gtest/gtest.h>

using namespace Platform;
using Kerrowan::Controller::SafeArea;

namespace
{

class SafeAreaTest : public EngineTest
{
protected:
    void TearDown() override
    {
        // The insets are held by Canvas and not by the fixture, so they would otherwise carry over
        // into the next test.
        Canvas::ClearSafeArea();
        EngineTest::TearDown();
    }

    SafeArea* MakePanel()
    {
        GameObject* root = GameObject::Create("Root");
        // The parent fills the screen, so the panel's anchors are fractions of the whole screen.
        root->Transform().Stretch();
        GameObject* panel = GameObject::Create("SafeArea", root);
        panel->Transform().Stretch();
        return panel->AddComponent<SafeArea>();
    }
};

TEST_F(SafeAreaTest, ThePanelsAnchorsFollowTheSafeAreaAsAFractionOfTheScreen)
{
    Canvas::SetSafeAreaInsets(96, 48, 0, 0); // a notch at the top, a gesture bar at the bottom
    SafeArea* safeArea = MakePanel();
    const RectTransform& panel = safeArea->Owner()->Transform();
    EXPECT_EQ(safeArea->panel, &safeArea->Transform());
    EXPECT_EQ(safeArea->lastSafeArea, Rect(0, 48, 1080, 1920 - 96 - 48));
    // 48 / 1920 is 0.025 from the bottom, and 1 - 96 / 1920 puts the top at 0.95.
    EXPECT_FLOAT_EQ(panel.AnchorMin().y, 48.0f / 1920);
    EXPECT_FLOAT_EQ(panel.AnchorMax().y, 1 - 96.0f / 1920);
    const auto corners = panel.GetWorldCorners();
    EXPECT_NEAR(Canvas::WorldToScreen(corners[1].XY()).y, 1920 - 96, 0.5f) << "the panel's top is under the notch";
    EXPECT_NEAR(Canvas::WorldToScreen(corners[0].XY()).y, 48, 0.5f);

    // A turned phone: the notch is on the left now.
    Engine::SetScreenSize(1920, 1080);
    Canvas::SetSafeAreaInsets(0, 0, 96, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(panel.AnchorMin().x, 96.0f / 1920);
    EXPECT_FLOAT_EQ(panel.AnchorMax().x, 1);
    EXPECT_FLOAT_EQ(panel.AnchorMin().y, 0);
    EXPECT_FLOAT_EQ(panel.AnchorMax().y, 1);
}

TEST_F(SafeAreaTest, ASafeAreaThatDoesNotChangeIsNotWrittenAgain)
{
    Canvas::SetSafeAreaInsets(96, 48, 0, 0);
    SafeArea* safeArea = MakePanel();
    Frames(1);
    RectTransform& panel = safeArea->Owner()->Transform();
    // Serves as a marker: any write by the panel in the next frames would replace these values.
    panel.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f}); // someone else's anchors
    Frames(3);
    EXPECT_EQ(panel.AnchorMin(), Vector2(0.25f, 0.25f));
    EXPECT_EQ(panel.AnchorMax(), Vector2(0.75f, 0.75f));
    Canvas::SetSafeAreaInsets(0, 0, 0, 0);
    Frames(1);
    EXPECT_EQ(panel.AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(panel.AnchorMax(), Vector2(1, 1));
}

} // namespace
