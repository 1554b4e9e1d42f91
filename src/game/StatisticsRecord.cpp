/*
 * Turns the ten lifetime figures into one line of text and back, and applies the game's events to
 * them. Parse fills a record only after ten pieces have passed its checks, so a caller gets a
 * whole record or none. The counting and adding methods go through Added, which keeps a figure
 * within its type. The averages do not follow the sums by themselves: they change when their
 * Update method is called, so the count and the sum must be brought up to date first.
 */
#include "game/StatisticsRecord.h"

#include "platform/core/Saturating.h"

#include <charconv>
#include <limits>

namespace Kerrowan::Controller
{

namespace
{

// The two figures held in 32 bits. Parse checks these positions against the int32_t limit, so the
// later narrowing casts lose nothing.
constexpr std::size_t PLAYED_GAMES_INDEX = 3;
constexpr std::size_t WON_GAMES_INDEX = 4;

// A figure plus a change, between 0 and the figure's limit.
template <class T> T Added(T figure, int64_t change)
{
    // Added up in 64 bits, so a 32-bit figure cannot wrap before the check: 2147483647 plus 1 is
    // 2147483648 here and comes back as 2147483647.
    const int64_t sum = Platform::SaturatingAdd<int64_t>(figure, change);
    if (sum < 0)
    {
        return 0;
    }
    return sum > std::numeric_limits<T>::max() ? std::numeric_limits<T>::max() : static_cast<T>(sum);
}

} // namespace

std::optional<StatisticsRecord> StatisticsRecord::Parse(std::string_view text)
{
    int64_t figures[FIGURE_COUNT] = {};
    std::size_t count = 0;
    std::size_t begin = 0;
    while (begin <= text.size() && count < FIGURE_COUNT)
    {
        std::size_t end = text.find('/', begin);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string_view piece = text.substr(begin, end - begin);
        // After the last piece end is text.size(), so begin lands one past it and the loop stops.
        begin = end + 1;
        if (piece.empty())
        {
            // The count stays put, so "5//7" gives 5 and 7 as neighbouring figures.
            continue;
        }
        int64_t value = 0;
        const auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character that does not fit: "12x" yields 12 and is
        // refused because last falls short of the end. A number too big for int64_t comes back as
        // an error.
        if (error != std::errc() || last != piece.data() + piece.size() || value < 0)
        {
            return std::nullopt;
        }
        if ((count == PLAYED_GAMES_INDEX || count == WON_GAMES_INDEX) && value > std::numeric_limits<int32_t>::max())
        {
            return std::nullopt;
        }
        figures[count++] = value;
    }
    if (count < FIGURE_COUNT)
    {
        return std::nullopt;
    }
    StatisticsRecord record;
    record.GameTimeAmount = figures[0];
    record.TimeForAllPlayedGames = figures[1];
    record.AverageGameTime = figures[2];
    record.PlayedGamesAmount = static_cast<int32_t>(figures[PLAYED_GAMES_INDEX]);
    record.WonGamesAmount = static_cast<int32_t>(figures[WON_GAMES_INDEX]);
    record.MovesAmount = figures[5];
    record.AllScoreAmount = figures[6];
    record.AverageScoreAmount = figures[7];
    record.BestGameTime = figures[8];
    record.BestGameMoves = figures[9];
    return record;
}

std::string StatisticsRecord::Format() const
{
    // Same order as Parse assigns them; changing one side alone would misread stored records.
    const int64_t figures[FIGURE_COUNT] = {GameTimeAmount, TimeForAllPlayedGames, AverageGameTime, PlayedGamesAmount,
                                           WonGamesAmount, MovesAmount,           AllScoreAmount,  AverageScoreAmount,
                                           BestGameTime,   BestGameMoves};
    std::string text;
    for (std::size_t i = 0; i < FIGURE_COUNT; ++i)
    {
        if (i > 0)
        {
            text += '/';
        }
        text += std::to_string(figures[i]);
    }
    return text;
}

void StatisticsRecord::CountSecond()
{
    GameTimeAmount = Added(GameTimeAmount, 1);
}

void StatisticsRecord::CountMove()
{
    MovesAmount = Added(MovesAmount, 1);
}

void StatisticsRecord::CountPlayedGame()
{
    PlayedGamesAmount = Added(PlayedGamesAmount, 1);
}

void StatisticsRecord::CountWonGame()
{
    WonGamesAmount = Added(WonGamesAmount, 1);
}

void StatisticsRecord::AddPlayedGamesTime(int64_t seconds)
{
    TimeForAllPlayedGames = Added(TimeForAllPlayedGames, seconds);
}

void StatisticsRecord::AddScore(int64_t score)
{
    AllScoreAmount = Added(AllScoreAmount, score);
}

bool StatisticsRecord::UpdateAverageTime()
{
    if (PlayedGamesAmount < 1)
    {
        return false;
    }
    // Integer division drops the fraction: 250 seconds over 3 games gives 83.
    AverageGameTime = TimeForAllPlayedGames / PlayedGamesAmount;
    return true;
}

bool StatisticsRecord::UpdateAverageScore()
{
    if (WonGamesAmount < 1)
    {
        return false;
    }
    AverageScoreAmount = AllScoreAmount / WonGamesAmount;
    return true;
}

bool StatisticsRecord::OfferBestTime(int64_t seconds)
{
    // A stored 0 gives way to whatever non-negative time is offered. With a best of 90, an offer
    // of 90 is refused and 89 is stored.
    if (seconds < 0 || (BestGameTime != 0 && BestGameTime <= seconds))
    {
        return false;
    }
    BestGameTime = seconds;
    return true;
}

bool StatisticsRecord::OfferBestMoves(int64_t moves)
{
    if (moves < 0 || (BestGameMoves != 0 && BestGameMoves <= moves))
    {
        return false;
    }
    BestGameMoves = moves;
    return true;
}

} // namespace Kerrowan::Controller
