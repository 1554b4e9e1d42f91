#pragma once

#include "app/AppRunner.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

    // Starts the app in a scene. With skipTutorial, "FirstPlay" is stored first, as after an earlier play.
    void Launch(const std::string& scene, bool skipTutorial = true, unsigned seed = 1)
    {
        AppOptions options;
        options.Scene = scene;
        options.Headless = true;
        options.DataDir = _dataDir;
        options.AssetsDir = SOLITAIRE_ASSETS_DIR;
        options.Seed = seed;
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

    std::unique_ptr<AppRunner> _runner;
    std::filesystem::path _dataDir;
};
