/*
 * Keeps one record of figures in memory, shows it on the labels and writes it to the preferences
 * store under a key chosen by the type of the card logic. Awake attaches the handlers to the
 * events and raises GetStat to load the record; Start then asks for fresh averages. From there an
 * event runs a handler, which changes _record, updates the label where there is one, and saves.
 * FixedUpdate drives the second counter, which ends in the same save. For Klondike the rule
 * toggles switch _currentStatisticRule and reload. The card logic and the toggles have to be set
 * before Awake.
 */
#include "game/StatisticsController.h"

#include "platform/core/Application.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "table/CardLogic.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/tripeaks/TripeaksCardLogic.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Enum::DeckRule;

Platform::Ref<StatisticsController> StatisticsController::Instance;

namespace
{

void WriteLabel(const Platform::Ref<Platform::Text>& label, std::string text)
{
    if (label)
    {
        label->SetText(std::move(text));
    }
}

// Pads to two characters but does not cut: 7 gives "07", 123 stays "123".
std::string TwoDigits(int64_t value)
{
    std::string text = std::to_string(value);
    if (text.size() < 2)
    {
        text.insert(0, 2 - text.size(), '0');
    }
    return text;
}

} // namespace

std::optional<StatisticsController::PlayedAndWon> StatisticsController::StoredPlayedAndWon(std::string_view prefsKey)
{
    const std::string key{prefsKey};
    if (!Platform::PlayerPrefs::HasKey(key))
    {
        return std::nullopt;
    }
    const std::optional<StatisticsRecord> record = StatisticsRecord::Parse(Platform::PlayerPrefs::GetString(key));
    if (!record)
    {
        return std::nullopt;
    }
    return PlayedAndWon{record->PlayedGamesAmount, record->WonGamesAmount};
}

// --- Variants

std::optional<std::string> StatisticsController::KeyFor(DeckRule klondikeRule) const
{
    const CardLogic* cardLogic = _cardLogicComponent.Get();
    if (cardLogic == nullptr)
    {
        return std::nullopt;
    }
    // Only Klondike looks at the rule; the other variants have one key each, whatever is passed. A
    // logic of none of these types gets no key, so its figures are neither loaded nor saved.
    if (dynamic_cast<const KlondikeCardLogic*>(cardLogic) != nullptr)
    {
        switch (klondikeRule)
        {
        case DeckRule::ONE_RULE:
            return std::string(ONE_RULE_PREFS);
        case DeckRule::THREE_RULE:
            return std::string(THREE_RULE_PREFS);
        }
        return std::nullopt;
    }
    if (dynamic_cast<const SpiderCardLogic*>(cardLogic) != nullptr)
    {
        return std::string(SPIDER_PREFS);
    }
    if (dynamic_cast<const FreecellCardLogic*>(cardLogic) != nullptr)
    {
        return std::string(FREECELL_PREFS);
    }
    if (dynamic_cast<const TripeaksCardLogic*>(cardLogic) != nullptr)
    {
        return std::string(TRIPEAKS_PREFS);
    }
    return std::nullopt;
}

// --- Scene wiring

void StatisticsController::SetCardLogicComponent(CardLogic* cardLogic)
{
    _cardLogicComponent = cardLogic;
}

void StatisticsController::SetRuleToggles(Platform::Toggle* oneDrawRuleToggle, Platform::Toggle* threeDrawRuleToggle)
{
    _oneDrawRuleToggle = oneDrawRuleToggle;
    _threeDrawRuleToggle = threeDrawRuleToggle;
}

// --- Figures

void StatisticsController::SetGameTimeAmount(int64_t value)
{
    // Handlers that have already changed _record call these setters with the record's own value,
    // just to refresh the label. The setters do not save; that is left to the handlers.
    _record.GameTimeAmount = value;
    WriteLabel(GameTimeAmountText, ConvertLongToTimeFormat(value));
}

void StatisticsController::SetAverageGameTime(int64_t value)
{
    _record.AverageGameTime = value;
    WriteLabel(AverageGameTimeText, ConvertLongToTimeFormat(value));
}

void StatisticsController::SetPlayedGamesAmount(int32_t value)
{
    _record.PlayedGamesAmount = value;
    WriteLabel(PlayedGamesAmountText, std::to_string(value));
}

void StatisticsController::SetWonGamesAmount(int32_t value)
{
    _record.WonGamesAmount = value;
    WriteLabel(WonGamesAmountText, std::to_string(value));
}

void StatisticsController::SetMovesAmount(int64_t value)
{
    _record.MovesAmount = value;
    WriteLabel(MovesAmountText, std::to_string(value));
}

void StatisticsController::SetAverageScoreAmount(int64_t value)
{
    _record.AverageScoreAmount = value;
    WriteLabel(AverageScoreAmountText, std::to_string(value));
}

void StatisticsController::SetBestGameTime(int64_t value)
{
    _record.BestGameTime = value;
    WriteLabel(BestGameTimeText, ConvertLongToTimeFormat(value));
}

void StatisticsController::SetBestGameMoves(int64_t value)
{
    _record.BestGameMoves = value;
    WriteLabel(BestGameMovesText, std::to_string(value));
}

double StatisticsController::WinRate() const
{
    if (_record.PlayedGamesAmount <= 0)
    {
        return 0;
    }
    // The 100.0 comes first to make the division a floating-point one: 3 wins in 8 games give
    // 37.5. The clamp covers stored counts that do not fit together, such as 5 wins in 4 games,
    // which would give 125.
    const double rate = 100.0 * _record.WonGamesAmount / _record.PlayedGamesAmount;
    return std::clamp(rate, 0.0, 100.0);
}

void StatisticsController::SetGameVersion(std::string version)
{
    _gameVersion = std::move(version);
    WriteLabel(GameVersionText, "GAME VERSION V." + _gameVersion);
}

std::string StatisticsController::ConvertLongToTimeFormat(int64_t timeAmount)
{
    // For 3725 seconds: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "01:02:05"; 360000
    // seconds give "100:00:00".
    return TwoDigits(timeAmount / 3600) + ":" + TwoDigits(timeAmount / 60 % 60) + ":" + TwoDigits(timeAmount % 60);
}

// --- Lifecycle

void StatisticsController::Awake()
{
    Instance = this;
    _time = 1;

    // Each event is kept with its listener's id so that OnDestroy can detach exactly these
    // handlers. The pointers stay valid because the events are members of this object.
    _plainHandlers = {
        {&Moves, Moves.AddListener([this] { IncreaseMovesAmount(); })},
        {&PlayedGames, PlayedGames.AddListener([this] { IncreasePlayedGamesAmount(); })},
        {&AverageTime, AverageTime.AddListener([this] { GetAverageGameTime(); })},
        {&IncreaseWonGames, IncreaseWonGames.AddListener([this] { IncreaseWonGamesAmount(); })},
        {&AverageScore, AverageScore.AddListener([this] { GetAverageScore(); })},
        {&SaveStat, SaveStat.AddListener([this] { SaveStatisticInPrefs(); })},
        {&GetStat, GetStat.AddListener([this] { GetStatisticFromPrefs(); })},
    };
    // PlayedGamesTime and IncreaseGamesTime lead to the same handler, so raising both for one game
    // would add its time twice.
    _valueHandlers = {
        {&PlayedGamesTime, PlayedGamesTime.AddListener([this](long long value) { IncreasePlayedGamesTime(value); })},
        {&IncreaseGamesTime,
         IncreaseGamesTime.AddListener([this](long long value) { IncreasePlayedGamesTime(value); })},
        {&IncreaseScore, IncreaseScore.AddListener([this](long long value) { IncreaseScoreAmount(value); })},
        {&BestTime, BestTime.AddListener([this](long long value) { SetBestWinTime(value); })},
        {&BestMoves, BestMoves.AddListener([this](long long value) { SetBestWinMoves(value); })},
    };
    if (_oneDrawRuleToggle)
    {
        _oneDrawRuleToggle->OnValueChanged().AddListener([this](bool) { OnOneDrawRuleChanged(); });
    }
    if (_threeDrawRuleToggle)
    {
        _threeDrawRuleToggle->OnValueChanged().AddListener([this](bool) { OnThreeDrawRuleChanged(); });
    }

    // Has to follow the attaching above: raised earlier, GetStat would find no listener and the
    // stored figures would not be loaded.
    GetStat.Invoke();
}

void StatisticsController::Start()
{
    // The played game is counted by the game controller when it deals, so a continued game is not counted twice.
    AverageTime.Invoke();
    AverageScore.Invoke();
}

void StatisticsController::FixedUpdate()
{
    GameTimer();
}

void StatisticsController::OnDestroy()
{
    for (auto& [event, id] : _plainHandlers)
    {
        event->RemoveListener(id);
    }
    for (auto& [event, id] : _valueHandlers)
    {
        event->RemoveListener(id);
    }
    _plainHandlers.clear();
    _valueHandlers.clear();
    // The ids of the toggle listeners were not kept, so this clears every listener on the toggles,
    // including those added elsewhere. A toggle destroyed earlier reads null and is skipped.
    if (_oneDrawRuleToggle)
    {
        _oneDrawRuleToggle->OnValueChanged().RemoveAllListeners();
    }
    if (_threeDrawRuleToggle)
    {
        _threeDrawRuleToggle->OnValueChanged().RemoveAllListeners();
    }
}

void StatisticsController::GameTimer()
{
    // Only Klondike can pause here: the toggles may show the THREE_RULE record during a ONE_RULE
    // game, and counting then would add seconds to the wrong figures. The other variants have a
    // single record and go on counting.
    if (const auto* klondike = dynamic_cast<const KlondikeCardLogic*>(_cardLogicComponent.Get()))
    {
        if (_currentStatisticRule != klondike->CurrentRule)
        {
            return; // the window shows the other rule's record; its time is not being spent
        }
    }
    const TimePoint now = WallClock ? WallClock() : std::chrono::steady_clock::now();
    // Written as a comparison against now - _time: now - _lastTime would overflow while _lastTime is the minimum.
    if (_lastTime < now - std::chrono::seconds(_time))
    {
        // The next second runs from this tick, so a gap of 10 s between ticks adds one second and
        // the rest is not made up later.
        _lastTime = now;
        _record.CountSecond();
        SetGameTimeAmount(_record.GameTimeAmount);
        SaveStatisticInPrefs(Platform::PlayerPrefs::Commit::Soon);
    }
}

// --- Handlers

void StatisticsController::IncreaseMovesAmount()
{
    _record.CountMove();
    SetMovesAmount(_record.MovesAmount);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreasePlayedGamesAmount()
{
    _record.CountPlayedGame();
    SetPlayedGamesAmount(_record.PlayedGamesAmount);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreasePlayedGamesTime(long long value)
{
    // The total has no label; the average built on it is refreshed when AverageTime is next
    // raised.
    _record.AddPlayedGamesTime(value);
    SaveStatisticInPrefs();
}

void StatisticsController::GetAverageGameTime()
{
    if (!_record.UpdateAverageTime())
    {
        return;
    }
    SetAverageGameTime(_record.AverageGameTime);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreaseScoreAmount(long long value)
{
    _record.AddScore(value);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreaseWonGamesAmount()
{
    _record.CountWonGame();
    SetWonGamesAmount(_record.WonGamesAmount);
    SaveStatisticInPrefs();
}

void StatisticsController::SetBestWinTime(long long value)
{
    // A time can be offered after any win: one that the record turns down leaves label and store
    // as they were.
    if (!_record.OfferBestTime(value))
    {
        return;
    }
    SetBestGameTime(_record.BestGameTime);
    SaveStatisticInPrefs();
}

void StatisticsController::SetBestWinMoves(long long value)
{
    if (!_record.OfferBestMoves(value))
    {
        return;
    }
    SetBestGameMoves(_record.BestGameMoves);
    SaveStatisticInPrefs();
}

void StatisticsController::GetAverageScore()
{
    if (!_record.UpdateAverageScore())
    {
        return;
    }
    SetAverageScoreAmount(_record.AverageScoreAmount);
    SaveStatisticInPrefs();
}

// --- Store

void StatisticsController::SaveStatisticInPrefs(Platform::PlayerPrefs::Commit when)
{
    // Outside Klondike the rule has no bearing on the key, so the fallback only fills KeyFor's
    // parameter.
    const DeckRule gameRule = [&]
    {
        const auto* klondike = dynamic_cast<const KlondikeCardLogic*>(_cardLogicComponent.Get());
        return klondike != nullptr ? klondike->CurrentRule : _currentStatisticRule;
    }();
    if (std::optional<std::string> key = KeyFor(gameRule))
    {
        SaveByRule(*key, when);
    }
}

void StatisticsController::SaveByRule(const std::string& prefsByRule, Platform::PlayerPrefs::Commit when)
{
    Platform::PlayerPrefs::SetString(prefsByRule, _record.Format(), when);
}

void StatisticsController::GetStatisticFromPrefs()
{
    if (std::optional<std::string> key = KeyFor(_currentStatisticRule))
    {
        GetByRule(*key);
    }
}

// Ends with a usable record in each case: a missing key or an oversized value gets a fresh one,
// readable text is parsed, and text that fails to parse is copied aside and replaced. The size is
// checked before the text is fetched. Replacements are written back at once, so the next load
// finds a valid record.
void StatisticsController::GetByRule(const std::string& prefsByRule)
{
    std::string stored{FRESH_RECORD};
    std::optional<StatisticsRecord> record;
    if (!Platform::PlayerPrefs::HasKey(prefsByRule))
    {
        Platform::PlayerPrefs::SetString(prefsByRule, stored);
        record = StatisticsRecord();
    }
    else if (const std::size_t bytes = Platform::PlayerPrefs::ValueBytes(prefsByRule);
             bytes > StatisticsRecord::MAX_TEXT_BYTES)
    {
        // Far longer than ten numbers: not read, and not copied aside either.
        Platform::Debug::LogError("StatisticsController: the record under \"" + prefsByRule + "\" is " +
                                  std::to_string(bytes) + " bytes, not ten counts; started afresh");
        Platform::PlayerPrefs::SetString(prefsByRule, std::string(FRESH_RECORD));
        record = StatisticsRecord();
    }
    else
    {
        stored = Platform::PlayerPrefs::GetString(prefsByRule);
        record = StatisticsRecord::Parse(stored);
    }
    if (!record)
    {
        // Kept aside rather than overwritten, so a damaged record can still be looked at or repaired.
        const std::string corruptKey = prefsByRule + std::string(CORRUPT_SUFFIX);
        // The copy goes in before the original is overwritten, so a stop between the two writes
        // loses nothing. There is one copy per key: the next damaged record replaces it.
        Platform::PlayerPrefs::SetString(corruptKey, stored);
        Platform::Debug::LogError("StatisticsController: the record under \"" + prefsByRule +
                                  "\" is not ten counts; kept it under \"" + corruptKey + "\" and started afresh");
        Platform::PlayerPrefs::SetString(prefsByRule, std::string(FRESH_RECORD));
        record = StatisticsRecord();
    }
    ApplyRecord(*record);

    SetGameVersion(Platform::Application::Version());
}

// Goes through the setters so that _record and the labels change together. Nothing is saved here,
// as GetByRule has already brought the store up to date.
void StatisticsController::ApplyRecord(const StatisticsRecord& record)
{
    SetGameTimeAmount(record.GameTimeAmount);
    SetTimeForAllPlayedGames(record.TimeForAllPlayedGames);
    SetAverageGameTime(record.AverageGameTime);
    SetPlayedGamesAmount(record.PlayedGamesAmount);
    SetWonGamesAmount(record.WonGamesAmount);
    SetMovesAmount(record.MovesAmount);
    SetAllScoreAmount(record.AllScoreAmount);
    SetAverageScoreAmount(record.AverageScoreAmount);
    SetBestGameTime(record.BestGameTime);
    SetBestGameMoves(record.BestGameMoves);
}

// --- Rule toggles

void StatisticsController::InitRuleToggle(DeckRule rule)
{
    // Any rule but ONE_RULE turns the second toggle on. This method changes neither the shown rule
    // nor the record itself; the handlers below do so when the toggles notify.
    const bool one = rule == DeckRule::ONE_RULE;
    if (_oneDrawRuleToggle)
    {
        _oneDrawRuleToggle->SetIsOn(one);
    }
    if (_threeDrawRuleToggle)
    {
        _threeDrawRuleToggle->SetIsOn(!one);
    }
}

void StatisticsController::OnOneDrawRuleChanged()
{
    // A toggle reports switching off as well as on; a report for the rule already shown stops here
    // and saves a reload.
    if (_currentStatisticRule == DeckRule::ONE_RULE)
    {
        return;
    }
    _currentStatisticRule = DeckRule::ONE_RULE;
    GetStatisticFromPrefs();
}

void StatisticsController::OnThreeDrawRuleChanged()
{
    if (_currentStatisticRule == DeckRule::THREE_RULE)
    {
        return;
    }
    // Set before the load, because GetStatisticFromPrefs picks the key by it: THREE_RULE_PREFS in
    // a Klondike scene.
    _currentStatisticRule = DeckRule::THREE_RULE;
    GetStatisticFromPrefs();
}

} // namespace Kerrowan::Controller
