/*
 * Launches the app headless and checks the way from the splash to the home scene, on a first start
 * and after a restart, and then a Klondike layout on a tall screen with insets at the top and
 * bottom. Both tests set the options hook before they launch, because the runner is built from the
 * options at that moment. After that, script commands drive the app, and dumps or live objects
 * show the result.
 */
#include "ScenarioFixture.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "services/AdsManager.h"
#include "services/ConfigurationManager.h"
#include "services/OstrelDataManager.h"

namespace
{

TEST_F(ScenarioTest, TheAppStartsInTheSplashMakesTheServicesThereAndArrivesAtHomeAgainAfterARestart)
{
    EXPECT_EQ(AppOptions{}.Scene, "Splash");
    adjustOptions = [](AppOptions& options) { options.Network = "offline"; };
    Launch("Splash");
    EXPECT_EQ(Dump()["scene"], "Splash");
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run == 0 ? "first start" : "after a restart");
        ASSERT_TRUE(AdsManager::instance);
        ASSERT_TRUE(ConfigurationManager::instance);
        ASSERT_TRUE(OstrelDataManager::instance);
        // The two waits bracket the splash's three seconds: after 2.9 s it must still show, after
        // 2.9 + 1.2 = 4.1 s it must be gone.
        Run("wait 2.9");
        EXPECT_EQ(Dump()["scene"], "Splash") << "three seconds of splash";
        Run("wait 1.2");
        EXPECT_EQ(Dump()["scene"], "Home");
        EXPECT_TRUE(AdsManager::instance) << "the services live on in Home";
        // Restarting on the first pass alone lets the second pass repeat the same checks on the
        // restarted app.
        if (run == 0)
        {
            Run("restart\nframes 2");
        }
    }
}

TEST_F(ScenarioTest, AGameAndItsWindowsKeepClearOfASimulatedNotchAndGestureBar)
{
    constexpr int WIDTH = 1080;
    constexpr int HEIGHT = 2340;
    constexpr int TOP = 130;
    constexpr int BOTTOM = 70;
    adjustOptions = [](AppOptions& options)
    {
        options.Width = WIDTH;
        options.Height = HEIGHT;
        options.SafeArea = SafeAreaInsets{TOP, BOTTOM, 0, 0};
    };
    Launch("Klondike");
    Run("tap SettingBtn\nwait 0.5");
    const auto dump = Dump();
    ASSERT_TRUE(HasLayer(dump, "SettingLayer"));
    for (const Kerrowan::Controller::Card* card : StateDump::FindCardLogic()->CardsArray)
    {
        for (const Platform::Vector3& corner : card->Owner()->Transform().GetWorldCorners())
        {
            const float y = Platform::Canvas::WorldToScreen(corner.XY()).y; // pixels from the bottom
            // A card may lie between y = 70 and y = 2340 - 130 = 2210; the half pixel allows for
            // rounding in the conversion.
            EXPECT_GE(y, BOTTOM - 0.5f) << card->CardNumber;
            EXPECT_LE(y, HEIGHT - TOP + 0.5f) << card->CardNumber;
        }
    }
    const auto corners = [](const char* path)
    { return Platform::GameObject::Find(path)->Transform().GetWorldCorners(); };
    // Corner 1 is the top left and corner 0 the bottom left, so their y values give a rectangle's
    // upper and lower edges.
    EXPECT_NEAR(Platform::Canvas::WorldToScreen(corners("TopBar")[1].XY()).y, HEIGHT - TOP, 0.5f);
    // No banner is shown: the bottom bar sits on the safe area's lower edge.
    EXPECT_NEAR(Platform::Canvas::WorldToScreen(corners("BottomPanel")[0].XY()).y, BOTTOM, 0.5f);
    const auto panel = corners("SettingLayer/Panel");
    EXPECT_GE(Platform::Canvas::WorldToScreen(panel[0].XY()).y, BOTTOM);
    EXPECT_LE(Platform::Canvas::WorldToScreen(panel[1].XY()).y, HEIGHT - TOP);
}

} // namespace
