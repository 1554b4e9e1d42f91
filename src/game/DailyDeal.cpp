/*
 * Treats the calendar date, written as one number, as the deal number and keeps the won days per
 * game in PlayerPrefs as JSON text. IsWon and WonCount read that text afresh on each call through
 * WonDays, and MarkWon reads, extends and rewrites it, so there is no copy in memory to go stale.
 * The state held here is the date override, which Today consults before the clock. An empty game
 * name reads as no wins and stores nothing.
 */
#include "game/DailyDeal.h"

#include "platform/core/Time.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <ctime>
#include <set>

namespace Kerrowan::Controller
{

namespace
{

// Both Today and SetToday reach the override through this one static; while it is empty, the clock
// decides.
std::optional<std::uint32_t>& TodayOverride()
{
    static std::optional<std::uint32_t> date;
    return date;
}

std::string WinsKey(const std::string& game)
{
    return game + "DailyWins";
}

// The stored days; none when the text is not a JSON array of day numbers.
std::optional<std::set<std::uint32_t>> ParseDays(const std::string& text)
{
    // With exceptions turned off, malformed text yields a discarded value, which is not an array
    // and so takes the same way out as valid JSON of another type.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array())
    {
        return std::nullopt;
    }
    std::set<std::uint32_t> days;
    for (const auto& day : parsed)
    {
        // One bad entry rejects the whole list: [20240615, -1] gives no days at all, not one.
        if (!day.is_number_unsigned())
        {
            return std::nullopt;
        }
        days.insert(day.get<std::uint32_t>());
    }
    return days;
}

std::set<std::uint32_t> WonDays(const std::string& game)
{
    const std::string key = WinsKey(game);
    if (game.empty() || !Platform::PlayerPrefs::HasKey(key))
    {
        return {};
    }
    if (auto days = ParseDays(Platform::PlayerPrefs::GetString(key)))
    {
        return *days;
    }
    Platform::Debug::LogError("DailyDeal: \"" + key + "\" is not a JSON array of days; no daily win is shown");
    return {};
}

} // namespace

std::uint32_t DailyDeal::Today()
{
    if (TodayOverride())
    {
        return *TodayOverride();
    }
    const std::time_t now = std::time(nullptr);
    const std::tm local = Platform::Time::LocalCalendar(now);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 5 and 15 become 20240000 + 600 + 15 =
    // 20240615.
    return static_cast<std::uint32_t>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}

void DailyDeal::SetToday(std::optional<std::uint32_t> date)
{
    TodayOverride() = date;
}

bool DailyDeal::IsDateNumber(std::uint32_t dealNumber)
{
    constexpr std::uint32_t FIRST_YEAR = 2000;
    constexpr std::uint32_t LAST_YEAR = 9999;
    constexpr std::array<std::uint32_t, 12> DAYS = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::uint32_t year = dealNumber / 10000;
    const std::uint32_t month = dealNumber / 100 % 100;
    const std::uint32_t day = dealNumber % 100;
    if (year < FIRST_YEAR || year > LAST_YEAR || month < 1 || month > 12 || day < 1)
    {
        return false;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February stands as 29 in the table and loses a day outside leap years: 20240229 passes,
    // while 20230229 fails because 29 > 28.
    return day <= DAYS[month - 1] - (month == 2 && !leap ? 1 : 0);
}

std::string DailyDeal::DateText(std::uint32_t date)
{
    static const std::array<const char*, 12> MONTHS = {"January",   "February", "March",    "April",
                                                       "May",       "June",     "July",     "August",
                                                       "September", "October",  "November", "December"};
    const std::uint32_t month = date / 100 % 100;
    // A month such as 0 would index outside the names, so the bare number is returned instead.
    if (month < 1 || month > MONTHS.size())
    {
        return std::to_string(date);
    }
    return std::to_string(date % 100) + " " + MONTHS[month - 1] + " " + std::to_string(date / 10000);
}

bool DailyDeal::IsWon(const std::string& game, std::uint32_t date)
{
    return WonDays(game).contains(date);
}

void DailyDeal::MarkWon(const std::string& game, std::uint32_t date)
{
    if (game.empty())
    {
        return;
    }
    const std::string key = WinsKey(game);
    std::set<std::uint32_t> days;
    if (Platform::PlayerPrefs::HasKey(key))
    {
        const std::string stored = Platform::PlayerPrefs::GetString(key);
        if (auto parsed = ParseDays(stored))
        {
            days = std::move(*parsed);
        }
        else
        {
            // Kept aside rather than written over: whatever it was is not lost.
            Platform::PlayerPrefs::SetString(key + "Unreadable", stored);
            Platform::Debug::LogError("DailyDeal: \"" + key + "\" could not be read; it is kept as \"" + key +
                                      "Unreadable\" and the wins start again");
        }
    }
    // The set keeps the days sorted and unique, so marking the same day twice adds nothing.
    days.insert(date);
    Platform::PlayerPrefs::SetString(key, nlohmann::json(std::vector<std::uint32_t>(days.begin(), days.end())).dump());
}

int DailyDeal::WonCount(const std::string& game)
{
    return static_cast<int>(WonDays(game).size());
}

} // namespace Kerrowan::Controller
