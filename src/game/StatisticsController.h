#pragma once

#include "game/StatisticsRecord.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/storage/PlayerPrefs.h"
#include "variants/klondike/DeckRule.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Text;
class Toggle;
} // namespace Platform

namespace Kerrowan::Controller
{

class CardLogic;

// Ten lifetime figures of the scene's variant (Klondike: one record per draw rule), kept in the preferences store
// as "/"-joined decimals and rewritten after every change; also the seconds spent in the scene and the app version.
//
// The game raises the twelve events; it never calls the handlers itself. Raising an event nobody listens to does
// nothing, so a caller only checks that the controller exists:
//     if (StatisticsController::Instance) { StatisticsController::Instance->Moves.Invoke(); }
class StatisticsController : public Platform::Component
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr std::string_view ONE_RULE_PREFS = "STATISTICS_ONE_DECK_RULE";
    static constexpr std::string_view THREE_RULE_PREFS = "STATISTICS_THREE_DECK_RULE";
    static constexpr std::string_view SPIDER_PREFS = "STATISTICS_SPIDER";
    static constexpr std::string_view FREECELL_PREFS = "STATISTICS_FREECELL";
    static constexpr std::string_view TRIPEAKS_PREFS = "STATISTICS_TRIPEAKS";
    static constexpr std::string_view FRESH_RECORD = StatisticsRecord::FRESH;
    static constexpr std::string_view CORRUPT_SUFFIX = ".corrupt";

    // Set when a controller is created; reads null once that controller is destroyed.
    static Platform::Ref<StatisticsController> Instance;

    // --- Events: the controller's handlers are attached at creation and detached at destruction.
    Platform::Event<> SaveStat;
    Platform::Event<> GetStat;
    Platform::Event<long long> IncreaseGamesTime;
    Platform::Event<> PlayedGames;
    Platform::Event<long long> PlayedGamesTime;
    Platform::Event<long long> IncreaseScore;
    Platform::Event<> IncreaseWonGames;
    Platform::Event<> AverageTime;
    Platform::Event<long long> BestTime;
    Platform::Event<> AverageScore;
    Platform::Event<long long> BestMoves;
    Platform::Event<> Moves;

    // --- Scene wiring. Each label shows exactly its formatted figure; the window puts the captions beside it.
    Platform::Ref<Platform::Text> GameTimeAmountText;
    Platform::Ref<Platform::Text> AverageGameTimeText;
    Platform::Ref<Platform::Text> PlayedGamesAmountText;
    Platform::Ref<Platform::Text> WonGamesAmountText;
    Platform::Ref<Platform::Text> MovesAmountText;
    Platform::Ref<Platform::Text> AverageScoreAmountText;
    Platform::Ref<Platform::Text> BestGameTimeText;
    Platform::Ref<Platform::Text> BestGameMovesText;
    Platform::Ref<Platform::Text> GameVersionText;
    void SetCardLogicComponent(CardLogic* cardLogic);
    // Both must be set before the controller is created: creation attaches the rule handlers. They must form an
    // exclusive pair (one ToggleGroup): the handlers ignore the new value, so the toggle that reports last decides.
    void SetRuleToggles(Platform::Toggle* oneDrawRuleToggle, Platform::Toggle* threeDrawRuleToggle);

    // Wall-clock source of the second counter; tests replace it.
    std::function<TimePoint()> WallClock = [] { return std::chrono::steady_clock::now(); };

    // --- The figures, in stored order.
    int64_t GameTimeAmount() const { return _record.GameTimeAmount; }
    void SetGameTimeAmount(int64_t value);
    int64_t TimeForAllPlayedGames() const { return _record.TimeForAllPlayedGames; }
    void SetTimeForAllPlayedGames(int64_t value) { _record.TimeForAllPlayedGames = value; }
    int64_t AverageGameTime() const { return _record.AverageGameTime; }
    void SetAverageGameTime(int64_t value);
    int64_t PlayedGamesAmount() const { return _record.PlayedGamesAmount; }
    void SetPlayedGamesAmount(int32_t value);
    int64_t WonGamesAmount() const { return _record.WonGamesAmount; }
    void SetWonGamesAmount(int32_t value);
    int64_t MovesAmount() const { return _record.MovesAmount; }
    void SetMovesAmount(int64_t value);
    int64_t AllScoreAmount() const { return _record.AllScoreAmount; }
    void SetAllScoreAmount(int64_t value) { _record.AllScoreAmount = value; }
    int64_t AverageScoreAmount() const { return _record.AverageScoreAmount; }
    void SetAverageScoreAmount(int64_t value);
    int64_t BestGameTime() const { return _record.BestGameTime; }
    void SetBestGameTime(int64_t value);
    int64_t BestGameMoves() const { return _record.BestGameMoves; }
    void SetBestGameMoves(int64_t value);
    // The ten figures as one value.
    const StatisticsRecord& Record() const { return _record; }

    // Won games as a percentage of played games, 0..100; 0 while none was played.
    double WinRate() const;

    // The Klondike rule whose record is shown (and, while it differs from the game's rule, the counter pauses).
    Kerrowan::Model::Enum::DeckRule CurrentStatisticRule() const { return _currentStatisticRule; }
    void SetCurrentStatisticRule(Kerrowan::Model::Enum::DeckRule rule) { _currentStatisticRule = rule; }
    const std::string& GameVersion() const { return _gameVersion; }
    void SetGameVersion(std::string version);

    // Switches the window's rule toggles, with notification, so the record of `rule` is shown.
    void InitRuleToggle(Kerrowan::Model::Enum::DeckRule rule);

    // "hh:mm:ss", hours unlimited.
    static std::string ConvertLongToTimeFormat(int64_t timeAmount);

    // Played and won games of a stored record, read without a controller (the home screen's summary); nothing for
    // a record that is missing or unreadable, which the game's own controller reports and replaces when it loads.
    struct PlayedAndWon
    {
        int64_t Played = 0;
        int64_t Won = 0;
    };
    static std::optional<PlayedAndWon> StoredPlayedAndWon(std::string_view prefsKey);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // Handlers.
    void IncreaseMovesAmount();
    void IncreasePlayedGamesAmount();
    void IncreasePlayedGamesTime(long long value);
    void GetAverageGameTime();
    void IncreaseScoreAmount(long long value);
    void IncreaseWonGamesAmount();
    void SetBestWinTime(long long value);
    void SetBestWinMoves(long long value);
    void GetAverageScore();
    // The second counter's saves come every second: they commit soon, every other change at once.
    void SaveStatisticInPrefs(Platform::PlayerPrefs::Commit when = Platform::PlayerPrefs::Commit::Now);
    void GetStatisticFromPrefs();
    void OnOneDrawRuleChanged();
    void OnThreeDrawRuleChanged();

    void GameTimer();
    // Klondike's record follows `klondikeRule`: the game's rule when writing, the shown rule when reading.
    std::optional<std::string> KeyFor(Kerrowan::Model::Enum::DeckRule klondikeRule) const;
    void SaveByRule(const std::string& prefsByRule, Platform::PlayerPrefs::Commit when);
    void GetByRule(const std::string& prefsByRule);
    // Shows every figure of the record (the labels are the window's).
    void ApplyRecord(const StatisticsRecord& record);

    StatisticsRecord _record;

    Kerrowan::Model::Enum::DeckRule _currentStatisticRule = Kerrowan::Model::Enum::DeckRule::ONE_RULE;
    Platform::Ref<CardLogic> _cardLogicComponent;
    Platform::Ref<Platform::Toggle> _oneDrawRuleToggle;
    Platform::Ref<Platform::Toggle> _threeDrawRuleToggle;
    std::string _gameVersion;
    TimePoint _lastTime = TimePoint::min();
    int32_t _time = 1;

    std::vector<std::pair<Platform::Event<>*, int>> _plainHandlers;
    std::vector<std::pair<Platform::Event<long long>*, int>> _valueHandlers;
};

} // namespace Kerrowan::Controller
