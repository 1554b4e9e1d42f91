/*
 * Checks the values behind choosing a deal: deal numbers typed as text, the choices and last deal
 * stored per game, and the dates and won days of the daily deal. The tests that write to
 * PlayerPrefs hold a PrefsScope for their whole length. Some of them put broken text straight
 * under a game's key, to see what the readers make of it.
 */
#include "game/DealSettings.h"
#include "game/DailyDeal.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include "support/PrefsScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using Kerrowan::Controller::DailyDeal;
using Kerrowan::Controller::DealSettings;
using TableTestSupport::PrefsScope;

namespace
{

// The last deal is 2147483647, the largest signed 32-bit number. One more is refused although it
// would fit the unsigned result, and 99999999999 is refused rather than wrapped round. Leading
// zeros are allowed, so "0042" is 42, but a sign, a space or a letter spoils the whole text.
TEST(DealSettingsTest, ADealNumberIsDigitsFromOneToTheLastDeal)
{
    struct Case
    {
        const char* Text;
        std::optional<std::uint32_t> Number;
    };
    for (const Case& c : {Case{"1", 1u}, Case{"11982", 11982u}, Case{"0042", 42u}, Case{"2147483647", 2147483647u},
                          Case{"0", std::nullopt}, Case{"", std::nullopt}, Case{"2147483648", std::nullopt},
                          Case{"99999999999", std::nullopt}, Case{"-5", std::nullopt}, Case{"12a", std::nullopt},
                          Case{" 7", std::nullopt}})
    {
        EXPECT_EQ(DealSettings::ParseDealNumber(c.Text), c.Number) << '"' << c.Text << '"';
    }
}

// A stored choice that is neither 0 nor 1 is logged and read as "any deal"; a stored deal number that is none is
// read as unknown.
TEST(DealSettingsTest, StoredValuesThatAreNoneOfTheirKindFallBackAndAreLogged)
{
    PrefsScope prefs;
    // Empties the list, since the count at the end must cover this test alone.
    Platform::Debug::TakeRecentProblems();
    EXPECT_FALSE(DealSettings::WinnableOnly("Spider"));
    DealSettings::SetWinnableOnly("Spider", true);
    EXPECT_TRUE(DealSettings::WinnableOnly("Spider"));
    EXPECT_FALSE(DealSettings::WinnableOnly("Klondike")) << "each game keeps its own";
    Platform::PlayerPrefs::SetString("SpiderWinnableOnly", "yes");
    EXPECT_FALSE(DealSettings::WinnableOnly("Spider"));

    DealSettings::SetLastDealNumber("Freecell", 11982u);
    EXPECT_EQ(DealSettings::LastDealNumber("Freecell"), 11982u);
    Platform::PlayerPrefs::SetString("FreecellDealNumber", "eleven");
    EXPECT_EQ(DealSettings::LastDealNumber("Freecell"), std::nullopt);
    // One problem for "yes" and one for "eleven". Reading the choice before it was ever stored
    // gives false and logs nothing.
    EXPECT_EQ(Platform::Debug::TakeRecentProblems().size(), 2u);
}

// The digits are year, month and day: 20240615 is 15 June 2024. February 29 exists in 2024 and
// 2000 but not in 2023 or 2100, since a full century is a leap year only when 400 divides it.
// 19991231 is a day of the calendar, yet too early to count.
TEST(DailyDealTest, OnlyARealDateIsADailyDealNumber)
{
    struct Case
    {
        std::uint32_t Number;
        bool Date;
    };
    for (const Case& c : {Case{20240615, true}, Case{20240229, true}, Case{20230229, false}, Case{20000229, true},
                          Case{21000229, false}, Case{20241231, true}, Case{20241232, false}, Case{20241301, false},
                          Case{20240600, false}, Case{19991231, false}, Case{1000000, false}, Case{482113, false}})
    {
        EXPECT_EQ(DailyDeal::IsDateNumber(c.Number), c.Date) << c.Number;
    }
    EXPECT_EQ(DailyDeal::DateText(20240615), "15 June 2024");
}

// Won days are kept per game; a stored list that cannot be read shows no win and is kept aside, not written over,
// when the next win is marked.
TEST(DailyDealTest, WinsAreKeptPerGameAndAnUnreadableListIsKeptAside)
{
    PrefsScope prefs;
    DailyDeal::MarkWon("Klondike", 20240615);
    DailyDeal::MarkWon("Klondike", 20240616);
    // The same day marked a second time must not count twice, so the total stays at 2.
    DailyDeal::MarkWon("Klondike", 20240615);
    EXPECT_EQ(DailyDeal::WonCount("Klondike"), 2);
    EXPECT_TRUE(DailyDeal::IsWon("Klondike", 20240616));
    EXPECT_FALSE(DailyDeal::IsWon("Spider", 20240616));

    Platform::PlayerPrefs::SetString("SpiderDailyWins", "[20240615, \"x\"]");
    // One bad entry makes the whole list unreadable: the valid 20240615 beside it is not counted
    // either.
    EXPECT_EQ(DailyDeal::WonCount("Spider"), 0);
    DailyDeal::MarkWon("Spider", 20240617);
    EXPECT_EQ(Platform::PlayerPrefs::GetString("SpiderDailyWinsUnreadable"), "[20240615, \"x\"]");
    // The new list starts afresh with the 17th alone, while the old text stays under its own key.
    EXPECT_EQ(DailyDeal::WonCount("Spider"), 1);

    DailyDeal::SetToday(20240620);
    EXPECT_EQ(DailyDeal::Today(), 20240620u);
    DailyDeal::SetToday(std::nullopt);
    // With no day set, the date comes from outside the test, so only its being a real date can be
    // checked.
    EXPECT_TRUE(DailyDeal::IsDateNumber(DailyDeal::Today()));
}

} // namespace
