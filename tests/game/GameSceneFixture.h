/*
 * Provides the common ground for tests that run real game scenes without a display. SetUp points
 * the engine at the game's assets and at a temporary folder, opens the store and log there and
 * creates the driver; a test then loads a scene and inspects it through the path-based lookups. A
 * derived fixture that overrides SetUp must call this one first.
 */
#pragma once

#include "game/GameManager.h"
#include "game/KlondikeGameManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/SceneRegistry.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// A fresh engine, preferences store and log per test, with the real scenes registered.
class GameSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Engine::Reset();
        Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
        // Layouts saved by the editor on this machine must not reach the scenes under test.
        Platform::Application::SetPersistentDataPath(_folder.Path());
        // If the store cannot be opened, SetUp ends here and gtest skips the test body but still
        // calls TearDown.
        ASSERT_TRUE(Platform::PlayerPrefs::Open(_folder / "prefs.db"));
        Platform::Debug::Init(_folder.Path(), false);
        // A fixed seed makes everything drawn from Platform::Random repeat from run to run.
        Platform::Random::InitState(1);
        Kerrowan::RegisterAllScenes();
        driver = std::make_unique<Platform::HeadlessDriver>(1080, 1920);
    }

    void TearDown() override
    {
        // The engine goes first, while the store and log are still open for anything the scene
        // does as it is torn down.
        Platform::Engine::Reset();
        Platform::PlayerPrefs::Close();
        Platform::Debug::Shutdown();
    }

    // Builds the scene; its objects have woken, nothing has started yet.
    Kerrowan::Controller::KlondikeGameManager* BuildKlondike()
    {
        Platform::SceneManager::LoadScene("Klondike");
        return Manager();
    }

    static Kerrowan::Controller::KlondikeGameManager* Manager()
    {
        Platform::GameObject* object = Platform::GameObject::Find("Managers/GameManager");
        return object != nullptr ? object->GetComponent<Kerrowan::Controller::KlondikeGameManager>() : nullptr;
    }

    static bool IsActive(const std::string& path)
    {
        Platform::GameObject* object = Platform::GameObject::Find(path);
        // A missing object and a hidden one both give false, so EXPECT_FALSE cannot tell a wrong
        // path from a closed layer.
        return object != nullptr && object->ActiveInHierarchy();
    }

    static std::string LabelText(const std::string& path)
    {
        Platform::GameObject* object = Platform::GameObject::Find(path);
        auto* text = object != nullptr ? object->GetComponent<Platform::Text>() : nullptr;
        // The marker keeps a missing label distinct from one whose text is empty.
        return text != nullptr ? text->GetText() : std::string("<none>");
    }

    // The development log written so far.
    std::string LogText() const
    {
        std::ifstream in(_folder / "solitaire.log");
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // Declared before `driver` and so destroyed after it; both outlive TearDown, which closes the
    // files kept in this folder.
    TempFolder _folder;
    std::unique_ptr<Platform::HeadlessDriver> driver;
};
