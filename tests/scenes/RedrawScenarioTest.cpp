#include "ScenarioFixture.h"

#include "platform/render/HeadlessDriver.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <ostream>
#include <string>

namespace
{

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr long long SCREEN_PIXELS = static_cast<long long>(WIDTH) * HEIGHT;

// Two offscreen renderers watch the game frame by frame: one redraws only the rectangles that changed and repeats
// the drawing calls of what did not change, as the window's software renderer does; the other draws each frame
// whole, every graphic from scratch.
class RedrawScenarioTest : public ScenarioTest
{
protected:
    void Watch()
    {
        _partial = Platform::Renderer::CreateOffscreen(WIDTH, HEIGHT);
        _whole = Platform::Renderer::CreateOffscreen(WIDTH, HEIGHT);
        ASSERT_TRUE(_partial && _whole);
        _partial->SetPartialRedraw(true);
        _whole->SetRepeatDrawings(false);
        _runner->Driver()->DrawEveryFrame(
            [this]
            {
                _partial->RenderFrame();
                _whole->RedrawWhole();
                _whole->RenderFrame();
                ++_frames;
                if (_partial->ReadPixels() != _whole->ReadPixels())
                {
                    ++_differing;
                }
            });
    }
    void TearDown() override
    {
        if (_runner && _runner->Driver() != nullptr)
        {
            _runner->Driver()->DrawEveryFrame({});
        }
        ScenarioTest::TearDown();
    }

    std::unique_ptr<Platform::Renderer> _partial;
    std::unique_ptr<Platform::Renderer> _whole;
    int _frames = 0;
    int _differing = 0;
};

struct RedrawCase
{
    std::string Name;
    std::string Scene;
    std::string Commands;

    friend void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.Name; }
};

class RedrawCaseTest : public RedrawScenarioTest, public ::testing::WithParamInterface<RedrawCase>
{
};

TEST_P(RedrawCaseTest, RedrawingWhatChangedGivesTheWholeFrameEveryFrame)
{
    const RedrawCase& c = GetParam();
    Launch(c.Scene);
    Watch();
    Run(c.Commands);
    EXPECT_GT(_frames, 30);
    EXPECT_EQ(_differing, 0) << "of " << _frames << " frames";
    // Less than the whole frames (a window's full-screen fade is redrawn whole, and that is most of its frames).
    EXPECT_LT(_partial->Count().PixelsDrawn * 5, _whole->Count().PixelsDrawn * 3);
}

INSTANTIATE_TEST_SUITE_P(
    Play, RedrawCaseTest,
    ::testing::Values(RedrawCase{"KlondikeDragRefused", "Klondike", "drag Column 6 -1 Column 0\nwait 1"},
                      RedrawCase{"KlondikeStockAndUndo", "Klondike", "tap Stock\nwait 0.5\ntap UndoButton\nwait 0.5"},
                      RedrawCase{"SettingsWindowOpensAndCloses", "Klondike",
                                 "wait 0.5\ntap SettingBtn\nwait 1\ntap SettingLayerCloseBtn\nwait 1"},
                      RedrawCase{"SpiderDeals", "Spider", "wait 0.5\ntap Stock\nwait 2"},
                      RedrawCase{"TriPeaksDeals", "TriPeaks", "wait 0.5\ntap Stock\nwait 1"},
                      RedrawCase{"ThemesWindowOverTheSettings", "Klondike",
                                 "tap SettingBtn\nwait 0.6\ntap ThemesBtn\nwait 1"}),
    [](const ::testing::TestParamInfo<RedrawCase>& info) { return info.param.Name; });

// While a card is dragged, the table under it stays as it was: it is drawn once into a layer, and each frame copies
// the rectangles the card leaves and enters from there, and gives the whole frame still.
TEST_F(RedrawScenarioTest, ADraggedCardIsDrawnOverTheSettledTable)
{
    Launch("Klondike");
    Run("wait 0.5");
    Watch();
    Run("drag Column 6 -1 Column 0\nwait 1\ndrag Column 5 -1 Column 1\nwait 1");
    EXPECT_EQ(_differing, 0) << "of " << _frames << " frames";
    EXPECT_GE(_partial->Count().SettledLayersMade, 1);
    EXPECT_LE(_partial->Count().SettledLayersMade, 4); // made when the table settles, not every frame
}

// With the game at rest and its clock running, a second's tick redraws the clock's digits and nothing of the table.
TEST_F(RedrawScenarioTest, TheClocksTickRedrawsTheClockNotTheTable)
{
    Launch("Klondike");
    Run("tap Stock\nwait 1");
    Watch();
    Run("wait 1");
    const long long settled = _partial->Count().PixelsDrawn;
    const long frames = _partial->Count().FramesDrawn;
    Run("wait 2");
    EXPECT_EQ(_differing, 0);
    EXPECT_GE(_partial->Count().FramesDrawn - frames, 2); // a frame for each tick
    EXPECT_LT(_partial->Count().PixelsDrawn - settled, SCREEN_PIXELS / 50);
}

} // namespace
