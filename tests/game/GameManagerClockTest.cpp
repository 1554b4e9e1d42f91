/*
 * Checks the move-driven game clock, the time penalty and the score worked out at a win. The
 * table-driven suites for time text and win score call static functions of GameManager without a
 * scene. The other tests build the Klondike scene, push it forward through `driver` and read back
 * counters, labels and stored preferences. In those, the clock stays at 0 until a move is made, so
 * a test that needs seconds calls CardMove before it waits.
 */
#include "GameSceneFixture.h"
#include "support/StoredTexts.h"
#include "undo/KlondikeUndoData.h"
#include "undo/SavedGameSerializer.h"

#include <climits>

using Kerrowan::Controller::GameManager;

namespace
{

struct ClockCase
{
    int Seconds;
    const char* Label;

    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.Seconds << "s"; }
};

class ClockLabel : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P(ClockLabel, ShowsMinutesAndSecondsAndDropsHours)
{
    EXPECT_EQ(GameManager::FormatTime(GetParam().Seconds), GetParam().Label);
}

// Hours are dropped, not carried into the minutes: 3725 s is 1 h 2 min 5 s and shows "02:05", and
// a full hour wraps to "00:00".
INSTANTIATE_TEST_SUITE_P(Seconds, ClockLabel,
                         ::testing::Values(ClockCase{0, "00:00"}, ClockCase{59, "00:59"}, ClockCase{61, "01:01"},
                                           ClockCase{3599, "59:59"}, ClockCase{3600, "00:00"},
                                           ClockCase{3725, "02:05"}));

struct WinCase
{
    int Score;
    int Seconds;
    int Expected;

    friend void PrintTo(const WinCase& c, std::ostream* os)
    {
        *os << "score " << c.Score << " in " << c.Seconds << "s";
    }
};

class WinScore : public ::testing::TestWithParam<WinCase>
{
};

TEST_P(WinScore, AddsTheTimeBonusByIntegerDivision)
{
    EXPECT_EQ(GameManager::WinScore(GetParam().Score, GetParam().Seconds), GetParam().Expected);
}

// The bonus is 600000 / seconds, rounded down: 250 s gives 2400, plus 120 makes 2520, while 600001
// s gives 0. Zero seconds earns no bonus instead of dividing by zero, and a sum beyond INT_MAX
// stops at INT_MAX.
INSTANTIATE_TEST_SUITE_P(Wins, WinScore,
                         ::testing::Values(WinCase{40, 0, 40}, WinCase{0, 1, 600000}, WinCase{0, 7, 85714},
                                           WinCase{120, 250, 2520}, WinCase{15, 600001, 15},
                                           WinCase{INT_MAX - 5, 1, INT_MAX}));

class GameClock : public GameSceneTest
{
protected:
    // Minutes of game time pass on a coarse frame: the clock counts game time, not frames.
    void SetUp() override
    {
        // The base SetUp has to come first, because it creates a driver of its own that the next
        // line replaces with one stepping 0.1 s per frame.
        GameSceneTest::SetUp();
        driver = std::make_unique<Platform::HeadlessDriver>(1080, 1920, 0.1f);
    }

    // Runs frames until the clock shows `seconds` (each tick waits one second of game time).
    void RunClockTo(GameManager* gm, int seconds)
    {
        // The cap of 2000 frames, 200 s at 0.1 s each, ends the loop if the clock never starts.
        for (int frame = 0; frame < 200 * 10 && gm->TimeCount() < seconds; ++frame)
        {
            driver->Frames(1);
        }
        // Equality also catches a clock that jumped past the target. A failure here returns from
        // this helper only; the calling test goes on.
        ASSERT_EQ(gm->TimeCount(), seconds);
    }
};

TEST_F(GameClock, StartsWithTheFirstMoveAndCostsThirtyPointsEveryThirtySecondsDownToZero)
{
    GameManager* gm = BuildKlondike();
    ASSERT_NE(gm, nullptr);
    driver->Frames(1);
    gm->AddScoreValue(20);
    driver->Wait(2);
    EXPECT_EQ(gm->TimeCount(), 0) << "the clock waits for a move";

    gm->CardMove();
    RunClockTo(gm, 29);
    EXPECT_EQ(gm->ScoreCount(), 20);
    RunClockTo(gm, 30);
    EXPECT_EQ(gm->ScoreCount(), 0) << "20 - 30 is floored at 0";
    EXPECT_EQ(LabelText("TopBar/Stats/Time/Value"), "00:30");

    // The score is 0 at this point, so the next penalty has 50 points to take from: 50 - 30 leaves
    // 20 at 60 s, with no flooring involved.
    gm->AddScoreValue(50);
    RunClockTo(gm, 59);
    EXPECT_EQ(gm->ScoreCount(), 50);
    RunClockTo(gm, 60);
    EXPECT_EQ(gm->ScoreCount(), 20) << "the penalty repeats at 60 s without any move";
    EXPECT_EQ(LabelText("TopBar/Stats/Score/Value"), "20");
}

TEST_F(GameClock, AContinuedGameWithItsCountersAtTheLimitKeepsThemThere)
{
    auto stored = Kerrowan::Controller::SavedGameSerializer::DeserializeAs<Kerrowan::Controller::KlondikeUndoData>(
        TableTestSupport::StoredText("KlondikeLastGame"));
    ASSERT_TRUE(stored);
    stored->Steps = INT_MAX;
    stored->Score = INT_MAX;
    // One second short of the limit, so that a single tick reaches INT_MAX and the later wait
    // tries to go beyond it.
    stored->Time = INT_MAX - 1;
    Platform::PlayerPrefs::SetString("KlondikeLastGame", Kerrowan::Controller::SavedGameSerializer::Serialize(*stored));
    // Without this key the saved game would not be offered, and there would be no ContinueYesBtn
    // to tap.
    Platform::PlayerPrefs::SetInt("FirstPlay", 1);
    GameManager* gm = BuildKlondike();
    ASSERT_NE(gm, nullptr);
    driver->Frames(2);
    ASSERT_TRUE(driver->Tap("ContinueYesBtn"));
    driver->Wait(1);
    ASSERT_EQ(gm->StepCount(), INT_MAX);

    gm->CardMove();
    gm->AddScoreValue(10);
    // The target is only one second away because the clock resumes from the stored INT_MAX - 1, so
    // the frame cap is no obstacle.
    RunClockTo(gm, INT_MAX);
    driver->Wait(3);
    EXPECT_EQ(gm->StepCount(), INT_MAX);
    EXPECT_EQ(gm->ScoreCount(), INT_MAX);
    EXPECT_EQ(gm->TimeCount(), INT_MAX);
    EXPECT_EQ(LabelText("TopBar/Stats/Score/Value"), std::to_string(INT_MAX));
}

TEST_F(GameClock, StopsAtTheWinAndShowsTheResults)
{
    GameManager* gm = BuildKlondike();
    driver->Frames(1);
    gm->AddScoreValue(120);
    gm->CardMove();
    // The extra 0.05 s puts the win just after the second tick, clear of the boundary between 1
    // and 2.
    driver->Wait(2.05f);

    gm->HasWinGame();
    driver->Wait(3);
    EXPECT_EQ(gm->TimeCount(), 2);
    EXPECT_FALSE(gm->IsClockRunning());
    EXPECT_TRUE(IsActive("MultiplyPointsLayer"));
    EXPECT_FALSE(IsActive("CardLayer"));
    // The results appear only after the offer to multiply the points has been declined.
    gm->OnClickMultiplyPointsAlertNoBtn();
    driver->Wait(0.5f);
    EXPECT_TRUE(IsActive("WinLayer"));
    EXPECT_EQ(LabelText("WinLayer/Panel/TimeWinLabel"), "YOUR TIME: 00:02");
    // 600000 / 2 s = 300000, plus the 120 points scored.
    EXPECT_EQ(LabelText("WinLayer/Panel/ScoreWinLabel"), "YOUR SCORE: 300120");
    EXPECT_EQ(LabelText("WinLayer/Panel/StepsWinLabel"), "YOUR MOVES: 1");
    EXPECT_NE(LabelText("WinLayer/Panel/Body"), "") << "a congratulation is shown";
}

struct BestCase
{
    const char* Name;
    int Stored; // -1: nothing stored yet
    int Score;
    int Expected;

    friend void PrintTo(const BestCase& c, std::ostream* os) { *os << c.Name; }
};

// GameSceneTest is already a gtest fixture, so only the parameter interface is mixed in;
// TestWithParam would bring in a second ::testing::Test base.
class BestScore : public GameSceneTest, public ::testing::WithParamInterface<BestCase>
{
};

TEST_P(BestScore, KeepsTheHighestWinScore)
{
    // With -1 the key stays absent, which differs from a stored 0: the first case proves that a
    // win with 0 points still creates the key.
    if (GetParam().Stored >= 0)
    {
        Platform::PlayerPrefs::SetInt("WinBestScore", GetParam().Stored);
    }
    GameManager* gm = BuildKlondike();
    driver->Frames(1);
    // No move is made, so the clock stays at 0 and the win adds no time bonus. The final score is
    // therefore exactly the value added here.
    gm->AddScoreValue(GetParam().Score);
    gm->HasWinGame();
    ASSERT_TRUE(Platform::PlayerPrefs::HasKey("WinBestScore"));
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("WinBestScore"), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Wins, BestScore,
                         ::testing::Values(BestCase{"FirstWinIsStoredEvenAtZero", -1, 0, 0},
                                           BestCase{"HigherReplaces", 100, 300, 300},
                                           BestCase{"LowerKeepsTheStoredScore", 500, 300, 500},
                                           BestCase{"EqualStaysEqual", 300, 300, 300}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
