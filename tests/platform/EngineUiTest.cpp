/*
 * Checks the UI layer from rectangle geometry up to animated windows, in an engine without a
 * window. Layout tests place objects and compare their corners in world space, where y points up
 * and the screen is 1080 x 1920. Input tests queue a pointer action, run a frame and read what the
 * handlers counted, so an action is dealt with before the next one is queued. Toggle and animator
 * tests read the state straight after a call or after a set number of frames, depending on whether
 * the effect is due at once or over time.
 */
#include "EngineTestSupport.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace Platform;

namespace
{
// A rect placed from its parent's centre, or from the screen's when the parent is null: offset {0,
// 0} then puts it around (540, 960). The image makes it something a raycast can hit.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 anchored, Vector2 size)
{
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, anchored, size);
    object->AddComponent<Image>();
    return object;
}

// Counts each callback separately, so a test can tell a missing event from one delivered twice.
struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler, IPointerClickHandler
{
    int Begins = 0, Drags = 0, Ends = 0, Clicks = 0;
    void OnBeginDrag(PointerEventData&) override { ++Begins; }
    void OnDrag(PointerEventData&) override { ++Drags; }
    void OnEndDrag(PointerEventData&) override { ++Ends; }
    void OnPointerClick(PointerEventData&) override { ++Clicks; }
};

void Pointer(PointerAction action, Vector2 world)
{
    // The queue takes screen positions while the tests think in world ones. The frame that follows
    // delivers the action, so a Down and an Up sent through here fall in different frames.
    Input::QueuePointer(action, Canvas::WorldToScreen(world));
    Engine::Frame(1.0f / 60);
}
} // namespace

TEST_F(EngineTest, WorldCornersOfANestedScaledRectAreBottomLeftTopLeftTopRightBottomRight)
{
    GameObject* root = GameObject::Create("Root");
    root->Transform().Stretch();
    GameObject* parent = Box("Parent", root, {0, 0}, {400, 200}); // centred in 1080 x 1920
    // Scaling about the centre doubles 400 x 200 to 800 x 400 in world units, and doubles the
    // child's offset and size with it.
    parent->Transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("Child", parent);
    child->Transform().Place({0, 0}, {0, 0}, {10, 20}, {50, 30}); // from the parent's bottom-left

    const auto corners = child->Transform().GetWorldCorners();
    // Parent bottom-left in world: 540 - 400, 960 - 200 (scaled by 2 about its centre).
    EXPECT_FLOAT_EQ(corners[0].x, 140 + 20);
    // The child's offset {10, 20} becomes {20, 40} under the parent's scale, and its size {50, 30}
    // becomes {100, 60}.
    EXPECT_FLOAT_EQ(corners[0].y, 760 + 40);
    EXPECT_FLOAT_EQ(corners[1].y, 760 + 40 + 60);
    EXPECT_FLOAT_EQ(corners[2].x, 140 + 20 + 100);
    EXPECT_FLOAT_EQ(corners[3].y, corners[0].y);

    // Setting a world position has to be turned back into a local one through the scaled parent,
    // so reading it again may differ by a rounding error.
    child->Transform().SetPosition({500, 900, 0});
    EXPECT_NEAR(child->Transform().Position().x, 500, 1e-3);
    EXPECT_NEAR(child->Transform().Position().y, 900, 1e-3);
}

TEST_F(EngineTest, StretchedRectFollowsItsParentsSize)
{
    GameObject* root = GameObject::Create("Root");
    // Insets go left, bottom, right, top: the width loses 10 + 30, the height 20 + 40, and the
    // bottom-left corner lands on (10, 20).
    root->Transform().Stretch(10, 20, 30, 40);
    const Rect rect = root->Transform().LocalRect();
    EXPECT_FLOAT_EQ(rect.width, 1080 - 40);
    EXPECT_FLOAT_EQ(rect.height, 1920 - 60);
    const auto corners = root->Transform().GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 10);
    EXPECT_FLOAT_EQ(corners[0].y, 20);
}

// A grandparent, a stretched parent in it, a child in that, and a second parent to move the child to.
struct Chain
{
    GameObject* Grandparent;
    GameObject* Parent;
    GameObject* Child;
    GameObject* Elsewhere;

    static Chain Build(const std::string& name)
    {
        GameObject* grandparent = Box(name + "Grandparent", nullptr, {30, -40}, {600, 800});
        GameObject* parent = GameObject::Create(name + "Parent", grandparent);
        parent->Transform().Stretch(20, 30, 40, 50);
        GameObject* child = Box(name + "Child", parent, {10, 20}, {50, 30});
        // Anchors that lie apart tie the child's rect to the parent's size as well as its
        // position, so a resize further up has to reach the child too.
        child->Transform().SetAnchors({0.25f, 0}, {0.75f, 0.5f});
        GameObject* elsewhere = Box(name + "Elsewhere", nullptr, {-200, 300}, {300, 300});
        // The turn makes a move under this parent change the child's orientation and not just its
        // place.
        elsewhere->Transform().SetLocalRotation(15);
        return {grandparent, parent, child, elsewhere};
    }
};

TEST_F(EngineTest, AWorldRectFollowsEveryChangeAboveIt)
{
    struct Case
    {
        const char* Change;
        // A plain function pointer: the lambdas capture nothing and get their chain as an
        // argument, so the same change can be applied to both chains.
        void (*Apply)(const Chain&);
        bool MovesEverything = false; // the canvas changed, not a transform
    };
    const Case cases[] = {
        {"the grandparent moves",
         [](const Chain& c) {
             c.Grandparent->Transform().SetAnchoredPosition({-70, 25});
         }},
        {"the grandparent grows",
         [](const Chain& c) {
             c.Grandparent->Transform().SetSizeDelta({900, 500});
         }},
        {"the grandparent turns", [](const Chain& c) { c.Grandparent->Transform().SetLocalRotation(30); }},
        {"the grandparent scales",
         [](const Chain& c) {
             c.Grandparent->Transform().SetLocalScale({1.5f, 0.5f, 1});
         }},
        {"the parent's insets change", [](const Chain& c) { c.Parent->Transform().Stretch(5, 6, 7, 8); }},
        {"the parent is placed anew",
         [](const Chain& c) {
             c.Parent->Transform().Place({0, 1}, {0, 1}, {12, -34}, {250, 120});
         }},
        {"the parent's local position is set",
         [](const Chain& c) {
             c.Parent->Transform().SetLocalPosition({9, 8, 0});
         }},
        {"the child moves to another parent", [](const Chain& c) { c.Child->SetParent(c.Elsewhere, false); }},
        {"the parent moves to another parent", [](const Chain& c) { c.Parent->SetParent(c.Elsewhere, true); }},
        {"the screen changes size", [](const Chain&) { Engine::SetScreenSize(1920, 1080); }, true},
        {"the safe area shrinks", [](const Chain&) { Canvas::SetSafeAreaInsets(90, 60, 0, 30); }, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Change);
        // Cases share one engine, and the one that changes the screen would otherwise leave 1920 x
        // 1080 to the case after it.
        Engine::SetScreenSize(1080, 1920);
        Canvas::ClearSafeArea();
        // One chain is looked at before the change, so it holds answers from before; the other only after.
        const Chain seen = Chain::Build("Seen");
        const Chain fresh = Chain::Build("Fresh");
        for (GameObject* object : {seen.Grandparent, seen.Parent, seen.Child})
        {
            object->Transform().GetWorldCorners();
        }
        // Taken after the corners were read and before the change, so that a difference can come
        // only from the change itself.
        const unsigned long childWas = seen.Child->Transform().Version();
        const unsigned long elsewhereWas = seen.Elsewhere->Transform().Version();
        test.Apply(seen);
        test.Apply(fresh);
        // What is worked out from a placement is kept while its version holds: a change above the child gives it a
        // new one, and leaves the versions of objects outside the change alone.
        EXPECT_NE(seen.Child->Transform().Version(), childWas);
        // Elsewhere keeps its version even when it becomes the new parent, since gaining a child
        // does not move it. Only the screen and safe area cases may renew it.
        EXPECT_EQ(seen.Elsewhere->Transform().Version() != elsewhereWas, test.MovesEverything);
        const auto corners = seen.Child->Transform().GetWorldCorners();
        const auto expected = fresh.Child->Transform().GetWorldCorners();
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(corners[i], expected[i]) << "corner " << i;
        }
        // The size and the scale are compared too, as the corners alone do not show how the two
        // share in the result.
        EXPECT_EQ(seen.Child->Transform().LocalRect(), fresh.Child->Transform().LocalRect());
        EXPECT_EQ(seen.Child->Transform().LossyScale(), fresh.Child->Transform().LossyScale());
        // Whichever way a case moved them, the parent and the child hang below one of these two
        // roots, so both have to go before the next case builds its chains.
        for (const Chain& chain : {seen, fresh})
        {
            GameObject::Destroy(chain.Grandparent);
            GameObject::Destroy(chain.Elsewhere);
        }
    }
    // The loop clears the insets only at the start of a case, and the last case has just set them.
    Canvas::ClearSafeArea();
}

TEST_F(EngineTest, HitTestTakesTheTopMostLiveTarget)
{
    GameObject* below = Box("Below", nullptr, {0, 0}, {200, 200});
    GameObject* above = Box("Above", nullptr, {0, 0}, {200, 200});
    // Both boxes cover the same area around the screen's centre; the one created later lies on
    // top.
    EXPECT_EQ(EventSystem::Raycast({540, 960}), above);
    above->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast({540, 960}), below);
    // Made a target again, so that in the next check only the group can be what lets the ray
    // through.
    above->GetComponent<Image>()->SetRaycastTarget(true);
    above->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::Raycast({540, 960}), below);
    below->SetActive(false);
    // The upper box still lets rays through and the lower one is inactive, so nothing is left to
    // hit.
    EXPECT_EQ(EventSystem::Raycast({540, 960}), nullptr);
}

TEST_F(EngineTest, DragStartsPastTenPixelsAndAPressThatDraggedIsNoClick)
{
    GameObject* card = Box("Card", nullptr, {0, 0}, {200, 200});
    GameObject* face = Box("Face", card, {0, 0}, {100, 100}); // events bubble to the parent's handler
    // The pointer hits the face, which has no handlers of its own; the counts rise only if the
    // events climb to the card.
    auto* probe = card->AddComponent<DragProbe>();
    (void)face;

    Pointer(PointerAction::Down, {540, 960});
    Pointer(PointerAction::Move, {549, 960}); // 9 px: still a press
    EXPECT_EQ(probe->Begins, 0);
    // 20 px from the press. This single move both begins the drag and counts as its first step,
    // while the 9 px move before it counts as neither.
    Pointer(PointerAction::Move, {560, 960});
    Pointer(PointerAction::Up, {560, 960});
    EXPECT_EQ(probe->Begins, 1);
    EXPECT_EQ(probe->Drags, 1);
    EXPECT_EQ(probe->Ends, 1);
    EXPECT_EQ(probe->Clicks, 0);

    // A second press on the same objects shows that the finished drag leaves nothing behind: 5 px
    // of travel is still a click.
    Pointer(PointerAction::Down, {540, 960});
    Pointer(PointerAction::Move, {545, 960});
    Pointer(PointerAction::Up, {545, 960});
    EXPECT_EQ(probe->Clicks, 1);
}

TEST_F(EngineTest, ButtonClicksOnlyWhenInteractable)
{
    GameObject* object = Box("Button", nullptr, {0, 0}, {200, 100});
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Pointer(PointerAction::Down, {540, 960});
    Pointer(PointerAction::Up, {540, 960});
    // The same press and release again, now on a button that is off. A total of one at the end
    // covers both halves: the first click arrived, the second did not.
    button->SetInteractable(false);
    Pointer(PointerAction::Down, {540, 960});
    Pointer(PointerAction::Up, {540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineTest, ExclusiveTogglesReportTheOneSwitchedOffFirst)
{
    GameObject* holder = GameObject::Create("Group");
    auto* group = holder->AddComponent<ToggleGroup>();
    auto* one = Box("One", holder, {0, 0}, {10, 10})->AddComponent<Toggle>();
    auto* three = Box("Three", holder, {20, 0}, {10, 10})->AddComponent<Toggle>();
    one->SetGroup(group);
    three->SetGroup(group);
    // Done before the listeners are added, and silent in any case, so the reports start empty with
    // toggle one on.
    one->SetIsOnWithoutNotify(true);
    std::vector<std::string> reports;
    one->OnValueChanged().AddListener([&](bool on) { reports.push_back(on ? "one on" : "one off"); });
    three->OnValueChanged().AddListener([&](bool on) { reports.push_back(on ? "three on" : "three off"); });

    three->Press();
    // The order matters to listeners: the old choice is reported off before the new one is
    // reported on, so they never see two at once.
    EXPECT_EQ(reports, (std::vector<std::string>{"one off", "three on"}));
    three->Press(); // an exclusive group never switches its last toggle off
    EXPECT_TRUE(three->IsOn());
    three->SetIsOnWithoutNotify(false);
    one->SetIsOnWithoutNotify(true);
    // Still the two reports of the first press: neither the refused press nor the silent changes
    // added one.
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(EngineTest, WindowAnimatorAppearsAndDisappearsWithinTheFollowUpTime)
{
    GameObject* layer = Box("Layer", nullptr, {0, 0}, {500, 500});
    auto* group = layer->AddComponent<CanvasGroup>();
    auto* animator = layer->AddComponent<Animator>();
    animator->SetController(AnimatorController::Window());
    animator->SetTrigger("Appear");
    // Read before any frame has run: the trigger changes the state at once, and the alpha is
    // already near the start of the fade, so the window does not flash up in full.
    EXPECT_EQ(animator->CurrentState(), "Appear");
    EXPECT_LT(group->Alpha(), 0.05f);
    // 30 frames are half a second, long enough for the appearance to finish and pass on to the
    // resting state by itself.
    Frames(30);
    EXPECT_EQ(animator->CurrentState(), "Shown");
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    animator->SetTrigger("Disappear");
    // Fewer frames than for appearing: the window has to be hidden and fully transparent within 25
    // / 60 s.
    Frames(25); // 0.42 s
    EXPECT_EQ(animator->CurrentState(), "Hidden");
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(EngineTest, AnimatorBoolDrivesTheBottomBar)
{
    GameObject* bar = Box("Bar", nullptr, {0, 0}, {1080, 170});
    auto* animator = bar->AddComponent<Animator>();
    animator->SetController(AnimatorController::BottomBar());
    // Setting the flag to false is enough to bring a bar with a new controller to the hidden state
    // within half a second.
    animator->SetBool("ShowBar", false);
    Frames(30);
    EXPECT_EQ(animator->CurrentState(), "Hidden");
    animator->SetBool("ShowBar", true);
    Frames(30);
    EXPECT_EQ(animator->CurrentState(), "Shown");
    // The shown pose is checked on the pivot, which has to end at exactly 0 in y.
    EXPECT_FLOAT_EQ(bar->Transform().Pivot().y, 0);
}

TEST_F(EngineTest, AnimatorWithoutControllerIgnoresTriggersAndBools)
{
    auto* animator = GameObject::Create("Bare")->AddComponent<Animator>();
    animator->SetTrigger("Appear");
    animator->SetBool("IsAnimate", true);
    Frames(2);
    // With no controller there is no state to enter, so the name stays empty even after frames
    // have run.
    EXPECT_TRUE(animator->CurrentState().empty());
}

TEST_F(EngineTest, AToggleOutlivingItsGroupLeavesItSafely)
{
    GameObject* holder = GameObject::Create("Group");
    auto* group = holder->AddComponent<ToggleGroup>();
    // Created outside the holder on purpose: the link to the group is then its only tie to the
    // object about to be destroyed.
    auto* toggle = Box("Lonely", nullptr, {0, 0}, {10, 10})->AddComponent<Toggle>();
    toggle->SetGroup(group);
    GameObject::Destroy(holder);
    // No frame runs after the destruction, so the toggle has to let go of the group at once.
    EXPECT_EQ(toggle->Group(), nullptr);
    toggle->SetIsOn(true);
    EXPECT_TRUE(toggle->IsOn());
}
