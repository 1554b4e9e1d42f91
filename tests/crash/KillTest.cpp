// The kill harness: the game played headless on a data folder with random legal moves, pauses (each one a save),
// undos and new deals, killed with SIGKILL at a random moment (inside a save too), then the folder checked and the
// game started again on it. After every kill: the store opens as it is (no repair), every saved game is one whole
// game, no statistic is lower than before, the theme and layout choices are as they were, and the game that starts
// next offers its saved game and puts exactly that on the table.
//
// SOLITAIRE_CRASH_TRIALS (default 30) trials over SOLITAIRE_CRASH_WORKERS (default 2) data folders at once;
// scripts/crash-test N runs more.

#include "GameDriver.h"
#include "game/StatisticsRecord.h"
#include "platform/TempFolder.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoreImage.h"
#include "undo/SavedGameCheck.h"
#include "undo/SavedGameSerializer.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Kerrowan::Controller;
using Platform::PlayerPrefs;

struct Variant
{
    const char* Scene;
    const char* Key;
    int Cards;
};

constexpr std::array<Variant, 4> VARIANTS = {{{"Klondike", "KlondikeLastGame", 52},
                                              {"Spider", "SpiderLastGame", 104},
                                              {"FreeCell", "FreecellLastGame", 52},
                                              {"TriPeaks", "TripeaksLastGame", 52}}};

const std::array<const char*, 5> STATISTICS_KEYS = {"STATISTICS_ONE_DECK_RULE", "STATISTICS_THREE_DECK_RULE",
                                                    "STATISTICS_SPIDER", "STATISTICS_FREECELL", "STATISTICS_TRIPEAKS"};
// What the player chose; the harness never changes it, so no kill may.
const std::array<const char*, 4> CHOICE_KEYS = {"ThemeBackground", "ThemeCardBack", "ThemeCardFront",
                                                "TripeaksLayouts"};

int EnvironmentNumber(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

// The preferences store is one per process: the checks of the chains take turns.
std::mutex& StoreTurn()
{
    static std::mutex turn;
    return turn;
}

struct Totals
{
    std::atomic<int> Trials = 0;
    std::atomic<int> KilledInAWrite = 0;
    std::atomic<int> Continued = 0;
    std::atomic<int> Moves = 0;
    std::mutex FaultsTurn;
    std::vector<std::string> Faults;

    void Fault(const std::string& what)
    {
        std::lock_guard lock(FaultsTurn);
        Faults.push_back(what);
    }

    // A long run says how far it got every hundred trials, so one cut short still has its counts.
    void Checked()
    {
        const int checked = ++Done;
        if (checked % 100 == 0)
        {
            std::lock_guard lock(FaultsTurn);
            std::printf("kill trials checked so far: %d, killed inside a write: %d, saved games continued: %d, "
                        "faults: %zu\n",
                        checked, KilledInAWrite.load(), Continued.load(), Faults.size());
            std::fflush(stdout);
        }
    }

    std::atomic<int> Done = 0;
};

// The figures that only ever grow: seconds, the won games' time, played and won games, moves, the won scores.
std::array<int64_t, 6> Growing(const StatisticsRecord& record)
{
    return {record.GameTimeAmount, record.TimeForAllPlayedGames, record.PlayedGamesAmount,
            record.WonGamesAmount, record.MovesAmount,           record.AllScoreAmount};
}

std::optional<std::string> WholeGameProblem(const std::string& text)
{
    std::string error;
    const std::optional<AnySavedGame> read = SavedGameSerializer::Deserialize(text, &error);
    if (!read)
    {
        return "does not read: " + error;
    }
    TableShape shape{52, 13, 4};
    if (const auto* spider = read->As<SpiderUndoData>())
    {
        const int suits = spider->SuitsType == Kerrowan::Model::Enum::SpiderSuitsType::OneSuit    ? 1
                          : spider->SuitsType == Kerrowan::Model::Enum::SpiderSuitsType::TwoSuits ? 2
                                                                                                  : 4;
        shape = {104, 19, suits};
    }
    else if (const auto* freecell = read->As<FreecellUndoData>())
    {
        shape = {52, 12 + static_cast<int>(freecell->AmountType), 4};
    }
    else if (read->Is<TripeaksUndoData>())
    {
        shape = {52, 3, 4};
    }
    else if (!read->Is<KlondikeUndoData>())
    {
        return "is not of a variant's class";
    }
    return SavedGameCheck::Problem(**read, shape);
}

// Whether the table of the dump is the newest snapshot of the saved game: pile by pile, card by card.
std::optional<std::string> TableDiffers(const nlohmann::json& dump, const std::string& text, int cards)
{
    const std::optional<AnySavedGame> read = SavedGameSerializer::Deserialize(text);
    if (!read || (*read)->States.empty())
    {
        return "the saved game does not read";
    }
    const nlohmann::json& piles = dump["piles"];
    std::vector<int> seen(static_cast<std::size_t>(cards), 0);
    for (const nlohmann::json& pile : piles)
    {
        for (const nlohmann::json& card : pile["cards"])
        {
            const int number = card["number"].get<int>();
            if (number < 0 || number >= cards || seen[static_cast<std::size_t>(number)]++ > 0)
            {
                return "card " + std::to_string(number) + " is on the table twice or does not belong";
            }
        }
    }
    for (const AnyDeckRecord& record : (*read)->States.back()->DecksRecord)
    {
        if (record->DeckNum < 0 || record->DeckNum >= static_cast<int>(piles.size()))
        {
            return "the table lacks pile " + std::to_string(record->DeckNum);
        }
        const nlohmann::json& pile = piles[static_cast<std::size_t>(record->DeckNum)]["cards"];
        if (pile.size() != record->CardsRecord.size())
        {
            return "pile " + std::to_string(record->DeckNum) + " holds " + std::to_string(pile.size()) +
                   " cards, the save " + std::to_string(record->CardsRecord.size());
        }
        for (std::size_t i = 0; i < pile.size(); ++i)
        {
            if (pile[i]["number"].get<int>() != record->CardsRecord[i]->CardNumber)
            {
                return "pile " + std::to_string(record->DeckNum) + " differs from the save at card " +
                       std::to_string(i);
            }
        }
    }
    return std::nullopt;
}

bool OnlyTheTable(const nlohmann::json& dump)
{
    for (const nlohmann::json& layer : dump["activeLayers"])
    {
        if (layer != "CardLayer")
        {
            return false;
        }
    }
    return true;
}

bool Shows(const nlohmann::json& dump, const std::string& layer)
{
    for (const nlohmann::json& shown : dump["activeLayers"])
    {
        if (shown == layer)
        {
            return true;
        }
    }
    return false;
}

std::size_t CardsIn(const nlohmann::json& dump, const std::string& pileName)
{
    for (const nlohmann::json& pile : dump["piles"])
    {
        if (pile["name"] == pileName)
        {
            return pile["cards"].size();
        }
    }
    return 0;
}

// One data folder, played, killed and checked trial after trial.
class Chain
{
public:
    Chain(int index, Totals& totals) : _random(static_cast<unsigned>(index) * 7919u + 17u), _totals(totals)
    {
        _data = _folder / "data";
        std::filesystem::create_directories(_data);
        std::lock_guard lock(StoreTurn());
        PlayerPrefs::Open(_data / "prefs.db");
        PlayerPrefs::SetInt("FirstPlay", 1);
        PlayerPrefs::Close();
        _name = "chain " + std::to_string(index);
    }

    void Trial(int number)
    {
        const Variant& variant = VARIANTS[static_cast<std::size_t>(Pick(0, 3))];
        const std::string where = _name + ", trial " + std::to_string(number) + " (" + variant.Scene + ")";
        GameDriver game(_folder / "work", _data);
        if (!game.Start(variant.Scene, static_cast<unsigned>(Pick(1, 1000000))))
        {
            _totals.Fault(where + ": the game did not start");
            return;
        }
        std::optional<nlohmann::json> state = game.Run("frames 3");
        if (!state)
        {
            const GameProcess::Outcome outcome = game.Finish();
            std::ifstream logFile(_data / "logs" / "solitaire.log");
            const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
            _totals.Fault(where + ": the game ended at once (exit " + std::to_string(outcome.ExitCode) + ", signal " +
                          std::to_string(outcome.Signal) + "): " + outcome.Err.substr(0, 300) +
                          " log: " + log.substr(log.size() > 2000 ? log.size() - 2000 : 0));
            return;
        }
        CheckTheOffer(where, variant, game, state);

        // Killed at a random moment, whatever the game is doing then; or, in a third of the trials, a few
        // milliseconds after a pause asked for a save, so that the kill falls inside it.
        const bool inASave = Pick(0, 2) == 0;
        const int killAfterMs = inASave ? 60000 : Pick(150, 2500);
        const int movesBeforeTheSave = Pick(3, 40);
        std::atomic<bool> played = false;
        std::thread killer(
            [&game, &played, killAfterMs]
            {
                const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs);
                while (std::chrono::steady_clock::now() < until && !played)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                game.KillNow();
            });
        int windows = 0;
        for (int move = 0; state; ++move)
        {
            if (inASave && move == movesBeforeTheSave)
            {
                // The save shows as the log growing: the kill comes a moment after that.
                const std::filesystem::path log = _data / "prefs.db-wal";
                std::error_code error;
                const auto sizeBefore = std::filesystem::file_size(log, error);
                game.Send("pause");
                const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
                while (std::chrono::steady_clock::now() < until && std::filesystem::file_size(log, error) == sizeBefore)
                {
                }
                std::this_thread::sleep_for(std::chrono::microseconds(Pick(0, 400)));
                game.KillNow();
                break;
            }
            windows = OnlyTheTable(*state) ? 0 : windows + 1;
            if (windows > 3)
            {
                game.KillNow(); // a window the random play cannot close: the kill comes now
            }
            state = game.Run(NextCommands(*state, windows > 0));
            _totals.Moves++;
        }
        played = true;
        killer.join();
        const GameProcess::Outcome outcome = game.Finish();
        if (outcome.Signal != SIGKILL)
        {
            _totals.Fault(where + ": the game ended by itself before the kill (exit " +
                          std::to_string(outcome.ExitCode) + "): " + outcome.Err.substr(0, 300));
        }
        _totals.Trials++;
        CheckTheFolder(where);
        _totals.Checked();
    }

private:
    int Pick(int least, int most) { return std::uniform_int_distribution<int>(least, most)(_random); }

    // A hinted move by drag or tap, the stock, a pause (a save), a lost focus, an undo, auto-complete, a new deal,
    // or time passing.
    std::string NextCommands(const nlohmann::json& state, bool windowShown)
    {
        if (windowShown)
        {
            return "key Escape\nwait 0.5";
        }
        const int roll = Pick(0, 99);
        const nlohmann::json& hints = state["hints"];
        if (roll < 55 && !hints.empty())
        {
            const nlohmann::json& hint = hints[static_cast<std::size_t>(Pick(0, static_cast<int>(hints.size()) - 1))];
            const std::string pile = hint[0].get<std::string>();
            const std::string index = std::to_string(hint[1].get<int>());
            if (Pick(0, 1) == 0)
            {
                return "drag " + pile + " " + index + " " + hint[2].get<std::string>() + "\nwait 0.6";
            }
            return "tapcard " + pile + " " + index + "\nwait 0.6";
        }
        if (roll < 68 && CardsIn(state, "Stock") > 0)
        {
            return "tapcard Stock -1\nwait 0.4";
        }
        if (roll < 80)
        {
            return "pause\nresume";
        }
        if (roll < 85)
        {
            return "blur\nfocus";
        }
        if (roll < 90)
        {
            return "tap UndoButton\nwait 0.3";
        }
        if (roll < 92)
        {
            return "key A\nwait 1";
        }
        if (roll < 93)
        {
            return "key N\nwait 0.5";
        }
        return "wait 0.3";
    }

    // At its start the game offers the saved game the folder holds, and Continue puts exactly that on the table.
    void CheckTheOffer(const std::string& where, const Variant& variant, GameDriver& game,
                       std::optional<nlohmann::json>& state)
    {
        const auto saved = _saved.find(variant.Key);
        const bool whole = saved != _saved.end();
        const bool offered = Shows(*state, "ContinueLayer");
        if (offered != whole)
        {
            _totals.Fault(where + (whole ? ": a whole saved game was not offered"
                                         : ": a game was offered that is "
                                           "not in the store"));
        }
        if (!offered)
        {
            return;
        }
        state = game.Run("tap ContinueYesBtn\nwait 1");
        if (!state)
        {
            _totals.Fault(where + ": the game ended on Continue");
            return;
        }
        _totals.Continued++;
        if (whole)
        {
            if (std::optional<std::string> differs = TableDiffers(*state, saved->second, variant.Cards))
            {
                _totals.Fault(where + ": the continued table is not the saved one: " + *differs);
            }
        }
    }

    void CheckTheFolder(const std::string& where)
    {
        // Read before the store is opened: opening ends the write the kill cut short.
        if (Platform::StoreImage::CheckLog(_data / "prefs.db-wal").Uncommitted > 0)
        {
            _totals.KilledInAWrite++;
        }
        std::lock_guard lock(StoreTurn());
        Platform::Debug::TakeRecentProblems();
        if (!PlayerPrefs::Open(_data / "prefs.db"))
        {
            _totals.Fault(where + ": the store does not open");
            return;
        }
        for (const std::string& problem : Platform::Debug::TakeRecentProblems())
        {
            _totals.Fault(where + ": opening the store: " + problem);
        }
        for (const auto& entry : std::filesystem::directory_iterator(_data))
        {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            {
                _totals.Fault(where + ": the store was repaired: " + entry.path().filename().string());
            }
        }
        for (const char* key : STATISTICS_KEYS)
        {
            if (!PlayerPrefs::HasKey(key))
            {
                continue;
            }
            const std::optional<StatisticsRecord> record = StatisticsRecord::Parse(PlayerPrefs::GetString(key));
            if (!record)
            {
                _totals.Fault(where + ": the statistics under " + key + " do not read");
                continue;
            }
            const std::array<int64_t, 6> now = Growing(*record);
            const auto before = _statistics.find(key);
            for (std::size_t i = 0; before != _statistics.end() && i < now.size(); ++i)
            {
                if (now[i] < before->second[i])
                {
                    _totals.Fault(where + ": a statistic under " + key + " fell from " +
                                  std::to_string(before->second[i]) + " to " + std::to_string(now[i]));
                }
            }
            _statistics[key] = now;
        }
        _saved.clear();
        for (const Variant& variant : VARIANTS)
        {
            if (!PlayerPrefs::HasKey(variant.Key))
            {
                continue;
            }
            const std::string text = PlayerPrefs::GetString(variant.Key);
            if (std::optional<std::string> problem = WholeGameProblem(text))
            {
                _totals.Fault(where + ": the saved game under " + variant.Key + " " + *problem);
                continue;
            }
            if (!(*SavedGameSerializer::Deserialize(text))->States.empty())
            {
                _saved[variant.Key] = text;
            }
        }
        for (const char* key : CHOICE_KEYS)
        {
            if (!PlayerPrefs::HasKey(key))
            {
                continue;
            }
            const std::string value = PlayerPrefs::GetString(key);
            const auto [chosen, first] = _choices.try_emplace(key, value);
            if (!first && chosen->second != value)
            {
                _totals.Fault(where + ": the choice under " + key + " changed from " + chosen->second + " to " + value);
            }
        }
        PlayerPrefs::Close();
    }

    TempFolder _folder;
    std::filesystem::path _data;
    std::string _name;
    std::mt19937 _random;
    Totals& _totals;
    std::map<std::string, std::array<int64_t, 6>> _statistics;
    std::map<std::string, std::string> _saved; // whole saved games by key, as the last check found them
    std::map<std::string, std::string> _choices;
};

TEST(KillHarness, EveryKillLeavesAWholeStoreSavedGameStatisticsAndChoices)
{
    std::signal(SIGPIPE, SIG_IGN); // a killed game's script pipe is written to once more
    const int trials = EnvironmentNumber("SOLITAIRE_CRASH_TRIALS", 30);
    const int workers = std::min(trials, EnvironmentNumber("SOLITAIRE_CRASH_WORKERS", 2));
    Platform::Debug::Init(TempFolder().Path(), false);
    Totals totals;
    std::vector<std::thread> chains;
    for (int w = 0; w < workers; ++w)
    {
        chains.emplace_back(
            [w, workers, trials, &totals]
            {
                Chain chain(w, totals);
                for (int t = w; t < trials; t += workers)
                {
                    chain.Trial(t);
                }
            });
    }
    for (std::thread& chain : chains)
    {
        chain.join();
    }
    std::printf("kill trials: %d, killed inside a write: %d, saved games continued: %d, commands played: %d, "
                "faults: %zu\n",
                totals.Trials.load(), totals.KilledInAWrite.load(), totals.Continued.load(), totals.Moves.load(),
                totals.Faults.size());
    for (const std::string& fault : totals.Faults)
    {
        ADD_FAILURE() << fault;
    }
    EXPECT_EQ(totals.Trials.load(), trials);
}

} // namespace
