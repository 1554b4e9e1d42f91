/*
 * Drives the Home scene with scripted input and checks its game pages, the quit popup, the win
 * records and the daily-deal buttons. Launch starts a scene, Run feeds it taps, keys and waits,
 * and the expectations then read either live objects found by name or the state returned by Dump.
 * The waits inside the scripts are part of each test, because they give popups and scene changes
 * time to settle before the next tap or check. Preferences, the quit request and the pinned day
 * are static state, so they are set before the step that reads them, and the last two are reset
 * afterwards.
 */
#include "ScenarioFixture.h"
#include "support/CaseName.h"

#include "game/DailyDeal.h"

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
    // Looks the object up by name at every call, so the pointer belongs to the scene loaded at
    // that moment. GamePages must exist there, as the result of Find is used directly.
    static ScrollSnapRect* Pages() { return Platform::GameObject::Find("GamePages")->GetComponent<ScrollSnapRect>(); }
    static HomeController* Home() { return Platform::GameObject::Find("HomeScene")->GetComponent<HomeController>(); }
};

TEST_F(HomeScenario, TheGamesArePagesTurnedByASwipeTheArrowsOrTheirTabs)
{
    Launch("Home");
    ScrollSnapRect* pages = Pages();
    EXPECT_EQ(pages->PageCount(), 4);
    EXPECT_EQ(pages->CurrentPage(), 0);
    // Pages count from 0 to 3. On the first one Find gives nothing for the left arrow, just as it
    // gives nothing for the right arrow on page 3 below.
    EXPECT_FALSE(Platform::GameObject::Find("LeftArrow"));

    Platform::HeadlessDriver& driver = *_runner->Driver();
    const Platform::Vector2 centre = Platform::HeadlessDriver::CenterOf(*Platform::GameObject::Find("GamePages"));
    // The drag runs from 200 right of the centre to 200 left of it, 400 in all, which is enough to
    // turn exactly one page.
    driver.Drag(centre + Platform::Vector2{200, 0}, centre - Platform::Vector2{200, 0}, 8);
    Run("wait 1");
    EXPECT_EQ(pages->CurrentPage(), 1) << "a swipe to the left shows the next game";
    Run("tap RightArrow\nwait 1");
    EXPECT_EQ(pages->CurrentPage(), 2);
    // The tab is checked one frame after the tap, so CurrentPage must change at once and not when
    // the pages stop moving.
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
    // The popup has to be registered with the controller as well as present in the scene; both are
    // checked again once it closes.
    ASSERT_EQ(Home()->currentPopups.size(), 1u);
    ASSERT_EQ(Home()->currentPanels.size(), 1u);
    ASSERT_TRUE(Platform::GameObject::Find("QuitPopup/Panel/StayButton"));
    Run("wait 0.4\ntap StayButton\nwait 0.6");
    EXPECT_TRUE(Home()->currentPopups.empty());
    EXPECT_FALSE(Platform::GameObject::Find("QuitPopup"));
    EXPECT_FALSE(Platform::Application::IsQuitRequested());

    // The first Escape opens the popup and the second closes it, so this pair must end with no
    // popup and the next Escape opens a new one.
    Run("key Escape\nframes 3\nwait 0.4\nkey Escape\nwait 0.6");
    EXPECT_FALSE(Platform::GameObject::Find("QuitPopup")) << "the back key closes the popup too";
    Run("key Escape\nframes 3\nwait 0.4\ntap QuitButton\nframes 1");
    EXPECT_TRUE(Platform::Application::IsQuitRequested());
    // The request is static and would outlive this test, so it is cleared for whatever runs next
    // in the same process.
    Platform::Application::ClearQuitRequest();
}

} // namespace

namespace
{

// What each game's page says of the player's record, from the records the games keep (played at index 3, won at 4).
TEST_F(HomeScenario, EachPageShowsTheGamesWonOfThoseTheGameCounted)
{
    // The records must be stored before Launch, since the pages are checked straight after it.
    // Close ends this use of the store before the game starts.
    std::filesystem::create_directories(_dataDir);
    Platform::PlayerPrefs::Open(_dataDir / "prefs.db");
    // Counting the fields from 0, index 3 is 30 played and index 4 is 12 won. The three-card
    // record adds 5 and 2, so the Klondike page shows 12 + 2 = 14 of 30 + 5 = 35.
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
            // The whole Record object must be absent; a missing Figures child alone would not be
            // enough.
            EXPECT_EQ(Platform::GameObject::Find(std::string(page.Page) + "Record"), nullptr) << page.Page;
            continue;
        }
        ASSERT_NE(figures, nullptr) << page.Page;
        EXPECT_EQ(figures->GetComponent<Platform::Text>()->GetText(), page.Shown) << page.Page;
    }
    // An unreadable record must survive a visit to Home unchanged.
    EXPECT_EQ(Platform::PlayerPrefs::GetString("STATISTICS_FREECELL"), "not a record") << "Home only reads";
}

} // namespace

namespace
{

// One way through the daily-deal question: the starting state, the button pressed and the expected
// end. DailyDealt is not read when the player ends on Home, and SavedTableKept is not read when a
// game is dealt with none under way before.
struct DailyCase
{
    const char* Name;
    bool GameUnderWay;
    const char* Answer;  // pressed in the question, when it comes
    const char* Scene;   // where the player is then
    bool DailyDealt;     // the daily deal is on the table
    bool SavedTableKept; // the game under way is on the table, or still saved
};

// The case lists print their names, not their bytes.
void PrintTo(const DailyCase& entry, std::ostream* out)
{
    *out << entry.Name;
}

const DailyCase DAILY_CASES[] = {
    {"no game under way plays the daily deal at once", false, "", "Klondike", true, false},
    {"continue keeps the game under way", true, "DailyContinueButton", "Klondike", false, true},
    {"daily deal replaces it when asked to", true, "DailyPlayButton", "Klondike", true, false},
    {"the cross stays on Home with the game kept", true, "CloseButton", "Home", false, true},
};

class HomeDailyScenario : public HomeScenario, public ::testing::WithParamInterface<DailyCase>
{
};

TEST_P(HomeDailyScenario, ADailyChipAsksBeforeReplacingAGameUnderWay)
{
    constexpr std::uint32_t DAY = 20240615;
    const DailyCase& c = GetParam();
    // Pins the day before any scene starts, so the number of the daily deal is known in advance.
    Kerrowan::Controller::DailyDeal::SetToday(DAY);
    std::vector<std::vector<std::pair<int, bool>>> underWay;
    if (c.GameUnderWay)
    {
        Launch("Klondike");
        Run("key Space\nwait 0.5");
        // Remembers the table before going Home, to tell later whether the same game came back.
        underWay = Table(Dump());
        Run("tap HomeButton\nwait 1.2");
    }
    else
    {
        Launch("Home");
    }
    Run("tap DailyKlondikeButton\nwait 0.6");
    // The popup must appear exactly when a game is under way; without one the tap leads straight
    // to the deal.
    ASSERT_EQ(Platform::GameObject::Find("DailyDealPopup") != nullptr, c.GameUnderWay);
    if (c.GameUnderWay)
    {
        EXPECT_EQ(Dump()["scene"], "Home") << "nothing is replaced before the player answers";
        Run(std::string("tap DailyDealPopup/Panel/") + c.Answer + "\nwait 0.6");
    }
    Run("wait 1.2");
    const nlohmann::json dump = Dump();
    // Unpinned before the checks, because the Home case returns early and the pinned day would
    // stay set for later tests.
    Kerrowan::Controller::DailyDeal::SetToday(std::nullopt);
    EXPECT_EQ(dump["scene"], c.Scene);
    EXPECT_FALSE(HasLayer(dump, "ContinueLayer")) << "the answer is not asked for again";
    // Home has no table to compare, so the saved-game key shows whether the game was kept.
    if (std::string(c.Scene) == "Home")
    {
        EXPECT_EQ(Platform::PlayerPrefs::HasKey("KlondikeLastGame"), c.SavedTableKept);
        return;
    }
    // Compares two truths: after "continue" the deal must differ from 20240615, and after "daily
    // deal" it must equal it.
    EXPECT_EQ(dump["deal"] == DAY, c.DailyDealt);
    if (c.GameUnderWay)
    {
        EXPECT_EQ(Table(dump) == underWay, c.SavedTableKept);
    }
}

// GoogleTest takes only letters, digits and underscores in these names, so the sentences above go
// through CaseName.
INSTANTIATE_TEST_SUITE_P(Home, HomeDailyScenario, ::testing::ValuesIn(DAILY_CASES),
                         [](const auto& info) { return TestSupport::CaseName(info.param.Name); });

} // namespace
