/*
 * Pins down the order in which the engine calls components and when scene changes, destruction and
 * saving take effect. Small components write their callbacks to a shared journal, the tests run
 * frames one at a time, and the journal is compared with the exact expected sequence. Within a
 * frame the order is fixed steps, starts, updates, late updates, and then the destruction and
 * scene loads asked for meanwhile. The last test looks at the preferences file through a second
 * SQLite connection to see what leaving the game has committed.
 */
#include "EngineTestSupport.h"

#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"

#include "TempFolder.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Platform;

TEST_F(EngineTest, BuiltSceneWakesInCreationOrderAndStartsBeforeFirstUpdate)
{
    SceneManager::RegisterScene("Order",
                                [&](Scene&)
                                {
                                    GameObject* a = GameObject::Create("A");
                                    a->AddComponent<Recorder>(journal, "a");
                                    GameObject* b = GameObject::Create("B", a);
                                    b->AddComponent<Recorder>(journal, "b");
                                    // Expected first in the journal: components added while a
                                    // scene is being built wake only after its builder returns.
                                    journal.push_back("built");
                                });
    SceneManager::LoadScene("Order");
    Frames(1);
    // The calls go phase by phase, not object by object: both wake before either is enabled, and
    // both start before either updates.
    const std::vector<std::string> expected{"built",   "a.Awake", "b.Awake",  "a.OnEnable", "b.OnEnable",
                                            "a.Start", "b.Start", "a.Update", "b.Update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTest, InactiveObjectWakesWhenFirstActivated)
{
    GameObject* object = GameObject::Create("Late");
    // Switched off before the component is added, so adding it wakes nothing.
    object->SetActive(false);
    object->AddComponent<Recorder>(journal, "x");
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    // No Start is expected, as no frame has run.
    EXPECT_EQ(journal, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    object->SetActive(false);
    EXPECT_EQ(journal.back(), "x.OnDisable");
}

namespace
{
// Notes each Update, FixedUpdate and LateUpdate; `spawn` runs once, in its first Update.
class Ticker : public Component
{
public:
    Ticker(std::vector<std::string>& journal, std::string name, std::function<void()> spawn = {})
        : _journal(journal), _name(std::move(name)), _spawn(std::move(spawn))
    {
    }
    void Start() override { _journal.push_back(_name + ".Start"); }
    void Update() override
    {
        _journal.push_back(_name + ".Update");
        // Emptied before the call, so the function runs once even if it leads back here; the local
        // copy stays valid while it runs.
        if (auto spawn = std::exchange(_spawn, {}))
        {
            spawn();
        }
    }
    void FixedUpdate() override { _journal.push_back(_name + ".Fixed"); }
    void LateUpdate() override { _journal.push_back(_name + ".Late"); }

private:
    std::vector<std::string>& _journal;
    std::string _name;
    std::function<void()> _spawn;
};
} // namespace

// The frame's passes skip components with nothing to do; none that has something is ever left out.
TEST_F(EngineTest, PassesReachEveryComponentThatTakesPartInCreationOrder)
{
    GameObject* table = GameObject::Create("Table");
    table->AddComponent<Component>(); // no callbacks of its own: it drops out of every pass
    auto* late = table->AddComponent<Ticker>(journal, "late");
    late->SetEnabled(false);
    table->AddComponent<Ticker>(journal, "a",
                                [&] { GameObject::Create("Spawned")->AddComponent<Ticker>(journal, "spawned"); });
    GameObject* gone = GameObject::Create("Gone");
    gone->AddComponent<Ticker>(journal, "gone");
    auto frame = [&]
    {
        // Each frame is judged alone: the journal is cleared first and a copy is returned.
        journal.clear();
        Frames(1, Time::FixedDeltaTime());
        return journal;
    };
    using Calls = std::vector<std::string>;
    // No Fixed yet: fixed steps come before the starts and reach only components that have already
    // started. The object spawned in this frame's Update waits for the next frame.
    EXPECT_EQ(frame(), (Calls{"a.Start", "gone.Start", "a.Update", "gone.Update", "a.Late", "gone.Late"}));
    late->SetEnabled(true);
    // "late" starts a frame after "a" but goes before it, because the order follows creation and
    // not the first start. Neither "late" nor "spawned" has a Fixed call in the frame it starts
    // in.
    EXPECT_EQ(frame(), (Calls{"a.Fixed", "gone.Fixed", "late.Start", "spawned.Start", "late.Update", "a.Update",
                              "gone.Update", "spawned.Update", "late.Late", "a.Late", "gone.Late", "spawned.Late"}));
    GameObject::Destroy(gone);
    // Destroy takes effect at the end of a frame, so this one is run and not compared; the next
    // must show no trace of "gone".
    frame();
    EXPECT_EQ(frame(), (Calls{"late.Fixed", "a.Fixed", "spawned.Fixed", "late.Update", "a.Update", "spawned.Update",
                              "late.Late", "a.Late", "spawned.Late"}));
}

namespace
{
// Notes its Start, then runs `onStart`.
class Starter : public Component
{
public:
    Starter(std::vector<std::string>& journal, std::function<void()> onStart)
        : _journal(journal), _onStart(std::move(onStart))
    {
    }
    void Start() override
    {
        _journal.push_back("opener.Start");
        _onStart();
    }

private:
    std::vector<std::string>& _journal;
    std::function<void()> _onStart;
};
} // namespace

// A Start may switch others on or off. Those made after it start in the same pass, those made before it in the next
// frame; one switched off before it started starts when it is switched on again, and only once.
TEST_F(EngineTest, ComponentsSwitchedOnByAStartStartInCreationOrder)
{
    GameObject* table = GameObject::Create("Table");
    auto* early = table->AddComponent<Ticker>(journal, "early");
    early->SetEnabled(false);
    GameObject* window = GameObject::Create("Window");
    Ticker* later = nullptr;
    // The lambda captures by reference because "later" is still null here. It is assigned below,
    // before the first frame runs this Start.
    table->AddComponent<Starter>(journal,
                                 [&]
                                 {
                                     window->SetActive(true);
                                     early->SetEnabled(true);
                                     later->SetEnabled(false);
                                 });
    window->SetActive(false);
    window->AddComponent<Ticker>(journal, "window");
    later = table->AddComponent<Ticker>(journal, "later");
    auto frame = [&]
    {
        journal.clear();
        Frames(1, Time::FixedDeltaTime());
        return journal;
    };
    using Calls = std::vector<std::string>;
    // The creation order is early, opener, window, later. When the opener starts, the pass is
    // already beyond "early", has yet to reach "window", and finds "later" switched off when it
    // gets there.
    EXPECT_EQ(frame(), (Calls{"opener.Start", "window.Start", "window.Update", "window.Late"}));
    // "early" starts now, after this frame's fixed steps, so "window" alone has a Fixed call.
    EXPECT_EQ(frame(),
              (Calls{"window.Fixed", "early.Start", "early.Update", "window.Update", "early.Late", "window.Late"}));
    later->SetEnabled(true);
    EXPECT_EQ(frame(), (Calls{"early.Fixed", "window.Fixed", "later.Start", "early.Update", "window.Update",
                              "later.Update", "early.Late", "window.Late", "later.Late"}));
    // One more frame shows that "later" does not start a second time.
    EXPECT_EQ(frame(), (Calls{"early.Fixed", "window.Fixed", "later.Fixed", "early.Update", "window.Update",
                              "later.Update", "early.Late", "window.Late", "later.Late"}));
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrameAndNullsRefs)
{
    GameObject* object = GameObject::Create("Doomed");
    auto* recorder = object->AddComponent<Recorder>(journal, "d");
    // The refs do not keep their targets alive; they must read as null once the targets are
    // destroyed.
    Ref<GameObject> objectRef = object;
    Ref<Recorder> componentRef = recorder;

    struct Killer : Component
    {
        GameObject* Target = nullptr;
        bool SawAliveAfterDestroy = false;
        void Update() override
        {
            if (Target != nullptr)
            {
                GameObject::Destroy(Target);
                // Reading the name after Destroy is allowed because the object stands until the
                // frame ends.
                SawAliveAfterDestroy = Target->Name() == "Doomed";
                // This is a raw pointer, which nobody nulls, so it must not be used in a later
                // frame.
                Target = nullptr;
            }
        }
    };
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    killer->Target = object;
    Frames(1);
    EXPECT_TRUE(killer->SawAliveAfterDestroy);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(journal.back(), "d.OnDestroy");
}

TEST_F(EngineTest, AdditiveLoadKeepsScenesAndRaisesTheLoadedEvent)
{
    SceneManager::RegisterScene("Base", [](Scene&) { GameObject::Create("BaseRoot"); });
    SceneManager::RegisterScene("Extra", [](Scene&) { GameObject::Create("ExtraRoot"); });
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoadedListener([&](Scene& scene, LoadSceneMode) { loaded.push_back(scene.Name()); });

    // Outside a frame a load takes effect at once, so the objects can be looked up without running
    // one.
    SceneManager::LoadScene("Base");
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    EXPECT_NE(GameObject::Find("BaseRoot"), nullptr);
    EXPECT_NE(GameObject::Find("ExtraRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("ExtraRoot")->GetScene()->Name(), "Extra");

    SceneManager::UnloadScene("Extra");
    EXPECT_EQ(GameObject::Find("ExtraRoot"), nullptr);
    // Checked after the unload, which must not have raised the event again. Both kinds of load
    // raise it.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Base", "Extra"}));
    // A name that was never registered is refused and reported by the return value.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST_F(EngineTest, SingleLoadReplacesScenesButKeepsDontDestroyOnLoadObjects)
{
    SceneManager::RegisterScene("One",
                                [](Scene&)
                                {
                                    GameObject::Create("Plain");
                                    GameObject::DontDestroyOnLoad(GameObject::Create("Survivor"));
                                });
    SceneManager::RegisterScene("Two", [](Scene&) {});
    SceneManager::LoadScene("One");
    SceneManager::LoadScene("Two");
    // Find looks for both objects after the replacement: the plain one went with its scene, the
    // marked one outlived it.
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);
    EXPECT_NE(GameObject::Find("Survivor"), nullptr);
}

TEST_F(EngineTest, ALoadOrUnloadTellsTheLeavingSceneWhileItStillStandsButNotTheKeptObjects)
{
    SceneManager::RegisterScene("Old",
                                [&](Scene&)
                                {
                                    GameObject* root = GameObject::Create("OldRoot");
                                    root->AddComponent<Recorder>(journal, "a");
                                    GameObject::Create("Child", root)->AddComponent<Recorder>(journal, "b");
                                    GameObject* kept = GameObject::Create("Kept");
                                    kept->AddComponent<Recorder>(journal, "kept");
                                    GameObject::DontDestroyOnLoad(kept);
                                });
    SceneManager::RegisterScene("Extra",
                                [&](Scene&) { GameObject::Create("ExtraRoot")->AddComponent<Recorder>(journal, "x"); });
    SceneManager::RegisterScene("New", [](Scene&) {});
    SceneManager::LoadScene("Old");
    Frames(1);
    // Drops the calls from building and the first frame, so only those caused by the load remain.
    journal.clear();

    SceneManager::LoadScene("New");
    // Three rounds over the leaving scene: both components hear of the unloading before either is
    // disabled, and both are disabled before either is destroyed. "kept" has no entry at all.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Unloading", "b.Unloading", "a.OnDisable", "b.OnDisable",
                                                 "a.OnDestroy", "b.OnDestroy"}));

    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    journal.clear();
    SceneManager::UnloadScene("Extra");
    // Unloading a single scene goes through the same three steps as replacing it.
    EXPECT_EQ(journal, (std::vector<std::string>{"x.Unloading", "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(EngineTest, LoadRequestedDuringAFrameHappensAfterIt)
{
    SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("NextRoot"); });
    struct Loader : Component
    {
        // Points to a variable of the test, because the load destroys this component before the
        // result is read.
        bool* FoundDuringFrame = nullptr;
        void Update() override
        {
            SceneManager::LoadScene("Next");
            *FoundDuringFrame = GameObject::Find("NextRoot") != nullptr;
        }
    };
    // Starts as true, so the check below also fails if Update never ran.
    bool foundDuringFrame = true;
    GameObject::Create("Loader")->AddComponent<Loader>()->FoundDuringFrame = &foundDuringFrame;
    Frames(1);
    EXPECT_FALSE(foundDuringFrame);
    EXPECT_NE(GameObject::Find("NextRoot"), nullptr);
    // The requested load is a single one, so it takes the scene of the component that asked for
    // it.
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
}

TEST_F(EngineTest, PauseFocusAndShutdownReachEveryComponent)
{
    GameObject::Create("P")->AddComponent<Recorder>(journal, "p");
    Frames(1);
    journal.clear();
    Engine::SetPaused(true);
    Engine::SetPaused(false);
    Engine::Shutdown();
    // The first two entries come from the SetPaused calls. Shutdown adds the rest: loss of focus
    // and a pause, as when the player leaves, and then the teardown.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p.Pause", "p.Resume", "p.Blur", "p.Pause", "p.OnDisable", "p.OnDestroy"}));
}

namespace
{

// What another program finds in the file under `key` while the game still has it open: what a kill would leave.
std::string StoredOutside(const std::filesystem::path& file, const std::string& key)
{
    sqlite3* db = nullptr;
    std::string found;
    sqlite3_stmt* statement = nullptr;
    // A connection of its own sees only what has been committed. A failed step or a missing key
    // ends the chain and leaves the result empty.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        // Copied now, since the text belongs to the statement and goes with it.
        found = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // Runs on failure too: SQLite accepts null in both calls, and a connection needs closing even
    // if opening it failed. The statement goes first, because an unfinished one keeps the
    // connection from closing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return found;
}

} // namespace

TEST_F(EngineTest, PauseAndFocusLossCommitWhatTheStoreHolds)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::Open(file));
    const std::vector<std::pair<std::string, std::function<void()>>> leaving = {
        {"pause", [] { Engine::SetPaused(true); }},
        {"focus loss", [] { Engine::SetFocus(false); }},
    };
    for (const auto& [name, leave] : leaving)
    {
        // Soon leaves the value waiting in the store, so it is the leaving that has to commit it.
        PlayerPrefs::SetString("stat", name, PlayerPrefs::Commit::Soon);
        // Before leaving, the file still holds the previous round's value: nothing in the first
        // round, "pause" in the second.
        EXPECT_EQ(StoredOutside(file, "stat"), name == "pause" ? "" : "pause");
        leave();
        EXPECT_EQ(StoredOutside(file, "stat"), name) << name;
        // Undoes both kinds of leaving, whichever was used, so the next round starts from a
        // running game in focus.
        Engine::SetPaused(false);
        Engine::SetFocus(true);
    }
    // Closed while the temporary folder still exists, because the database file lies in it.
    PlayerPrefs::Close();
}
