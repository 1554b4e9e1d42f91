/*
 * Checks that a statistics record stays at its limits instead of overflowing, and that one
 * ordinary win fills in the stored text. The first test raises each kind of event three times on a
 * record already at its limits, then sends it through Format and Parse to see that it reads back
 * equal. The second starts from the FRESH text, applies the calls of a single win in order and
 * compares the whole formatted string.
 */
#include "game/StatisticsRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace
{

using Kerrowan::Controller::StatisticsRecord;

constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();
constexpr int32_t MAX32 = std::numeric_limits<int32_t>::max();

StatisticsRecord AtTheLimit()
{
    StatisticsRecord record;
    record.GameTimeAmount = MAX64;
    record.TimeForAllPlayedGames = MAX64;
    record.AverageGameTime = MAX64;
    record.PlayedGamesAmount = MAX32;
    record.WonGamesAmount = MAX32;
    record.MovesAmount = MAX64;
    record.AllScoreAmount = MAX64;
    record.AverageScoreAmount = MAX64;
    // Lower is better for the two best values, so against 1 the MAX64 offers of the last event are
    // a slower and longer win.
    record.BestGameTime = 1;
    record.BestGameMoves = 1;
    return record;
}

struct EventCase
{
    const char* Name;
    std::function<void(StatisticsRecord&)> Raise;
};

// Two entries chain their calls: the average score is updated only if the time update returned
// true, and the moves are offered only if the time offer returned false.
const EventCase EVENTS[] = {
    {"a second", [](StatisticsRecord& r) { r.CountSecond(); }},
    {"a move", [](StatisticsRecord& r) { r.CountMove(); }},
    {"a played game", [](StatisticsRecord& r) { r.CountPlayedGame(); }},
    {"a won game", [](StatisticsRecord& r) { r.CountWonGame(); }},
    {"the time of a win", [](StatisticsRecord& r) { r.AddPlayedGamesTime(MAX32); }},
    {"the score of a win", [](StatisticsRecord& r) { r.AddScore(MAX32); }},
    {"the averages", [](StatisticsRecord& r) { r.UpdateAverageTime() && r.UpdateAverageScore(); }},
    {"a slower and longer win", [](StatisticsRecord& r) { r.OfferBestTime(MAX64) || r.OfferBestMoves(MAX64); }},
};

TEST(StatisticsRecord, EveryEventAtTheLimitKeepsTheFiguresThereAndTheRecordReadable)
{
    for (const EventCase& event : EVENTS)
    {
        SCOPED_TRACE(event.Name);
        StatisticsRecord record = AtTheLimit();
        for (int i = 0; i < 3; ++i)
        {
            event.Raise(record);
        }
        EXPECT_EQ(record.MovesAmount, MAX64);
        EXPECT_EQ(record.PlayedGamesAmount, MAX32);
        EXPECT_EQ(record.WonGamesAmount, MAX32);
        EXPECT_EQ(record.TimeForAllPlayedGames, MAX64);
        EXPECT_EQ(record.AllScoreAmount, MAX64);
        // An event may recompute the average, so only its sign is checked; a total that wrapped
        // round would show as a negative value.
        EXPECT_GE(record.AverageGameTime, 0);
        const std::optional<StatisticsRecord> read = StatisticsRecord::Parse(record.Format());
        ASSERT_TRUE(read) << record.Format();
        EXPECT_EQ(*read, record);
    }
}

TEST(StatisticsRecord, AFreshRecordIsTenZerosAndAWinFillsItInStoredOrder)
{
    std::optional<StatisticsRecord> record = StatisticsRecord::Parse(StatisticsRecord::FRESH);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, StatisticsRecord());
    record->CountPlayedGame();
    record->CountMove();
    record->AddPlayedGamesTime(300);
    // One game is played but none is won yet, and the update must already succeed.
    EXPECT_TRUE(record->UpdateAverageTime());
    record->AddScore(2520);
    record->CountWonGame();
    EXPECT_TRUE(record->OfferBestTime(300));
    EXPECT_TRUE(record->OfferBestMoves(1));
    EXPECT_FALSE(record->OfferBestTime(300)) << "a tie is not better";
    EXPECT_TRUE(record->UpdateAverageScore());
    // CountSecond was not called, so the leading game time is still 0 although 300 was added to
    // the total.
    EXPECT_EQ(record->Format(), "0/300/300/1/1/1/2520/2520/300/1");
}

} // namespace
