/*
 * Checks a scene change behind a full-screen fade: the overlay darkens, the new scene loads at
 * half time, the overlay brightens and its canvas disappears. SetUp registers two scenes and loads
 * "From", whose builder makes the button and the transition. The tests then start a fade, step
 * frames, and watch the active scene, the overlay's alpha and the static Transition::canvasObject.
 * The click count lives in the fixture, so it carries on when "From" is built again.
 */
#include "platform/EngineTestSupport.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "presentation/SceneTransition.h"
#include "presentation/Transition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

using namespace Platform;
using Kerrowan::Controller::SceneTransition;
using Kerrowan::Controller::Transition;

namespace
{

struct FadeCase
{
    float Duration;
    friend void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.Duration << " s"; }
};

// Two scenes, "From" with a button and a scene transition to "To", and the frames of one change between them.
class TransitionTest : public EngineTest, public ::testing::WithParamInterface<FadeCase>
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        SceneManager::RegisterScene("From",
                                    [this](Scene&)
                                    {
                                        GameObject* root = GameObject::Create("FromRoot");
                                        root->Transform().Stretch();
                                        root->AddComponent<Image>();
                                        auto* button = root->AddComponent<Button>();
                                        button->OnClick().AddListener([this] { ++clicks; });
                                        transition = root->AddComponent<SceneTransition>();
                                    });
        SceneManager::RegisterScene("To", [](Scene&) { GameObject::Create("ToRoot"); });
        SceneManager::LoadScene("From");
    }

    // The result -1 means that there is no overlay. It lies outside the alpha range, and the fade
    // test uses the same value for a sample not yet taken.
    static float OverlayAlpha()
    {
        const GameObject* canvas = Transition::canvasObject.Get();
        const GameObject* overlay = canvas != nullptr ? canvas->GetChild(0) : nullptr;
        return overlay != nullptr ? overlay->GetComponent<Image>()->GetColor().a : -1;
    }
    static std::string SceneName() { return SceneManager::GetActiveScene()->Name(); }

    int clicks = 0;
    SceneTransition* transition = nullptr;
};

TEST_P(TransitionTest, DarkensForHalfTheDurationLoadsTheSceneAndBrightensForTheOtherHalf)
{
    const float duration = GetParam().Duration;
    const float half = duration / 2;
    EXPECT_EQ(transition->scene, "<Insert scene name>");
    EXPECT_EQ(transition->duration, 1);
    EXPECT_EQ(transition->color, Color::Black());
    transition->scene = "To";
    transition->duration = duration;
    transition->color = Color::Hex(0x04100A);
    Frames(1);
    transition->PerformTransition();
    const float start = Time::GameTime();
    ASSERT_TRUE(Transition::canvasObject);
    EXPECT_EQ(Transition::canvasObject->Name(), "TransitionCanvas");
    // The canvas has to live in the scene that survives loading, or it would go with "From" at the
    // halfway load.
    EXPECT_EQ(Transition::canvasObject->GetScene(), &Engine::DontDestroyScene());

    std::optional<float> loadedAt;
    float alphaAtQuarter = -1;
    float alphaAtThreeQuarters = -1;
    // The time limit ends the loop one second after the fade is due to finish, in case the canvas
    // never goes.
    while (Transition::canvasObject && Time::GameTime() - start < duration + 1)
    {
        Frames(1);
        const float elapsed = Time::GameTime() - start;
        if (!loadedAt && SceneName() == "To")
        {
            loadedAt = elapsed;
        }
        if (alphaAtQuarter < 0 && elapsed >= half / 2)
        {
            alphaAtQuarter = OverlayAlpha();
        }
        if (alphaAtThreeQuarters < 0 && elapsed >= half * 1.5f)
        {
            alphaAtThreeQuarters = OverlayAlpha();
        }
    }
    const float frame = 1.0f / 60;
    ASSERT_TRUE(loadedAt);
    EXPECT_NEAR(*loadedAt, half, 2.5f * frame) << "the scene changes when the screen is dark";
    // Both samples are taken midway through a half, where a linear fade stands at 0.5. With a
    // duration of 0.4 s one frame changes the alpha by (1/60) / 0.2, about 0.083, so the tolerance
    // of 0.1 leaves room for a single late frame.
    EXPECT_NEAR(alphaAtQuarter, 0.5f, 0.1f);
    EXPECT_NEAR(alphaAtThreeQuarters, 0.5f, 0.1f);
    EXPECT_FALSE(Transition::canvasObject) << "the transition canvas goes once the fade is done";
    EXPECT_NEAR(Time::GameTime() - start, duration, 4 * frame);
    EXPECT_EQ(GameObject::Find("TransitionCanvas"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Durations, TransitionTest, ::testing::Values(FadeCase{1}, FadeCase{0.4f}));

// The plain tests from here on share the fixture but have no parameter, so they must not call
// GetParam.
TEST_F(TransitionTest, TheFadeTakesEveryTouchWhileItIsUp)
{
    const Vector2 centre{540, 960};
    Input::QueuePointer(PointerAction::Down, centre);
    Input::QueuePointer(PointerAction::Up, centre);
    Frames(1);
    ASSERT_EQ(clicks, 1);

    Transition::LoadLevel("From", 1, Color::Black());
    Frames(40); // the scene was built anew half-way
    // Forty frames are 0.67 s into a fade of 1 s, so this tap meets the rebuilt button under the
    // brightening overlay. The 30 frames after it run past the end of the fade, and the last tap
    // shows that the new button does react.
    Input::QueuePointer(PointerAction::Down, centre);
    Input::QueuePointer(PointerAction::Up, centre);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    Frames(30);
    ASSERT_FALSE(Transition::canvasObject);
    Input::QueuePointer(PointerAction::Down, centre);
    Input::QueuePointer(PointerAction::Up, centre);
    Frames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(TransitionTest, ATransitionStartedDuringAnotherLeavesNoCanvasBehind)
{
    Transition::LoadLevel("To", 1, Color::Black());
    Frames(10);
    Transition::LoadLevel("From", 1, Color::Black());
    Frames(90);
    EXPECT_EQ(SceneName(), "From");
    // Find searches by name, so it would also see a first canvas that canvasObject no longer
    // points to.
    EXPECT_EQ(GameObject::Find("TransitionCanvas"), nullptr);
}

TEST_F(TransitionTest, AnUnknownSceneFadesBackToTheSceneThatWasThere)
{
    Debug::TakeRecentProblems();
    Transition::LoadLevel("Nowhere", 1, Color::Black());
    // Seventy frames are about 1.17 s, enough for the whole fade of 1 s.
    Frames(70);
    EXPECT_EQ(SceneName(), "From");
    EXPECT_FALSE(Transition::canvasObject);
    EXPECT_EQ(Debug::TakeRecentProblems().size(), 1u);
}

} // namespace
