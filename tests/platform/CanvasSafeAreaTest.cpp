#include "EngineTestSupport.h"

#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace
{

class CanvasSafeArea : public EngineTest
{
protected:
    void TearDown() override
    {
        Canvas::ClearSafeArea();
        EngineTest::TearDown();
    }
};

TEST_F(CanvasSafeArea, TheReferenceAreaFitsIntoTheSafeAreaWhateverItsInsets)
{
    struct Case
    {
        int Width;
        int Height;
        float Top, Bottom, Left, Right;
        float Scale;
    };
    const Case cases[] = {
        {1080, 1920, 0, 0, 0, 0, 1},                // the desktop: the whole window
        {1080, 2400, 120, 60, 0, 0, 1},             // a tall phone has room to spare
        {1080, 1920, 96, 96, 0, 0, 1728.0f / 1920}, // a 16:9 phone shrinks a little
        {540, 960, 2000, 0, 0, 0, 1.0f / 1440},     // cut-outs over the whole screen leave a strip, not none
        {1920, 1080, 0, 0, 0, 0, 0.75f},            // landscape: its own reference area fits the height
        {2400, 1080, 0, 0, 120, 120, 0.75f},        // a landscape phone: the cut-out's side is clear
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height) + " top " + std::to_string(c.Top));
        Engine::SetScreenSize(c.Width, c.Height);
        Canvas::SetSafeAreaInsets(c.Top, c.Bottom, c.Left, c.Right);
        EXPECT_NEAR(Canvas::ScaleFactor(), c.Scale, 1e-4f);
        const Rect safe = Canvas::SafeArea();
        EXPECT_GE(safe.width, 1);
        EXPECT_GE(safe.height, 1);
        EXPECT_LE(safe.y + safe.height, static_cast<float>(c.Height));
    }
}

TEST_F(CanvasSafeArea, InsetsFollowTheScreenWhenItChangesSize)
{
    Canvas::SetSafeAreaInsets(80, 40, 10, 20);
    Engine::SetScreenSize(1000, 2000);
    EXPECT_EQ(Canvas::SafeArea(), Rect(10, 40, 970, 1880));
    Engine::SetScreenSize(2000, 1000);
    EXPECT_EQ(Canvas::SafeArea(), Rect(10, 40, 1970, 880));
    Canvas::SetSafeArea({0, 0, 2000, 900});
    EXPECT_EQ(Canvas::SafeArea(), Rect(0, 0, 2000, 900));
    Canvas::ClearSafeArea();
    EXPECT_EQ(Canvas::SafeArea(), Rect(0, 0, 2000, 1000));
}

} // namespace
