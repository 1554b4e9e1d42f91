#pragma once

#include "app/AppRunner.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "hints/HintManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "undo/UndoPerformer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A whole game process, run headless in-process on a data folder of its own, driven through the automation
// commands a QA script would use.
class ScenarioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _dataDir =
            std::filesystem::temp_directory_path() / ("solitaire-scenario-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataDir);
    }
    void TearDown() override
    {
        if (_runner)
        {
            _runner->Stop();
        }
        _runner.reset();
        std::filesystem::remove_all(_dataDir);
    }

    // Starts the app in a scene. With skipTutorial, "FirstPlay" is stored first, as after an earlier play. With a
    // deal number, the scene deals that deal (the command line's --deal).
    void Launch(const std::string& scene, bool skipTutorial = true, unsigned seed = 1,
                std::optional<std::uint32_t> deal = std::nullopt)
    {
        AppOptions options;
        options.Scene = scene;
        options.Headless = true;
        options.DataDir = _dataDir;
        options.AssetsDir = SOLITAIRE_ASSETS_DIR;
        options.Seed = seed;
        options.Deal = deal;
        options.SettingsFile = _settingsFile;
        if (adjustOptions)
        {
            adjustOptions(options);
        }
        if (skipTutorial)
        {
            std::filesystem::create_directories(_dataDir);
            Platform::PlayerPrefs::Open(_dataDir / "prefs.db");
            Platform::PlayerPrefs::SetInt("FirstPlay", 1);
            Platform::PlayerPrefs::Close();
        }
        _runner = std::make_unique<AppRunner>(options);
        ASSERT_EQ(_runner->Start(), 0);
        Run("frames 2");
    }

    // Runs automation commands, one per line; fails the test on the first that cannot run.
    void Run(const std::string& commands)
    {
        ScriptRunner script(*_runner);
        std::istringstream lines(commands);
        std::string line;
        while (std::getline(lines, line))
        {
            std::string error;
            ASSERT_TRUE(script.Execute(line, &error)) << line << ": " << error;
        }
    }

    static nlohmann::json Dump() { return StateDump::Capture(); }

    static const nlohmann::json& Pile(const nlohmann::json& dump, const std::string& name)
    {
        for (const auto& pile : dump["piles"])
        {
            if (pile["name"] == name)
            {
                return pile;
            }
        }
        static const nlohmann::json none;
        ADD_FAILURE() << "no pile " << name;
        return none;
    }

    // Per pile, the (number, face) of its cards: what undo and restore must give back exactly.
    static std::vector<std::vector<std::pair<int, bool>>> Table(const nlohmann::json& dump)
    {
        std::vector<std::vector<std::pair<int, bool>>> table;
        for (const auto& pile : dump["piles"])
        {
            auto& cards = table.emplace_back();
            for (const auto& card : pile["cards"])
            {
                cards.emplace_back(card["number"].get<int>(), card["faceUp"].get<bool>());
            }
        }
        return table;
    }

    static bool HasLayer(const nlohmann::json& dump, const std::string& layer)
    {
        for (const auto& name : dump["activeLayers"])
        {
            if (name == layer)
            {
                return true;
            }
        }
        return false;
    }

    static int CardNumber(int suit, int rank) { return suit * 13 + rank - 1; }

    // Lays all 52 cards of a Klondike table out as given (pile name → card numbers bottom to top; ~n marks a
    // face-down card), the rest face down on the stock, and forgets the history: a table prepared for a scenario.
    static void Arrange(Kerrowan::Controller::CardLogic& logic, const std::map<std::string, std::vector<int>>& piles)
    {
        using Kerrowan::Controller::Deck;
        for (Deck* deck : logic.AllDeckArray)
        {
            deck->Clear();
        }
        std::set<int> used;
        size_t next = 0;
        auto place = [&](Deck& deck, int entry)
        {
            const bool faceDown = entry < 0;
            const int number = faceDown ? ~entry : entry;
            used.insert(number);
            auto* card = logic.CardsArray[next++];
            card->InitWithNumber(number);
            deck.PushCard(card);
            card->CardStatus = faceDown ? 0 : 1;
        };
        Deck* stock = nullptr;
        for (Deck* deck : logic.AllDeckArray)
        {
            const std::string name = StateDump::PileName(logic, *deck);
            if (name == "Stock")
            {
                stock = deck;
            }
            if (auto it = piles.find(name); it != piles.end())
            {
                for (int entry : it->second)
                {
                    place(*deck, entry);
                }
            }
        }
        for (int number = 0; number < 52; ++number)
        {
            if (!used.contains(number))
            {
                place(*stock, ~number);
            }
        }
        for (Deck* deck : logic.AllDeckArray)
        {
            deck->UpdateCardsPosition(false);
            deck->UpdateDraggableStatus();
        }
        logic.UndoPerformerComponent->ResetUndoStates();
        logic.HintManagerComponent->UpdateAvailableForDragCards(false);
    }

    // Twelve cards of every suit on the foundations and the four kings alone in columns 0 to 3: four moves to win.
    static void ArrangeFourKingsToGo()
    {
        std::map<std::string, std::vector<int>> piles;
        for (int suit = 0; suit < 4; ++suit)
        {
            for (int rank = 1; rank <= 12; ++rank)
            {
                piles["Foundation " + std::to_string(suit)].push_back(CardNumber(suit, rank));
            }
            piles["Column " + std::to_string(suit)] = {CardNumber(suit, 13)};
        }
        Arrange(*StateDump::FindCardLogic(), piles);
    }

    // The king goes home; after the last one, `wait` lets the win's celebration play to its end.
    void DragKingHome(int suit)
    {
        Run("drag Column " + std::to_string(suit) + " -1 Foundation " + std::to_string(suit) + "\nframes 2\nwait 0.05");
    }

    static bool Played(const nlohmann::json& dump, const std::string& sound)
    {
        for (const auto& played : dump["sounds"])
        {
            if (played == sound)
            {
                return true;
            }
        }
        return false;
    }

    // Changes the options of the next Launch (a screen size, a safe area).
    std::function<void(AppOptions&)> adjustOptions;
    std::unique_ptr<AppRunner> _runner;
    std::filesystem::path _dataDir;
    std::filesystem::path _settingsFile; // empty: the default settings file
};
