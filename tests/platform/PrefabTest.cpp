/*
 * Checks that a registered prefab is built completely before its components wake, that each
 * Instantiate gives a new object, and that loading by name finishes on a later frame. The builders
 * passed to Prefab::Register create real objects under a parent; Recorder components and the
 * builder itself write into one journal, whose order is the evidence.
 */
#include "EngineTestSupport.h"

#include "platform/core/Prefab.h"
#include "platform/render/Resources.h"
#include "platform/storage/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace
{

// Reads, when it wakes, whether its sibling component (added after it) is already there.
class LooksForPartner : public Component
{
public:
    explicit LooksForPartner(bool& found) : _found(found) {}
    // Looks for a child object of its owner by name. The builder adds this component before it
    // creates that child, so an Awake run from AddComponent would find nothing.
    void Awake() override { _found = Owner()->FindChild("Child") != nullptr; }

private:
    // Refers to a variable of the test, which must outlive the Awake call that writes to it.
    bool& _found;
};

TEST_F(EngineTest, APrefabCopyWakesWholeAfterItWasBuiltAndEachCopyIsNew)
{
    bool sawChild = false;
    // The builder keeps references to the fixture and to sawChild, so "Card" must not be
    // instantiated after this test has returned.
    Prefab::Register("Card",
                     [this, &sawChild](GameObject* parent)
                     {
                         GameObject* root = GameObject::Create("Card", parent);
                         root->AddComponent<Recorder>(journal, "root");
                         root->AddComponent<LooksForPartner>(sawChild);
                         GameObject::Create("Child", root)->AddComponent<Recorder>(journal, "child");
                         journal.push_back("built");
                         return root;
                     });
    GameObject* parent = GameObject::Create("Parent");
    const auto prefab = Prefab::Find("Card");
    ASSERT_TRUE(prefab);
    GameObject* first = prefab->Instantiate(parent);
    EXPECT_TRUE(sawChild) << "Awake ran once the whole copy was there";
    // The journal is compared before the second copy is made, because that copy would append to
    // it. All Awakes come before the first OnEnable, parent before child.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"built", "root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable"}));
    GameObject* second = prefab->Instantiate(parent);
    EXPECT_NE(first, second);
    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(Prefab::Find("Nothing"), nullptr);
}

TEST_F(EngineTest, AnObjectLoadedByNameArrivesOnALaterFrameAndAnUnknownNameLoadsNothing)
{
    Prefab::Register("Known", [](GameObject* parent) { return GameObject::Create("Known", parent); });
    const auto known = Resources::LoadAsync("Known");
    const auto unknown = Resources::LoadAsync("Unknown");
    EXPECT_FALSE(known->IsDone());
    // Emptied after the requests and before the frame, so the single problem counted at the end
    // was logged while the frame ran.
    Debug::TakeRecentProblems();
    Frames(1);
    ASSERT_TRUE(known->IsDone());
    ASSERT_TRUE(known->Asset());
    EXPECT_EQ(known->Asset()->Name(), "Known");
    EXPECT_TRUE(unknown->IsDone());
    // A request for an unknown name does finish, only without an asset; a caller waiting on IsDone
    // is not left hanging.
    EXPECT_FALSE(unknown->Asset());
    EXPECT_EQ(Debug::TakeRecentProblems().size(), 1u);
}

} // namespace
