#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Kerrowan::Controller
{

// One deal a day per game, the same for every player: the date's deal number, YYYYMMDD of the local date
// (15 June 2024 is deal 20240615). The days a game's daily deal was won are kept under "<Game>DailyWins" (the game
// names of DealSettings) as a JSON array of those numbers.
class DailyDeal
{
public:
    // Today's date as YYYYMMDD, or the day set for a test.
    static std::uint32_t Today();
    static void SetToday(std::optional<std::uint32_t> date);

    static std::uint32_t DealNumberOf(std::uint32_t date) { return date; }
    // Whether a deal number is a date's, so that deal is that day's daily deal (a random deal never is one).
    static bool IsDateNumber(std::uint32_t dealNumber);
    // "15 June 2024".
    static std::string DateText(std::uint32_t date);

    static bool IsWon(const std::string& game, std::uint32_t date);
    static void MarkWon(const std::string& game, std::uint32_t date);
    static int WonCount(const std::string& game);
};

} // namespace Kerrowan::Controller
