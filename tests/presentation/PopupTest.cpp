/*
 * Opens and closes popups on a minimal scene and follows them frame by frame. OpenPopup loads a
 * prefab on a later frame, puts a dark panel below it and hands the popup to a callback; Close
 * takes both off the scene's two stacks at once, while the objects live on until their animation
 * or fade has ended. The tests therefore count frames and watch objects through Ref, which turns
 * false once its object is destroyed. The frame counts assume 60 frames a second.
 */
#include "platform/EngineTestSupport.h"

#include "platform/core/Prefab.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/AlertPopup.h"
#include "presentation/BaseScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Platform;
using Kerrowan::Controller::AlertPopup;
using Kerrowan::Controller::BaseScene;
using Kerrowan::Controller::Popup;

namespace
{

// A scene with a BaseScene on its canvas, and two popups to open by name: one with a close animation, one without.
class PopupTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The base class sets the engine up first; the prefabs and the scene are built on it.
        EngineTest::SetUp();
        Prefab::Register("AnimatedPopup", [](GameObject* parent) { return MakePopup(parent, "AnimatedPopup", true); });
        Prefab::Register("PlainPopup", [](GameObject* parent) { return MakePopup(parent, "PlainPopup", false); });
        GameObject* root = GameObject::Create("Canvas");
        root->Transform().Stretch();
        scene = root->AddComponent<BaseScene>();
        // Popups need a canvas to open on, and the test has to hand it over itself.
        scene->canvas = root;
        Frames(1);
    }

    // Builds just what the tests touch. There is no body text, which the alert test relies on, and
    // the close button is an image found by its name, without any button behaviour.
    static GameObject* MakePopup(GameObject* parent, const std::string& name, bool animated)
    {
        GameObject* root = GameObject::Create(name, parent);
        root->Transform().Stretch();
        root->AddComponent<CanvasGroup>();
        if (animated)
        {
            root->AddComponent<Animator>()->SetController(AnimatorController::Popup());
        }
        auto* popup = root->AddComponent<AlertPopup>();
        GameObject* title = GameObject::Create("Title", root);
        popup->titleText = title->AddComponent<Text>();
        GameObject* close = GameObject::Create(AlertPopup::CLOSE_BUTTON_NAME, root);
        close->AddComponent<Image>();
        return root;
    }

    // Opens a popup and waits for its load (done in the first frame, seen in the second) and its start (the third).
    AlertPopup* Open(const std::string& name)
    {
        AlertPopup* opened = nullptr;
        // The callback writes to a local variable, so it has to run within the three frames below.
        // If the popup is not loaded, it never runs and the result is null.
        scene->OpenPopup<AlertPopup>(name, [&opened](AlertPopup* popup) { opened = popup; });
        Frames(3);
        return opened;
    }

    // Index 0 is the panel of the popup opened first; an index without a panel throws instead of
    // reading past the end.
    float PanelAlpha(std::size_t index) const
    {
        return scene->currentPanels.at(index)->GetComponent<Image>()->GetColor().a;
    }

    BaseScene* scene = nullptr;
};

TEST_F(PopupTest, APopupOpensOverAPanelThatDarkensInAFifthOfASecond)
{
    int opens = 0;
    AlertPopup* popup = nullptr;
    scene->OpenPopup<AlertPopup>("AnimatedPopup",
                                 [&](AlertPopup* opened)
                                 {
                                     popup = opened;
                                     // Added inside the callback because onOpen fires one frame
                                     // later, when the popup starts; a listener added after that
                                     // would miss it.
                                     popup->onOpen.AddListener([&opens] { ++opens; });
                                 });
    EXPECT_TRUE(scene->currentPopups.empty()) << "the popup is loaded on a later frame";
    Frames(2);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    ASSERT_EQ(scene->currentPanels.size(), 1u);
    EXPECT_EQ(scene->currentPopups[0].Get(), popup->Owner());
    EXPECT_EQ(popup->parentScene.Get(), scene);
    EXPECT_TRUE(popup->animator);
    const GameObject* panel = scene->currentPanels[0].Get();
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(panel->Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(panel->Transform().AnchorMax(), Vector2(1, 1));
    EXPECT_LT(panel->GetSiblingIndex(), popup->Owner()->GetSiblingIndex()) << "the popup lies over its panel";

    Frames(1);
    EXPECT_EQ(opens, 1) << "onOpen fires when the popup starts";
    Frames(6); // 0.13 s into the fade
    EXPECT_GT(PanelAlpha(0), 0.3f);
    EXPECT_LT(PanelAlpha(0), BaseScene::PANEL_ALPHA);
    // Ten more frames carry the fade past its 12 steps, 0.2 s at 60 frames a second, so the alpha
    // has settled.
    Frames(10);
    // The fade stops on its last step below the end, 11 or (as the frame times add up) nearly 12 steps of 12.
    EXPECT_GE(PanelAlpha(0), BaseScene::PANEL_ALPHA * 11 / 12 - 0.01f);
    EXPECT_LE(PanelAlpha(0), BaseScene::PANEL_ALPHA);
}

TEST_F(PopupTest, ClosingPlaysTheCloseAnimationFadesThePanelOutAndDestroysBothInTime)
{
    struct Case
    {
        const char* Popup;
        int FramesAlive; // after Close, while the close animation plays
    };
    // Half a second is 30 frames: the animated popup must still be there after 29 and be gone
    // after two more. The plain one has nothing to play and must be gone within two frames.
    for (const Case c : {Case{"AnimatedPopup", 29}, Case{"PlainPopup", 0}})
    {
        SCOPED_TRACE(c.Popup);
        int closes = 0;
        AlertPopup* popup = Open(c.Popup);
        ASSERT_NE(popup, nullptr);
        popup->onClose.AddListener([&closes] { ++closes; });
        const Ref<GameObject> object(popup->Owner());
        const Ref<GameObject> panel(scene->currentPanels.back());
        // Together with the three frames in Open this lets the panel finish darkening before the
        // close begins.
        Frames(12);

        // The popup may already be gone after the first Close, so the second call goes through a
        // Ref that is tested first.
        const Ref<AlertPopup> closing(popup);
        closing->Close();
        if (closing)
        {
            closing->Close(); // a second tap during the close animation changes nothing
        }
        EXPECT_EQ(closes, 1);
        // Both stacks are emptied at once, before any frame runs, though the objects are still
        // fading or playing.
        EXPECT_TRUE(scene->currentPopups.empty());
        EXPECT_TRUE(scene->currentPanels.empty());
        if (c.FramesAlive > 0)
        {
            EXPECT_EQ(object->GetComponent<Animator>()->CurrentState(), Popup::CLOSE_STATE);
            Frames(c.FramesAlive);
            EXPECT_TRUE(object) << "alive for half a second after Close";
        }
        Frames(2);
        EXPECT_FALSE(object);
        // Brings the frames since Close up to at least 14, a little over the 0.2 s of the fade.
        // The plain popup has had 0 + 2 and gets 12 more; the animated one has had 31 and gets
        // none.
        Frames(14 - std::min(14, c.FramesAlive + 2));
        EXPECT_FALSE(panel) << "the panel faded out within 0.2 s and went";
    }
}

TEST_F(PopupTest, ClosingAfterTheTopPopupWasDestroyedPopsItAndLeavesItsPanel)
{
    AlertPopup* below = Open("PlainPopup");
    AlertPopup* above = Open("PlainPopup");
    ASSERT_NE(below, nullptr);
    ASSERT_NE(above, nullptr);
    // Destroyed directly and not through Close, so its entry stays on the scene's stack.
    GameObject::Destroy(above->Owner());
    Frames(1);

    // Close takes the top entry off, whichever popup calls it. Here that is the dead one, so one
    // popup and both panels remain.
    below->Close();
    // Longer than the 12 steps of a fade, so a fade-out started by mistake would show in the
    // checks below.
    Frames(20);
    EXPECT_EQ(scene->currentPopups.size(), 1u) << "the destroyed popup's place was taken off";
    ASSERT_EQ(scene->currentPanels.size(), 2u);
    EXPECT_TRUE(scene->currentPanels[0]);
    EXPECT_TRUE(scene->currentPanels[1]);
    EXPECT_GT(PanelAlpha(1), 0.5f) << "no fade-out started";
}

TEST_F(PopupTest, CloseCurrentPopupClosesTheTopOneAndIsHarmlessWithNone)
{
    // Nothing is open yet; both calls must simply return.
    scene->CloseCurrentPopup();
    scene->ClosePopup();
    AlertPopup* below = Open("PlainPopup");
    AlertPopup* above = Open("PlainPopup");
    // Taken before the close, since the plain pointer to the upper popup is of no use once it is
    // destroyed.
    const Ref<GameObject> belowObject(below->Owner());
    const Ref<GameObject> aboveObject(above->Owner());
    scene->CloseCurrentPopup();
    Frames(1);
    EXPECT_FALSE(aboveObject);
    EXPECT_TRUE(belowObject);
    EXPECT_EQ(scene->currentPopups.size(), 1u);
}

TEST_F(PopupTest, AnUnknownPopupOpensNothingAndSaysSo)
{
    // Throws away problems noted earlier, so the count at the end covers this opening alone.
    Debug::TakeRecentProblems();
    bool called = false;
    scene->OpenPopup<AlertPopup>("NoSuchPopup", [&called](AlertPopup*) { called = true; });
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_TRUE(scene->currentPanels.empty());
    EXPECT_EQ(Debug::TakeRecentProblems().size(), 1u);
}

TEST_F(PopupTest, AnAlertSetsItsTextsAndHidesAndShowsItsOwnCloseButton)
{
    // Two popups with a child of the same name are open, so a search reaching beyond the popup's
    // own object could hide the wrong button.
    AlertPopup* first = Open("PlainPopup");
    AlertPopup* second = Open("PlainPopup");
    second->SetTitle("LEAVE?");
    EXPECT_EQ(second->titleText->GetText(), "LEAVE?");
    second->SetText("no body text: nothing happens");

    GameObject* own = second->Owner()->FindChild(AlertPopup::CLOSE_BUTTON_NAME);
    second->SetCloseButtonEnabled(false);
    EXPECT_FALSE(own->ActiveSelf());
    EXPECT_TRUE(first->Owner()->FindChild(AlertPopup::CLOSE_BUTTON_NAME)->ActiveSelf());
    // The button is inactive by now, so the search has to include inactive children.
    second->SetCloseButtonEnabled(true);
    EXPECT_TRUE(own->ActiveSelf()) << "a hidden close button is found again";
}

} // namespace
