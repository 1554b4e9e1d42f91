/*
 * Checks how the statistics controller turns game events into label texts and into one stored text
 * record per game type or draw rule. A test seeds the preferences if it needs old figures, has
 * Create build and activate the controller, runs frames for Start and the time counter, invokes
 * the controller's events and compares labels and record. Seeding has to come before Create,
 * because activation already reads the record. Time passes for the counter only when a test moves
 * the fixture's own clock.
 */
#include "game/StatisticsController.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/tripeaks/TripeaksCardLogic.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

using Kerrowan::Controller::CardLogic;
using Kerrowan::Controller::KlondikeCardLogic;
using Kerrowan::Controller::StatisticsController;
using Kerrowan::Model::Enum::DeckRule;
using namespace std::chrono_literals;

namespace
{

// Full strings rather than the controller's constants, so that tests can append a suffix such as
// ".corrupt".
const std::string ONE_KEY{StatisticsController::ONE_RULE_PREFS};
const std::string THREE_KEY{StatisticsController::THREE_RULE_PREFS};
const std::string SPIDER_KEY{StatisticsController::SPIDER_PREFS};
// A record is ten numbers separated by slashes. As the tests below show, the first is the game
// time, the fourth to seventh are games played, games won, moves and total score, and the last two
// are the best time and the best moves.
const std::string FRESH{StatisticsController::FRESH_RECORD};

// Engines built on inactive objects: the controller only looks at their class.
template <class Logic> Logic* MakeInactive()
{
    auto* object = Platform::GameObject::Create("Logic");
    // Comes before AddComponent, so the component is added to an inactive object and is not woken.
    object->SetActive(false);
    return object->AddComponent<Logic>();
}

// The labels the controller writes to, kept so that tests can read them. Create fills this struct
// by position, so the order of the fields matters.
struct Labels
{
    Platform::Text* GameTime = nullptr;
    Platform::Text* AverageTime = nullptr;
    Platform::Text* Played = nullptr;
    Platform::Text* Won = nullptr;
    Platform::Text* Moves = nullptr;
    Platform::Text* AverageScore = nullptr;
    Platform::Text* BestTime = nullptr;
    Platform::Text* BestMoves = nullptr;
    Platform::Text* Version = nullptr;
};

class StatisticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Engine::Reset();
        // The database lies in the test's temporary folder, so each test starts without stored
        // records and leaves the player's own alone.
        ASSERT_TRUE(Platform::PlayerPrefs::Open(_folder / "prefs.db"));
        Platform::Debug::Init(_folder.Path(), false);
        // Taking the problem lines also removes them, so lines from an earlier test cannot enter
        // this test's count.
        Platform::Debug::TakeRecentProblems();
        // Stands still from here on; only a test that adds to it makes wall-clock time pass.
        now = std::chrono::steady_clock::now();
        auto* toggles = Platform::GameObject::Create("Toggles");
        oneToggle = Platform::GameObject::Create("OneDrawRuleToggle", toggles)->AddComponent<Platform::Toggle>();
        threeToggle = Platform::GameObject::Create("ThreeDrawRuleToggle", toggles)->AddComponent<Platform::Toggle>();
        // An exclusive pair, as in the scene: the toggle switched off reports before the one switched on.
        auto* group = toggles->AddComponent<Platform::ToggleGroup>();
        oneToggle->SetGroup(group);
        threeToggle->SetGroup(group);
        // Matches the draw-one rule most tests start with, and sends no change event.
        oneToggle->SetIsOnWithoutNotify(true);
    }

    void TearDown() override
    {
        // The objects go first, while the preferences and the log they may use are still open.
        Platform::Engine::Reset();
        Platform::PlayerPrefs::Close();
        Platform::Debug::Shutdown();
    }

    // Without a table (the controller only reads CurrentRule); never woken, so it does not miss its card-size pile.
    static KlondikeCardLogic* MakeKlondike(DeckRule rule)
    {
        auto* logic = MakeInactive<KlondikeCardLogic>();
        logic->CurrentRule = rule;
        return logic;
    }

    // Builds the controller inactive, wires it as a scene would and activates it: that is its creation.
    StatisticsController* Create(CardLogic* logic)
    {
        // Replaces the pointer to any earlier controller, so a test that builds a second one
        // destroys the first beforehand.
        controllerObject = Platform::GameObject::Create("StatisticsController");
        controllerObject->SetActive(false);
        auto* controller = controllerObject->AddComponent<StatisticsController>();
        auto label = [&](const char* name)
        { return Platform::GameObject::Create(name, controllerObject)->AddComponent<Platform::Text>(); };
        // Must follow the field order of Labels. All entries have the same type, so two swapped
        // ones would compile and the tests would read the wrong label.
        labels = {label("GameTimeAmountText"), label("AverageGameTimeText"), label("PlayedGamesAmountText"),
                  label("WonGamesAmountText"), label("MovesAmountText"),     label("AverageScoreAmountText"),
                  label("BestGameTimeText"),   label("BestGameMovesText"),   label("GameVersionText")};
        controller->GameTimeAmountText = labels.GameTime;
        controller->AverageGameTimeText = labels.AverageTime;
        controller->PlayedGamesAmountText = labels.Played;
        controller->WonGamesAmountText = labels.Won;
        controller->MovesAmountText = labels.Moves;
        controller->AverageScoreAmountText = labels.AverageScore;
        controller->BestGameTimeText = labels.BestTime;
        controller->BestGameMovesText = labels.BestMoves;
        controller->GameVersionText = labels.Version;
        controller->SetCardLogicComponent(logic);
        controller->SetRuleToggles(oneToggle, threeToggle);
        // Reads the fixture's clock on each call, so a later change of now takes effect without
        // wiring the controller again.
        controller->WallClock = [this] { return now; };
        // Comes last, because activation reads the record and fills the labels: engine, labels,
        // toggles and clock must be in place by then.
        controllerObject->SetActive(true);
        return controller;
    }

    // The first frame runs Start; no fixed-rate step comes before it.
    static void StartFrame() { Platform::Engine::Frame(1 / 60.f); }
    // The first frame of a scene whose game controller deals a game: the controller counts it as played.
    static void DealFrame()
    {
        // Start runs before the game is counted, so the average score is worked out from the
        // record as it was before the deal.
        StartFrame();
        StatisticsController::Instance->PlayedGames.Invoke();
    }
    // At least one fixed-rate step.
    static void Step()
    {
        // Two frames cover about 33 ms, enough for a fixed-rate step even when a single frame
        // falls between two of them.
        Platform::Engine::Frame(1 / 60.f);
        Platform::Engine::Frame(1 / 60.f);
    }

    // The default text is no possible record, so a missing key cannot be mistaken for a stored
    // one.
    static std::string Stored(const std::string& key) { return Platform::PlayerPrefs::GetString(key, "<absent>"); }

    static int ProblemLinesNaming(const std::string& text)
    {
        // Empties the list of recent problems, so a second call would count only lines logged
        // since the first.
        const auto lines = Platform::Debug::TakeRecentProblems();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    TempFolder _folder;
    std::chrono::steady_clock::time_point now;
    Platform::Toggle* oneToggle = nullptr;
    Platform::Toggle* threeToggle = nullptr;
    Platform::GameObject* controllerObject = nullptr;
    Labels labels;
};

TEST_F(StatisticsTest, FirstStartCreatesAFreshRecordAndLeavesThePlayedGameToTheDeal)
{
    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));
    EXPECT_EQ(StatisticsController::Instance.Get(), stats);
    // Creation alone stores the fresh record, before any frame has run.
    EXPECT_EQ(Stored(ONE_KEY), FRESH);
    EXPECT_EQ(labels.Played->GetText(), "0");
    EXPECT_EQ(labels.BestTime->GetText(), "00:00:00");

    StartFrame();
    EXPECT_EQ(Stored(ONE_KEY), FRESH) << "a continued game was counted when it was dealt";

    stats->PlayedGames.Invoke();
    EXPECT_EQ(Stored(ONE_KEY), "0/0/0/1/0/0/0/0/0/0");
    EXPECT_EQ(labels.Played->GetText(), "1");
    EXPECT_EQ(labels.AverageTime->GetText(), "00:00:00");
    EXPECT_EQ(labels.AverageScore->GetText(), "0");
    // Only the record of the rule in play is created; the draw-three one appears when that rule is
    // first shown.
    EXPECT_EQ(Stored(THREE_KEY), "<absent>");
}

// Sends the events of one won game and checks which piece each changes. The average time is 120 /
// 1 game = 120. The eighth piece stays 0 although the score is now 2520, because the average score
// is not recomputed by these events.
TEST_F(StatisticsTest, TheWinEventsAreStoredInRecordOrder)
{
    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));
    DealFrame();

    stats->PlayedGamesTime.Invoke(120);
    stats->AverageTime.Invoke();
    stats->IncreaseScore.Invoke(2520);
    stats->IncreaseWonGames.Invoke();
    stats->BestTime.Invoke(120);
    stats->BestMoves.Invoke(85);
    stats->Moves.Invoke();

    EXPECT_EQ(Stored(ONE_KEY), "0/120/120/1/1/1/2520/0/120/85");
    EXPECT_EQ(labels.Won->GetText(), "1");
    EXPECT_EQ(labels.Moves->GetText(), "1");
    EXPECT_EQ(labels.BestTime->GetText(), "00:02:00");
    EXPECT_EQ(labels.BestMoves->GetText(), "85");
}

// The deal and two more events make three played games, so 300 s / 3 = 100 s, shown as 00:01:40.
// Games that were not won lower the average too.
TEST_F(StatisticsTest, AverageGameTimeDividesTheWonTimeByThePlayedGames)
{
    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));
    DealFrame();
    stats->PlayedGames.Invoke();
    stats->PlayedGames.Invoke();

    stats->PlayedGamesTime.Invoke(300);
    stats->AverageTime.Invoke();

    EXPECT_EQ(stats->AverageGameTime(), 100);
    EXPECT_EQ(labels.AverageTime->GetText(), "00:01:40");
}

// The seeded record has a score of 1000 over 2 won games, giving 500; the 5 played games do not
// enter. After a win worth 2000 the label still shows 500, and only a new controller's Start works
// out 3000 / 3 = 1000.
TEST_F(StatisticsTest, AverageScoreIsRecomputedOnlyWhenTheControllerStarts)
{
    Platform::PlayerPrefs::SetString(ONE_KEY, "0/0/0/5/2/0/1000/0/0/0");
    KlondikeCardLogic* logic = MakeKlondike(DeckRule::ONE_RULE);
    StatisticsController* stats = Create(logic);
    StartFrame();
    ASSERT_EQ(labels.AverageScore->GetText(), "500");

    stats->IncreaseScore.Invoke(2000);
    stats->IncreaseWonGames.Invoke();
    EXPECT_EQ(labels.AverageScore->GetText(), "500");

    // The engine object is separate and survives, so the second controller can be given the same
    // one.
    Platform::GameObject::Destroy(controllerObject);
    Create(logic);
    StartFrame();
    EXPECT_EQ(labels.AverageScore->GetText(), "1000");
}

// One stored best, one new result and the best expected afterwards. The test uses the same three
// numbers for time and for moves, as both follow the same rule.
struct BestCase
{
    long long Stored;
    long long Win;
    long long Expected;

    friend void PrintTo(const BestCase& c, std::ostream* os) { *os << "stored " << c.Stored << ", won " << c.Win; }
};

class BestFigures : public StatisticsTest, public ::testing::WithParamInterface<BestCase>
{
};

TEST_P(BestFigures, AWinReplacesTheBestOnlyWhenShorterOrNoneYet)
{
    const BestCase c = GetParam();
    const std::string best = std::to_string(c.Stored);
    // The best time and best moves are the last two pieces. A stored 0 means that there is no best
    // yet, not an unbeatable one.
    Platform::PlayerPrefs::SetString(ONE_KEY, "0/0/0/1/1/0/0/0/" + best + "/" + best);
    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));

    stats->BestTime.Invoke(c.Win);
    stats->BestMoves.Invoke(c.Win);

    EXPECT_EQ(stats->BestGameTime(), c.Expected);
    EXPECT_EQ(stats->BestGameMoves(), c.Expected);
    const std::string expected = std::to_string(c.Expected);
    EXPECT_EQ(Stored(ONE_KEY), "0/0/0/1/1/0/0/0/" + expected + "/" + expected);
}

// With no best yet, 500 is taken. Against a best of 300, an equal result changes nothing, 200
// replaces it and 400 does not.
INSTANTIATE_TEST_SUITE_P(Wins, BestFigures,
                         ::testing::Values(BestCase{0, 500, 500}, BestCase{300, 300, 300}, BestCase{300, 200, 200},
                                           BestCase{300, 400, 300}));

struct TimeCase
{
    long long Seconds;
    const char* Text;

    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.Seconds << "s"; }
};

class TimeFormat : public ::testing::TestWithParam<TimeCase>
{
};

// Calls the conversion directly, without a controller or an engine, so this class does not need
// the StatisticsTest fixture.
TEST_P(TimeFormat, ShowsHoursMinutesAndSecondsWithUnlimitedHours)
{
    EXPECT_EQ(StatisticsController::ConvertLongToTimeFormat(GetParam().Seconds), GetParam().Text);
}

// 3725 is 1 x 3600 + 2 x 60 + 5, hence 01:02:05. 86399 is the last second of a day, and 360000
// shows that the hours neither wrap at 24 nor stop at two digits.
INSTANTIATE_TEST_SUITE_P(Seconds, TimeFormat,
                         ::testing::Values(TimeCase{0, "00:00:00"}, TimeCase{59, "00:00:59"},
                                           TimeCase{3725, "01:02:05"}, TimeCase{86399, "23:59:59"},
                                           TimeCase{360000, "100:00:00"}));

TEST_F(StatisticsTest, BestTimeLabelShowsTheTimeFormat)
{
    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));
    stats->BestTime.Invoke(3725);
    EXPECT_EQ(labels.BestTime->GetText(), "01:02:05");
}

TEST_F(StatisticsTest, DrawOneAndDrawThreeKeepSeparateRecords)
{
    KlondikeCardLogic* logic = MakeKlondike(DeckRule::ONE_RULE);
    StatisticsController* stats = Create(logic);
    DealFrame();
    stats->Moves.Invoke();
    stats->Moves.Invoke();
    ASSERT_EQ(Stored(ONE_KEY), "0/0/0/1/0/2/0/0/0/0");

    // A new draw-three game: the rule changes, then the window's toggles follow it.
    logic->CurrentRule = DeckRule::THREE_RULE;
    // Switching the toggle loads the other record, so the two moves made under draw-one leave the
    // label while their record stays stored.
    stats->InitRuleToggle(DeckRule::THREE_RULE);
    EXPECT_EQ(labels.Moves->GetText(), "0");
    stats->PlayedGames.Invoke();
    stats->Moves.Invoke();

    EXPECT_EQ(Stored(THREE_KEY), "0/0/0/1/0/1/0/0/0/0");
    EXPECT_EQ(Stored(ONE_KEY), "0/0/0/1/0/2/0/0/0/0");
}

// Gives the two records different move counts, 5 and 9, so the label alone tells which one is
// shown.
TEST_F(StatisticsTest, RuleTogglesSwitchTheShownRecord)
{
    Platform::PlayerPrefs::SetString(ONE_KEY, "0/0/0/0/0/5/0/0/0/0");
    Platform::PlayerPrefs::SetString(THREE_KEY, "0/0/0/0/0/9/0/0/0/0");
    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));
    ASSERT_EQ(labels.Moves->GetText(), "5");

    stats->InitRuleToggle(DeckRule::THREE_RULE);
    EXPECT_EQ(stats->CurrentStatisticRule(), DeckRule::THREE_RULE);
    EXPECT_EQ(labels.Moves->GetText(), "9");
    EXPECT_FALSE(oneToggle->IsOn());
    EXPECT_TRUE(threeToggle->IsOn());

    stats->InitRuleToggle(DeckRule::ONE_RULE);
    EXPECT_EQ(stats->CurrentStatisticRule(), DeckRule::ONE_RULE);
    EXPECT_EQ(labels.Moves->GetText(), "5");
    EXPECT_TRUE(oneToggle->IsOn());
    EXPECT_FALSE(threeToggle->IsOn());

    // The player taps the draw-three toggle: its handler ignores the new value and shows its rule.
    threeToggle->SetIsOn(true);
    // Switching this toggle on also switches the draw-one toggle off, and that one's handler runs
    // first and shows its own record. The draw-three handler comes second and so decides the
    // result; in the opposite order the label would end at 5.
    EXPECT_EQ(labels.Moves->GetText(), "9");
}

// The counter adds one when at least a second has passed since its last count, and then measures
// anew. After the first count, 500 ms is too little; 500 + 600 = 1100 ms gives the second. A whole
// hour still adds only one, so time away from the game is not counted as play. Each count is
// stored at once as the record's first piece.
TEST_F(StatisticsTest, TimeCounterAddsOnePerWallClockSecond)
{
    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));
    DealFrame();

    Step();
    EXPECT_EQ(stats->GameTimeAmount(), 1) << "the first step after creation counts at once";
    now += 500ms;
    Step();
    EXPECT_EQ(stats->GameTimeAmount(), 1);
    now += 600ms;
    Step();
    EXPECT_EQ(stats->GameTimeAmount(), 2);
    now += 1h;
    Step();
    EXPECT_EQ(stats->GameTimeAmount(), 3) << "a long pause counts once";
    EXPECT_EQ(labels.GameTime->GetText(), "00:00:03");
    EXPECT_EQ(Stored(ONE_KEY), "3/0/0/1/0/0/0/0/0/0");
}

// While the draw-three record is shown for a draw-one game, neither record gains time. On
// switching back, the 5 s that went by are enough for one count but add only one, so 1 becomes 2.
TEST_F(StatisticsTest, TimeCounterPausesWhileTheShownRuleDiffersFromTheGame)
{
    KlondikeCardLogic* logic = MakeKlondike(DeckRule::ONE_RULE);
    StatisticsController* stats = Create(logic);
    StartFrame();
    Step();
    ASSERT_EQ(stats->GameTimeAmount(), 1);

    stats->InitRuleToggle(DeckRule::THREE_RULE);
    now += 5s;
    Step();
    EXPECT_EQ(stats->GameTimeAmount(), 0) << "the draw-three record is shown and untouched";
    EXPECT_EQ(Stored(THREE_KEY), FRESH);

    stats->InitRuleToggle(DeckRule::ONE_RULE);
    Step();
    EXPECT_EQ(stats->GameTimeAmount(), 2);
}

// The class of the rules engine alone selects the key. No frame runs here, so an event is stored
// even before Start.
TEST_F(StatisticsTest, SpiderAndTripeaksWriteTheirOwnRecords)
{
    Create(MakeInactive<Kerrowan::Controller::SpiderCardLogic>())->Moves.Invoke();
    Platform::GameObject::Destroy(controllerObject);
    Create(MakeInactive<Kerrowan::Controller::TripeaksCardLogic>())->Moves.Invoke();
    Platform::GameObject::Destroy(controllerObject);

    EXPECT_EQ(Stored(SPIDER_KEY), "0/0/0/0/0/1/0/0/0/0");
    EXPECT_EQ(Stored(std::string(StatisticsController::TRIPEAKS_PREFS)), "0/0/0/0/0/1/0/0/0/0");
}

TEST_F(StatisticsTest, FreecellReadsAndWritesItsOwnRecord)
{
    const std::string freecellKey{StatisticsController::FREECELL_PREFS};
    Platform::PlayerPrefs::SetString(freecellKey, "0/0/0/0/0/7/0/0/0/0");
    StatisticsController* stats = Create(MakeInactive<Kerrowan::Controller::FreecellCardLogic>());
    // The label already shows 7 before any frame, so the old record is read on creation and the
    // next move continues from it.
    ASSERT_EQ(labels.Moves->GetText(), "7");

    stats->Moves.Invoke();
    EXPECT_EQ(Stored(freecellKey), "0/0/0/0/0/8/0/0/0/0");
}

// With a null engine there is no key to use: the events still count in memory, but the seeded
// Spider record stays the only key in the preferences.
TEST_F(StatisticsTest, WithoutARulesEngineNothingIsReadOrWrittenButFiguresChange)
{
    Platform::PlayerPrefs::SetString(SPIDER_KEY, "0/0/0/0/0/7/0/0/0/0");
    StatisticsController* stats = Create(nullptr);
    DealFrame();
    stats->Moves.Invoke();

    EXPECT_EQ(stats->PlayedGamesAmount(), 1);
    EXPECT_EQ(stats->MovesAmount(), 1);
    EXPECT_EQ(Platform::PlayerPrefs::Keys(), std::vector<std::string>{SPIDER_KEY});
}

TEST_F(StatisticsTest, VersionLabelShowsTheAppVersion)
{
    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));
    EXPECT_EQ(stats->GameVersion(), Platform::Application::Version());
    EXPECT_EQ(labels.Version->GetText(), "GAME VERSION V." + Platform::Application::Version());
}

// The toggles are separate objects that outlive the controller, so its handlers have to be removed
// when it is destroyed.
TEST_F(StatisticsTest, DestructionDetachesTheToggleHandlers)
{
    Create(MakeKlondike(DeckRule::ONE_RULE));
    ASSERT_EQ(oneToggle->OnValueChanged().ListenerCount(), 1);

    Platform::GameObject::Destroy(controllerObject);

    EXPECT_FALSE(StatisticsController::Instance);
    EXPECT_EQ(oneToggle->OnValueChanged().ListenerCount(), 0);
    EXPECT_EQ(threeToggle->OnValueChanged().ListenerCount(), 0);
    // A handler left behind would be called here on a destroyed controller.
    threeToggle->SetIsOn(true);
}

// A stored record and the win rate, in percent, expected from its fourth and fifth pieces.
struct RateCase
{
    const char* Record;
    double Rate;

    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.Record; }
};

class WinRate : public StatisticsTest, public ::testing::WithParamInterface<RateCase>
{
};

TEST_P(WinRate, IsWonOverPlayedInPercent)
{
    Platform::PlayerPrefs::SetString(ONE_KEY, GetParam().Record);
    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));
    EXPECT_DOUBLE_EQ(stats->WinRate(), GetParam().Rate);
}

// No played games gives 0 instead of a division by zero; 1 won of 4 played gives 25.
INSTANTIATE_TEST_SUITE_P(Records, WinRate,
                         ::testing::Values(RateCase{"0/0/0/0/0/0/0/0/0/0", 0}, RateCase{"0/0/0/4/1/0/0/0/0/0", 25},
                                           RateCase{"0/0/0/3/3/0/0/0/0/0", 100}));

class MalformedRecord : public StatisticsTest, public ::testing::WithParamInterface<const char*>
{
};

// The unreadable text moves to a second key ending in ".corrupt", so nothing the player had is
// lost, and the normal key starts again from a fresh record. The deal at the end shows that
// counting goes on from there.
TEST_P(MalformedRecord, IsKeptAsideLoggedOnceAndReplacedByAFreshRecord)
{
    const std::string bad = GetParam();
    Platform::PlayerPrefs::SetString(ONE_KEY, bad);

    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));

    EXPECT_EQ(Stored(ONE_KEY + ".corrupt"), bad);
    EXPECT_EQ(Stored(ONE_KEY), FRESH);
    EXPECT_EQ(ProblemLinesNaming(ONE_KEY), 1);
    EXPECT_EQ(stats->MovesAmount(), 0);
    EXPECT_EQ(labels.Played->GetText(), "0");
    DealFrame();
    EXPECT_EQ(Stored(ONE_KEY), "0/0/0/1/0/0/0/0/0/0");
}

// Among these are a record with only nine pieces, a word, a fraction, a trailing letter, a leading
// space and a negative number. 2147483648 is one more than a signed 32-bit number holds, and
// 9223372036854775808 one more than a signed 64-bit number holds, so overflow is rejected and not
// cut off.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedRecord,
                         ::testing::Values("", "0/0/0/0/0/0/0/0/0", "0/0/0/0/zero/0/0/0/0/0", "0/0/0/1.5/0/0/0/0/0/0",
                                           "0/0/0/0/0/0/0/0/0/7x", " 1/0/0/0/0/0/0/0/0/0", "-1/0/0/0/0/0/0/0/0/0",
                                           "0/0/0/2147483648/0/0/0/0/0/0", "0/0/0/0/0/0/0/0/0/9223372036854775808"));

// Empty pieces are skipped and whatever follows the tenth number is ignored. Without the gap after
// the first slash, 6 is the sixth number and so the move count; if the gap were read as 0, the 6
// would slip to the score and the moves would be 0.
TEST_F(StatisticsTest, EmptyAndExtraPiecesAreNotMalformed)
{
    Platform::PlayerPrefs::SetString(ONE_KEY, "0//0/0/0/0/6/0/0/0/0/42/");
    StatisticsController* stats = Create(MakeKlondike(DeckRule::ONE_RULE));
    EXPECT_EQ(stats->MovesAmount(), 6);
    EXPECT_EQ(Stored(ONE_KEY + ".corrupt"), "<absent>");
}

} // namespace
