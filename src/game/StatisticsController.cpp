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

constexpr std::size_t FIGURE_COUNT = 10;
constexpr std::size_t PLAYED_GAMES_INDEX = 3;
constexpr std::size_t WON_GAMES_INDEX = 4;

void WriteLabel(const Platform::Ref<Platform::Text>& label, std::string text)
{
    if (label)
    {
        label->SetText(std::move(text));
    }
}

std::string TwoDigits(int64_t value)
{
    std::string text = std::to_string(value);
    if (text.size() < 2)
    {
        text.insert(0, 2 - text.size(), '0');
    }
    return text;
}

// Pieces separated by "/", empty ones dropped; nothing when the text is not a record of ten counts. Pieces past the
// tenth are ignored, so a record written by a later version with more figures still reads.
std::optional<std::vector<int64_t>> ParseRecord(std::string_view text)
{
    std::vector<int64_t> figures;
    std::size_t begin = 0;
    while (begin <= text.size() && figures.size() < FIGURE_COUNT)
    {
        std::size_t end = text.find('/', begin);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string_view piece = text.substr(begin, end - begin);
        begin = end + 1;
        if (piece.empty())
        {
            continue;
        }
        int64_t value = 0;
        const auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (error != std::errc() || last != piece.data() + piece.size() || value < 0)
        {
            return std::nullopt;
        }
        const std::size_t index = figures.size();
        if ((index == PLAYED_GAMES_INDEX || index == WON_GAMES_INDEX) && value > std::numeric_limits<int32_t>::max())
        {
            return std::nullopt;
        }
        figures.push_back(value);
    }
    if (figures.size() < FIGURE_COUNT)
    {
        return std::nullopt;
    }
    return figures;
}

} // namespace

std::optional<StatisticsController::PlayedAndWon> StatisticsController::StoredPlayedAndWon(std::string_view prefsKey)
{
    const std::string key{prefsKey};
    if (!Platform::PlayerPrefs::HasKey(key))
    {
        return std::nullopt;
    }
    const std::optional<std::vector<int64_t>> figures = ParseRecord(Platform::PlayerPrefs::GetString(key));
    if (!figures)
    {
        return std::nullopt;
    }
    return PlayedAndWon{(*figures)[PLAYED_GAMES_INDEX], (*figures)[WON_GAMES_INDEX]};
}

// --- Variants

std::optional<std::string> StatisticsController::KeyFor(DeckRule klondikeRule) const
{
    const CardLogic* cardLogic = _cardLogicComponent.Get();
    if (cardLogic == nullptr)
    {
        return std::nullopt;
    }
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
    _gameTimeAmount = value;
    WriteLabel(GameTimeAmountText, ConvertLongToTimeFormat(value));
}

void StatisticsController::SetAverageGameTime(int64_t value)
{
    _averageGameTime = value;
    WriteLabel(AverageGameTimeText, ConvertLongToTimeFormat(value));
}

void StatisticsController::SetPlayedGamesAmount(int32_t value)
{
    _playedGamesAmount = value;
    WriteLabel(PlayedGamesAmountText, std::to_string(value));
}

void StatisticsController::SetWonGamesAmount(int32_t value)
{
    _wonGamesAmount = value;
    WriteLabel(WonGamesAmountText, std::to_string(value));
}

void StatisticsController::SetMovesAmount(int64_t value)
{
    _movesAmount = value;
    WriteLabel(MovesAmountText, std::to_string(value));
}

void StatisticsController::SetAverageScoreAmount(int64_t value)
{
    _averageScoreAmount = value;
    WriteLabel(AverageScoreAmountText, std::to_string(value));
}

void StatisticsController::SetBestGameTime(int64_t value)
{
    _bestGameTime = value;
    WriteLabel(BestGameTimeText, ConvertLongToTimeFormat(value));
}

void StatisticsController::SetBestGameMoves(int64_t value)
{
    _bestGameMoves = value;
    WriteLabel(BestGameMovesText, std::to_string(value));
}

double StatisticsController::WinRate() const
{
    if (_playedGamesAmount <= 0)
    {
        return 0;
    }
    const double rate = 100.0 * _wonGamesAmount / _playedGamesAmount;
    return std::clamp(rate, 0.0, 100.0);
}

void StatisticsController::SetGameVersion(std::string version)
{
    _gameVersion = std::move(version);
    WriteLabel(GameVersionText, "GAME VERSION V." + _gameVersion);
}

std::string StatisticsController::ConvertLongToTimeFormat(int64_t timeAmount)
{
    return TwoDigits(timeAmount / 3600) + ":" + TwoDigits(timeAmount / 60 % 60) + ":" + TwoDigits(timeAmount % 60);
}

// --- Lifecycle

void StatisticsController::Awake()
{
    Instance = this;
    _time = 1;

    _plainHandlers = {
        {&Moves, Moves.AddListener([this] { IncreaseMovesAmount(); })},
        {&PlayedGames, PlayedGames.AddListener([this] { IncreasePlayedGamesAmount(); })},
        {&AverageTime, AverageTime.AddListener([this] { GetAverageGameTime(); })},
        {&IncreaseWonGames, IncreaseWonGames.AddListener([this] { IncreaseWonGamesAmount(); })},
        {&AverageScore, AverageScore.AddListener([this] { GetAverageScore(); })},
        {&SaveStat, SaveStat.AddListener([this] { SaveStatisticInPrefs(); })},
        {&GetStat, GetStat.AddListener([this] { GetStatisticFromPrefs(); })},
    };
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
        _lastTime = now;
        SetGameTimeAmount(_gameTimeAmount + 1);
        SaveStatisticInPrefs();
    }
}

// --- Handlers

void StatisticsController::IncreaseMovesAmount()
{
    SetMovesAmount(_movesAmount + 1);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreasePlayedGamesAmount()
{
    SetPlayedGamesAmount(_playedGamesAmount + 1);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreasePlayedGamesTime(long long value)
{
    SetTimeForAllPlayedGames(_timeForAllPlayedGames + value);
    SaveStatisticInPrefs();
}

void StatisticsController::GetAverageGameTime()
{
    if (_playedGamesAmount < 1)
    {
        return;
    }
    SetAverageGameTime(_timeForAllPlayedGames / _playedGamesAmount);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreaseScoreAmount(long long value)
{
    SetAllScoreAmount(_allScoreAmount + value);
    SaveStatisticInPrefs();
}

void StatisticsController::IncreaseWonGamesAmount()
{
    SetWonGamesAmount(_wonGamesAmount + 1);
    SaveStatisticInPrefs();
}

void StatisticsController::SetBestWinTime(long long value)
{
    if (_bestGameTime != 0 && _bestGameTime <= value)
    {
        return;
    }
    SetBestGameTime(value);
    SaveStatisticInPrefs();
}

void StatisticsController::SetBestWinMoves(long long value)
{
    if (_bestGameMoves != 0 && _bestGameMoves <= value)
    {
        return;
    }
    SetBestGameMoves(value);
    SaveStatisticInPrefs();
}

void StatisticsController::GetAverageScore()
{
    if (_wonGamesAmount < 1)
    {
        return;
    }
    SetAverageScoreAmount(_allScoreAmount / _wonGamesAmount);
    SaveStatisticInPrefs();
}

// --- Store

void StatisticsController::SaveStatisticInPrefs()
{
    const DeckRule gameRule = [&]
    {
        const auto* klondike = dynamic_cast<const KlondikeCardLogic*>(_cardLogicComponent.Get());
        return klondike != nullptr ? klondike->CurrentRule : _currentStatisticRule;
    }();
    if (std::optional<std::string> key = KeyFor(gameRule))
    {
        SaveByRule(*key);
    }
}

void StatisticsController::SaveByRule(const std::string& prefsByRule)
{
    Platform::PlayerPrefs::SetString(prefsByRule, FormatRecord());
}

std::string StatisticsController::FormatRecord() const
{
    const int64_t figures[FIGURE_COUNT] = {
        _gameTimeAmount, _timeForAllPlayedGames, _averageGameTime,    _playedGamesAmount, _wonGamesAmount,
        _movesAmount,    _allScoreAmount,        _averageScoreAmount, _bestGameTime,      _bestGameMoves};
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

void StatisticsController::GetStatisticFromPrefs()
{
    if (std::optional<std::string> key = KeyFor(_currentStatisticRule))
    {
        GetByRule(*key);
    }
}

void StatisticsController::GetByRule(const std::string& prefsByRule)
{
    std::string stored{FRESH_RECORD};
    if (Platform::PlayerPrefs::HasKey(prefsByRule))
    {
        stored = Platform::PlayerPrefs::GetString(prefsByRule);
    }
    else
    {
        Platform::PlayerPrefs::SetString(prefsByRule, stored);
    }

    std::optional<std::vector<int64_t>> figures = ParseRecord(stored);
    if (!figures)
    {
        // Kept aside rather than overwritten, so a damaged record can still be looked at or repaired.
        const std::string corruptKey = prefsByRule + std::string(CORRUPT_SUFFIX);
        Platform::PlayerPrefs::SetString(corruptKey, stored);
        Platform::Debug::LogError("StatisticsController: the record under \"" + prefsByRule +
                                  "\" is not ten counts; kept it under \"" + corruptKey + "\" and started afresh");
        Platform::PlayerPrefs::SetString(prefsByRule, std::string(FRESH_RECORD));
        figures = ParseRecord(FRESH_RECORD);
    }
    ApplyRecord(*figures);

    SetGameVersion(Platform::Application::Version());
}

void StatisticsController::ApplyRecord(const std::vector<int64_t>& figures)
{
    SetGameTimeAmount(figures[0]);
    SetTimeForAllPlayedGames(figures[1]);
    SetAverageGameTime(figures[2]);
    SetPlayedGamesAmount(static_cast<int32_t>(figures[PLAYED_GAMES_INDEX]));
    SetWonGamesAmount(static_cast<int32_t>(figures[WON_GAMES_INDEX]));
    SetMovesAmount(figures[5]);
    SetAllScoreAmount(figures[6]);
    SetAverageScoreAmount(figures[7]);
    SetBestGameTime(figures[8]);
    SetBestGameMoves(figures[9]);
}

// --- Rule toggles

void StatisticsController::InitRuleToggle(DeckRule rule)
{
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
    _currentStatisticRule = DeckRule::THREE_RULE;
    GetStatisticFromPrefs();
}

} // namespace Kerrowan::Controller
