#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kerrowan::Controller
{

// The ten lifetime figures of one variant, as the preferences store keeps them: decimals joined by "/", in this
// order. A value; what the statistics events do to it is here too, and every figure stays between 0 and its type's
// limit: a sum that would pass the limit stays at it.
class StatisticsRecord
{
public:
    static constexpr std::size_t FIGURE_COUNT = 10;
    static constexpr std::string_view FRESH = "0/0/0/0/0/0/0/0/0/0";
    // A record is ten numbers; stored text longer than this is not one, whatever it holds.
    static constexpr std::size_t MAX_TEXT_BYTES = 1024;

    int64_t GameTimeAmount = 0;        // seconds with the scene running
    int64_t TimeForAllPlayedGames = 0; // the clocks of the won games
    int64_t AverageGameTime = 0;       // as last computed
    int32_t PlayedGamesAmount = 0;
    int32_t WonGamesAmount = 0;
    int64_t MovesAmount = 0;        // undo steps included
    int64_t AllScoreAmount = 0;     // the win scores of the won games
    int64_t AverageScoreAmount = 0; // as last computed
    int64_t BestGameTime = 0;       // 0: no win yet
    int64_t BestGameMoves = 0;      // 0: no win yet

    // Ten non-negative decimals (empty pieces dropped, pieces past the tenth ignored, so a record of a later version
    // with more figures still reads); nothing otherwise.
    static std::optional<StatisticsRecord> Parse(std::string_view text);
    std::string Format() const;

    // --- The events' effects.
    void CountSecond();
    void CountMove();
    void CountPlayedGame();
    void CountWonGame();
    void AddPlayedGamesTime(int64_t seconds);
    void AddScore(int64_t score);
    bool UpdateAverageTime();            // false, nothing changed, while no game was played
    bool UpdateAverageScore();           // false, nothing changed, while no game was won
    bool OfferBestTime(int64_t seconds); // true when it is the first win or shorter than the best
    bool OfferBestMoves(int64_t moves);  // true when it is the first win or fewer than the best

    bool operator==(const StatisticsRecord&) const = default;
};

} // namespace Kerrowan::Controller
