#include "ScenarioFixture.h"

#include "game/HomeController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/ui/Text.h"
#include "presentation/ScrollSnapRect.h"

#include <filesystem>
#include <string>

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

namespace
{

// What each game's page says of the player's record, from the records the games keep (played at index 3, won at 4).
TEST_F(HomeScenario, EachPageShowsTheGamesWonOfThoseTheGameCounted)
{
    std::filesystem::create_directories(_dataDir);
    Platform::PlayerPrefs::Open(_dataDir / "prefs.db");
    Platform::PlayerPrefs::SetString("STATISTICS_ONE_DECK_RULE", "100/10/10/30/12/0/0/0/0/0");
    Platform::PlayerPrefs::SetString("STATISTICS_THREE_DECK_RULE", "100/10/10/5/2/0/0/0/0/0");
    Platform::PlayerPrefs::SetString("STATISTICS_SPIDER", "0/0/0/0/0/0/0/0/0/0");
    Platform::PlayerPrefs::SetString("STATISTICS_FREECELL", "not a record");
    Platform::PlayerPrefs::SetString("STATISTICS_TRIPEAKS", "50/5/5/7/7/0/0/0/0/0");
    Platform::PlayerPrefs::Close();
    Launch("Home");

    const struct
    {
        const char* Page;
        const char* Shown; // empty: no record shown
    } pages[] = {
        {"Klondike", "14 OF 35"}, // both draw rules
        {"Spider", ""},           // nothing played yet
        {"FreeCell", ""},         // a record that cannot be read is left to the game to report
        {"TriPeaks", "7 OF 7"},
    };
    for (const auto& page : pages)
    {
        const Platform::GameObject* figures = Platform::GameObject::Find(std::string(page.Page) + "Record/Figures");
        if (*page.Shown == '\0')
        {
            EXPECT_EQ(Platform::GameObject::Find(std::string(page.Page) + "Record"), nullptr) << page.Page;
            continue;
        }
        ASSERT_NE(figures, nullptr) << page.Page;
        EXPECT_EQ(figures->GetComponent<Platform::Text>()->GetText(), page.Shown) << page.Page;
    }
    EXPECT_EQ(Platform::PlayerPrefs::GetString("STATISTICS_FREECELL"), "not a record") << "Home only reads";
}

} // namespace
