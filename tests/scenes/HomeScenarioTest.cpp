#include "ScenarioFixture.h"

#include "game/HomeController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/HeadlessDriver.h"
#include "presentation/ScrollSnapRect.h"

namespace
{

using Kerrowan::Controller::HomeController;
using Kerrowan::Controller::ScrollSnapRect;

class HomeScenario : public ScenarioTest
{
protected:
    static ScrollSnapRect* Pages() { return Platform::GameObject::Find("GamePages")->GetComponent<ScrollSnapRect>(); }
    static HomeController* Home() { return Platform::GameObject::Find("HomeScene")->GetComponent<HomeController>(); }
};

TEST_F(HomeScenario, TheGamesArePagesTurnedByASwipeTheArrowsOrTheirTabs)
{
    Launch("Home");
    ScrollSnapRect* pages = Pages();
    EXPECT_EQ(pages->PageCount(), 4);
    EXPECT_EQ(pages->CurrentPage(), 0);
    EXPECT_FALSE(Platform::GameObject::Find("LeftArrow"));

    Platform::HeadlessDriver& driver = *_runner->Driver();
    const Platform::Vector2 centre = Platform::HeadlessDriver::CenterOf(*Platform::GameObject::Find("GamePages"));
    driver.Drag(centre + Platform::Vector2{200, 0}, centre - Platform::Vector2{200, 0}, 8);
    Run("wait 1");
    EXPECT_EQ(pages->CurrentPage(), 1) << "a swipe to the left shows the next game";
    Run("tap RightArrow\nwait 1");
    EXPECT_EQ(pages->CurrentPage(), 2);
    Run("tap TriPeaksTab\nframes 1");
    EXPECT_EQ(pages->CurrentPage(), 3);
    EXPECT_FALSE(Platform::GameObject::Find("RightArrow"));
    Run("tap TriPeaksButton\nwait 1.5");
    EXPECT_EQ(Dump()["scene"], "TriPeaks");
}

TEST_F(HomeScenario, TheBackKeyAsksWhetherToLeaveInAPopupThatStayCloses)
{
    Launch("Home");
    Run("key Escape\nframes 3");
    ASSERT_EQ(Home()->currentPopups.size(), 1u);
    ASSERT_EQ(Home()->currentPanels.size(), 1u);
    ASSERT_TRUE(Platform::GameObject::Find("QuitPopup/Panel/StayButton"));
    Run("wait 0.4\ntap StayButton\nwait 0.6");
    EXPECT_TRUE(Home()->currentPopups.empty());
    EXPECT_FALSE(Platform::GameObject::Find("QuitPopup"));
    EXPECT_FALSE(Platform::Application::IsQuitRequested());

    Run("key Escape\nframes 3\nwait 0.4\nkey Escape\nwait 0.6");
    EXPECT_FALSE(Platform::GameObject::Find("QuitPopup")) << "the back key closes the popup too";
    Run("key Escape\nframes 3\nwait 0.4\ntap QuitButton\nframes 1");
    EXPECT_TRUE(Platform::Application::IsQuitRequested());
    Platform::Application::ClearQuitRequest();
}

} // namespace
