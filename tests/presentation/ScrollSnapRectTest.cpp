/*
 * Drives a four-page scroll view through direct page changes, arrow steps and simulated finger
 * drags, and checks which page it ends on and where its content lies. Build makes the scene and
 * runs one frame, so a test gets a view already standing on its starting page. Swipe feeds pointer
 * events frame by frame and then waits for the glide, and Showing gives the position to compare
 * with Content. Content reads the scroll view of the latest Build, so Build must come first.
 */
#include "platform/EngineTestSupport.h"

#include "platform/storage/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/ScrollSnapRect.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using namespace Platform;
using Kerrowan::Controller::ScrollSnapRect;

namespace
{

constexpr float PAGE = 300; // the viewport's width (or height), canvas units = screen pixels here
constexpr int PAGES = 4;

// A paged view of four pages 300 wide (or high) in the middle of the screen, with its two arrows.
class ScrollSnapRectTest : public EngineTest
{
protected:
    ScrollSnapRect* Build(bool horizontal, bool vertical, int startingPage = 0)
    {
        GameObject* root = GameObject::Create("Root");
        root->Transform().Stretch();
        viewport = GameObject::Create("Pages", root);
        viewport->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {PAGE, PAGE});
        viewport->AddComponent<Image>();
        viewport->AddComponent<Mask>();
        scroll = viewport->AddComponent<ScrollRect>();
        scroll->SetHorizontal(horizontal);
        scroll->SetVertical(vertical);
        // With inertia off the view does not coast after the finger lifts, so its resting place
        // comes from the snapping alone.
        scroll->SetInertia(false);
        GameObject* content = GameObject::Create("Content", viewport);
        content->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        scroll->SetContent(&content->Transform());
        for (int i = 0; i < PAGES; ++i)
        {
            GameObject* page = GameObject::Create("Page " + std::to_string(i), content);
            page->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {PAGE, PAGE});
            page->AddComponent<Image>();
        }
        auto* pages = viewport->AddComponent<ScrollSnapRect>();
        // The starting page and the arrows must be set before the frame below runs, because the
        // tests read the page and its position as soon as Build returns.
        pages->startingPage = startingPage;
        pages->LeftArrow = GameObject::Create("LeftArrow", root);
        pages->RightArrow = GameObject::Create("RightArrow", root);
        Frames(1);
        return pages;
    }

    Vector2 Content() const { return scroll->Content()->AnchoredPosition(); }
    // The content position that shows page i: the page's centre on the viewport's.
    static Vector2 Showing(int page, bool horizontal = true)
    {
        // Page centres lie 300 apart around the content's centre, so page 0 needs the content at
        // 450, page 1 at 150, page 2 at -150 and page 3 at -450. Vertical paging flips the sign,
        // since page 0 is at the top: y runs from -450 up to 450.
        const float along = -(static_cast<float>(page) * PAGE - PAGE * PAGES / 2 + PAGE / 2);
        return horizontal ? Vector2{along, 0} : Vector2{0, -along};
    }

    // A finger moving `distance` along (-x for a swipe to the next page, +y for vertical) in `seconds`, then lifted;
    // then frames until the glide has ended.
    void Swipe(Vector2 distance, float seconds)
    {
        const Vector2 centre{540, 960};
        // At 60 frames a second 0.2 s becomes 12 moves, one a frame, and a very short time still
        // gives one. The last move has i equal to steps, so it covers the whole distance before
        // the lift.
        const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        Input::QueuePointer(PointerAction::Down, centre);
        Frames(1);
        for (int i = 1; i <= steps; ++i)
        {
            Input::QueuePointer(PointerAction::Move, centre + distance * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Input::QueuePointer(PointerAction::Up, centre + distance);
        Frames(120);
    }

    GameObject* viewport = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollSnapRectTest, SetPageKeepsToThePagesThereAreAndShowsTheArrowsThatLeadSomewhere)
{
    ScrollSnapRect* pages = Build(true, false, 2);
    EXPECT_EQ(pages->CurrentPage(), 2);
    EXPECT_EQ(Content(), Showing(2));
    struct Case
    {
        int Asked;
        int Shown;
        bool Left;
        bool Right;
    };
    // Pages out of range are clamped: -3 becomes 0 and 99 becomes 3. The position is compared with
    // no frame in between, so SetPage has to jump there, not glide.
    for (const Case c : {Case{-3, 0, false, true}, Case{99, 3, true, false}, Case{1, 1, true, true}})
    {
        SCOPED_TRACE(c.Asked);
        pages->SetPage(c.Asked);
        EXPECT_EQ(pages->CurrentPage(), c.Shown);
        EXPECT_EQ(Content(), Showing(c.Shown));
        EXPECT_EQ(pages->LeftArrow->ActiveSelf(), c.Left);
        EXPECT_EQ(pages->RightArrow->ActiveSelf(), c.Right);
    }
    EXPECT_EQ(viewport->Transform().LocalRect().width, PAGE);
    EXPECT_EQ(scroll->Content()->SizeDelta(), Vector2(PAGE * PAGES, 0));
}

// One drag that starts on page From and must come to rest on page To. A negative Distance drags
// back towards the previous page.
struct SwipeCase
{
    const char* Name;
    float Seconds;
    float Distance; // towards the next page
    int From;
    int To;
    friend void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.Name; }
};

class Swipes : public ScrollSnapRectTest, public ::testing::WithParamInterface<SwipeCase>
{
};

TEST_P(Swipes, AFastShortSwipeTurnsOnePageAnyOtherDragSettlesOnTheNearestPage)
{
    const SwipeCase& c = GetParam();
    ScrollSnapRect* pages = Build(true, false, c.From);
    Swipe({-c.Distance, 0}, c.Seconds);
    EXPECT_EQ(pages->CurrentPage(), c.To);
    EXPECT_EQ(Content(), Showing(c.To)) << "the glide ends on the page itself";
    EXPECT_FALSE(pages->IsGliding());
}

// Drags that are no swipe go by the content position. From page 0 at 450, a drag of 150 leads to
// 300, midway between pages 0 and 1, while 500 leads to -50, which is 100 from page 2 and 200 from
// page 1. From page 1 at 150, a drag of 240 leads to -90, only 60 from page 2. A fast 150 turns
// the page although it too ends midway.
INSTANTIATE_TEST_SUITE_P(ScrollSnapRect, Swipes,
                         ::testing::Values(SwipeCase{"fast 150 forward turns a page", 0.2f, 150, 0, 1},
                                           SwipeCase{"fast 150 back turns a page", 0.2f, -150, 2, 1},
                                           SwipeCase{"slow 150 stays: the nearer page, the first on a tie", 0.4f, 150,
                                                     0, 0},
                                           SwipeCase{"fast 500 is no swipe: the nearest page", 0.2f, 500, 0, 2},
                                           SwipeCase{"fast past the last page goes nowhere", 0.2f, 150, 3, 3},
                                           SwipeCase{"slow 240 settles on the next page", 0.5f, 240, 1, 2}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info)
                         { return TestSupport::CaseName(info.param.Name); });

TEST_F(ScrollSnapRectTest, VerticalPagesTurnUpwardsAndBothDirectionsAreReadAsHorizontal)
{
    ScrollSnapRect* pages = Build(false, true);
    EXPECT_EQ(Content(), Showing(0, false));
    Swipe({0, 150}, 0.2f);
    EXPECT_EQ(pages->CurrentPage(), 1);
    EXPECT_EQ(Content(), Showing(1, false));

    // The second view needs a fresh engine, and the problems reported so far are taken out so that
    // the count of one covers the second Build alone.
    Engine::Reset();
    Debug::TakeRecentProblems();
    Build(true, true);
    const auto problems = Debug::TakeRecentProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Confusing setting of horizontal/vertical direction. Default set to horizontal."),
              std::string::npos);
    EXPECT_EQ(scroll->Content()->SizeDelta(), Vector2(PAGE * PAGES, 0));
}

TEST_F(ScrollSnapRectTest, TheArrowsGlideOnePageAndStopAtTheEnds)
{
    ScrollSnapRect* pages = Build(true, false);
    pages->PreviousScreen();
    EXPECT_FALSE(pages->IsGliding());
    pages->NextScreen();
    EXPECT_TRUE(pages->IsGliding());
    // The current page changes as the glide starts, not when it ends.
    EXPECT_EQ(pages->CurrentPage(), 1);
    Frames(3);
    // Three frames in, the content must be strictly between 450 for page 0 and 150 for page 1.
    EXPECT_GT(Content().x, Showing(1).x) << "on its way";
    EXPECT_LT(Content().x, Showing(0).x);
    Frames(120);
    EXPECT_EQ(Content(), Showing(1));
    pages->SetPage(3);
    pages->NextScreen();
    EXPECT_FALSE(pages->IsGliding());
}

} // namespace
