#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every engine test starts from an empty engine on a 1080 x 1920 screen (canvas scale 1).
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Engine::Reset();
        Platform::SceneManager::ClearSceneLoadedListeners();
        Platform::Engine::SetScreenSize(1080, 1920);
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // Outlives the components of the test, which still write to it while the engine is torn down.
    std::vector<std::string> journal;

    static void Frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            Platform::Engine::Frame(dt);
        }
    }
};

// Writes every callback it gets into a shared journal.
class Recorder : public Platform::Component
{
public:
    Recorder(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        if (!_updated)
        {
            Note("Update");
            _updated = true;
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }
    void OnSceneUnloading() override { Note("Unloading"); }

private:
    void Note(const std::string& what) { _journal.push_back(_name + "." + what); }
    std::vector<std::string>& _journal;
    std::string _name;
    bool _updated = false;
};
