// The random-play soak: game after game of every variant on the real scenes, driven by the automation commands a
// player's hand would give (listed moves by drag and by tap, the stock, hints, auto-complete, undo, pauses, a restart
// of the app with Continue, walks through the windows, new deals, wins), with the whole deck checked after every
// action and the table after every restore. Under LeakSanitizer, like every test of the sanitizer build.
//
// SOLITAIRE_SOAK_GAMES (default 2) games per variant; scripts/soak N runs more and prints the memory of the first and
// the last 50 games.

#include "scenes/ScenarioFixture.h"

#include <gtest/gtest.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count (its header is not installed with the compiler here).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace
{

struct Variant
{
    const char* Scene;
    int Cards;
};

void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.Scene;
}

constexpr std::array<Variant, 4> VARIANTS = {{{"Klondike", 52}, {"Spider", 104}, {"FreeCell", 52}, {"TriPeaks", 52}}};
constexpr int ACTIONS_PER_GAME = 60;

int GamesPerVariant()
{
    const char* value = std::getenv("SOLITAIRE_SOAK_GAMES");
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : 2;
}

// The heap the game holds: under the address sanitizer its count of live bytes (the resident size there is mostly
// its quarantine of freed blocks), else the resident size.
double HeldMegabytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
#endif
}

class Soak : public ScenarioTest, public ::testing::WithParamInterface<Variant>
{
protected:
    // Runs one command; false when it could not (a window walk's tap may find its button gone, which is fine).
    bool Try(const std::string& commands)
    {
        std::istringstream lines(commands);
        return ScriptRunner(*_runner).Run(lines, "soak") == 0;
    }

    // Every card of the deck on the table exactly once.
    static std::string DeckFault(const nlohmann::json& dump, int cards)
    {
        std::vector<int> seen(static_cast<std::size_t>(cards), 0);
        int count = 0;
        for (const auto& pile : dump["piles"])
        {
            for (const auto& card : pile["cards"])
            {
                const int number = card["number"].get<int>();
                if (number < 0 || number >= cards || seen[static_cast<std::size_t>(number)]++ > 0)
                {
                    return "card " + std::to_string(number) + " twice or foreign, in " +
                           pile["name"].get<std::string>();
                }
                ++count;
            }
        }
        return count == cards ? std::string()
                              : std::to_string(count) + " cards on the table, not " + std::to_string(cards);
    }

    int Pick(int least, int most) { return std::uniform_int_distribution<int>(least, most)(_random); }

    // One action a player could take now; the commands it takes.
    std::string NextAction(const nlohmann::json& state)
    {
        const nlohmann::json& hints = state["hints"];
        const int roll = Pick(0, 99);
        if (roll < 50 && !hints.empty())
        {
            const auto& hint = hints[static_cast<std::size_t>(Pick(0, static_cast<int>(hints.size()) - 1))];
            const std::string pile = hint[0].get<std::string>() + " " + std::to_string(hint[1].get<int>());
            return Pick(0, 1) == 0 ? "drag " + pile + " " + hint[2].get<std::string>() + "\nwait 0.5"
                                   : "tapcard " + pile + "\nwait 0.5";
        }
        if (roll < 62)
        {
            return "tapcard Stock -1\nwait 0.3";
        }
        if (roll < 68)
        {
            return "tap HintButton\nwait 0.5";
        }
        if (roll < 72 && state.value("autoCompleteShown", false))
        {
            return "tap AutoCompleteHintButtonObj\nwait 6";
        }
        if (roll < 80)
        {
            return "tap UndoButton\nwait 0.3";
        }
        if (roll < 86)
        {
            return "pause\nresume";
        }
        if (roll < 92)
        {
            return "tap SettingBtn\nwait 0.6\ntap StatisticBtn\nwait 0.6\ntap StatisticLayerCloseBtn\nwait 0.6\n"
                   "tap SettingLayerRuleBtn\nwait 0.6\ntap RuleBackBtn\nwait 0.6\ntap SettingLayerCloseBtn\nwait 0.6";
        }
        return "wait 0.2";
    }

    // Closes what a move or a walk left open, the innermost window first; a won game goes on to the next deal.
    void BackToTheTable()
    {
        for (int round = 0; round < 8; ++round)
        {
            const WindowClose* open = OpenWindow(Dump());
            if (open == nullptr)
            {
                return;
            }
            if (std::string_view(open->Layer) == "WinLayer")
            {
                ++_wins;
            }
            Try(std::string("tap ") + open->Button + "\nwait 0.8");
        }
    }

    struct WindowClose
    {
        const char* Layer;
        const char* Button;
    };

    static const WindowClose* OpenWindow(const nlohmann::json& dump)
    {
        static constexpr WindowClose WINDOWS[] = {
            {"MultiplyPointsLayer", "MultiplyPointsAlertNoBtn"},
            {"WinLayer", "WinNewGame"},
            {"ConnectionAlertLayer", "ConnectionAlertOkBtn"},
            {"AdsLayer", "AdsCloseBtn"},
            {"RuleLayer", "RuleBackBtn"},
            {"StatisticLayer", "StatisticLayerCloseBtn"},
            {"ThemesLayer", "ThemesLayerCloseBtn"},
            {"LayoutsSettings", "LayoutsSettingsLayerCloseBtn"},
            {"SettingLayer", "SettingLayerCloseBtn"},
            {"GameLayer", "ModalClose"},
            {"ExitLayer", "ExitNoBtn"},
            {"TutorialLayer", "CloseTutorial"},
            {"ContinueLayer", "ContinueYesBtn"},
        };
        for (const WindowClose& window : WINDOWS)
        {
            if (HasLayer(dump, window.Layer))
            {
                return &window;
            }
        }
        return nullptr;
    }

    // The app closed and started again on its data: it offers the game, and Continue puts the same table back.
    void RestartAndContinue(int cards)
    {
        const auto before = Table(Dump());
        ASSERT_TRUE(Try("restart\nframes 3"));
        const nlohmann::json offered = Dump();
        if (!HasLayer(offered, "ContinueLayer"))
        {
            return; // nothing was under way to save (a fresh deal, or a won game)
        }
        ASSERT_TRUE(Try("tap ContinueYesBtn\nwait 1"));
        const nlohmann::json restored = Dump();
        ASSERT_EQ(DeckFault(restored, cards), "") << "after the restore";
        EXPECT_EQ(Table(restored), before) << "the restore puts back the table that was saved";
        ++_restores;
    }

    void PlayGame(const Variant& variant, int game)
    {
        if (game > 0)
        {
            Try("tap PlayBtn\nwait 0.8\ntap ModalRandom\nwait 1");
            BackToTheTable();
        }
        for (int action = 0; action < ACTIONS_PER_GAME; ++action)
        {
            const nlohmann::json state = Dump();
            ASSERT_EQ(DeckFault(state, variant.Cards), "") << variant.Scene << " game " << game << " action " << action;
            if (OpenWindow(state) != nullptr)
            {
                BackToTheTable();
                continue;
            }
            // Once in every game, and now and then besides: the app closed and started again.
            if (action == ACTIONS_PER_GAME / 2 || Pick(0, 99) == 0)
            {
                ASSERT_NO_FATAL_FAILURE(RestartAndContinue(variant.Cards));
                continue;
            }
            Try(NextAction(state));
            ++_actions;
        }
    }

    std::mt19937 _random{20241224};
    int _actions = 0;
    int _restores = 0;
    int _wins = 0;
};

// One variant per case, so the long form runs the four at once.
TEST_P(Soak, RandomPlayKeepsTheWholeDeckAndEveryRestoreExact)
{
    const Variant& variant = GetParam();
    const int games = GamesPerVariant();
    Launch(variant.Scene, true, 7);
    std::vector<double> memory;
    for (int game = 0; game < games; ++game)
    {
        ASSERT_NO_FATAL_FAILURE(PlayGame(variant, game));
        memory.push_back(HeldMegabytes());
    }
    const std::size_t window = std::min<std::size_t>(50, memory.size());
    double first = 0;
    double last = 0;
    for (std::size_t i = 0; i < window; ++i)
    {
        first += memory[i] / static_cast<double>(window);
        last += memory[memory.size() - 1 - i] / static_cast<double>(window);
    }
    std::printf("soak %s: %d games, %d actions, %d restores continued, %d wins; memory held %.1f MB over the first "
                "%zu games, %.1f MB over the last %zu\n",
                variant.Scene, games, _actions, _restores, _wins, first, window, last, window);
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, Soak, ::testing::ValuesIn(VARIANTS),
                         [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.Scene); });

} // namespace
