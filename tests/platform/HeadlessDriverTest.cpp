/*
 * Plays taps and drags through HeadlessDriver on a small scene with a button and a draggable tile.
 * The fixture rebuilds the scene for each test, and its listener and recorder count what reaches
 * the objects through the UI events. The tests then read those counts to tell a click from a drag.
 */
#include "platform/render/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{

class DragRecorder : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerClickHandler
{
public:
    void OnBeginDrag(PointerEventData&) override { ++Began; }
    void OnDrag(PointerEventData& data) override { Moved = Moved + data.Delta; }
    void OnEndDrag(PointerEventData&) override { ++Ended; }
    void OnPointerClick(PointerEventData&) override { ++Clicks; }

    int Began = 0;
    int Ended = 0;
    int Clicks = 0;
    Vector2 Moved;
};

class HeadlessDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the scene is registered and loaded, so nothing of an earlier
        // test's engine state mixes with it.
        Engine::Reset();
        SceneManager::RegisterScene("DriverTest",
                                    [this](Scene&)
                                    {
                                        GameObject* root = GameObject::Create("Root");
                                        root->Transform().Stretch();
                                        GameObject* button = GameObject::Create("OkBtn", root);
                                        button->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {300, 120});
                                        button->AddComponent<Image>();
                                        // The listener holds this fixture's pointer, so the scene
                                        // must not outlive the fixture; TearDown resets the engine
                                        // for that.
                                        button->AddComponent<Button>()->OnClick().AddListener([this] { ++_clicks; });
                                        GameObject* tile = GameObject::Create("Tile", root);
                                        tile->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {200, 200});
                                        tile->AddComponent<Image>();
                                        // A borrowed pointer: the tile owns the recorder.
                                        _recorder = tile->AddComponent<DragRecorder>();
                                    });
        SceneManager::LoadScene("DriverTest");
    }
    void TearDown() override { Engine::Reset(); }

    HeadlessDriver _driver{540, 960};
    int _clicks = 0;
    DragRecorder* _recorder = nullptr;
};

TEST_F(HeadlessDriverTest, TapByPathClicksTheButtonAndReportsMissingObjects)
{
    EXPECT_TRUE(_driver.Tap("Root/OkBtn"));
    EXPECT_EQ(_clicks, 1);
    EXPECT_FALSE(_driver.Tap("NoSuchBtn"));
    EXPECT_EQ(_clicks, 1);
}

TEST_F(HeadlessDriverTest, DragPassesTheThresholdAndIsNotAClick)
{
    const Vector2 from = HeadlessDriver::CenterOf(*GameObject::Find("Tile"));
    _driver.Drag(from, from + Vector2{300, 0}, 8);
    EXPECT_EQ(_recorder->Began, 1);
    EXPECT_EQ(_recorder->Ended, 1);
    EXPECT_EQ(_recorder->Clicks, 0);
    const float path = 300 * Canvas::ScaleFactor();
    // The recorder need not see the whole path, since movement before the drag begins may not be
    // passed on, so half of it is enough. With a scale factor of 0.5 the path would be 150 and the
    // accepted range above 75 and up to 150.5.
    EXPECT_GT(_recorder->Moved.x, path / 2);
    EXPECT_LE(_recorder->Moved.x, path + 0.5f);
    EXPECT_NEAR(_recorder->Moved.y, 0, 0.5f);
}

TEST_F(HeadlessDriverTest, ShortDragIsStillADragWithOneStep)
{
    const Vector2 from = HeadlessDriver::CenterOf(*GameObject::Find("Tile"));
    // Only 60 long against 300 in the test above, and straight up, yet it must still begin a drag
    // and give no click.
    _driver.Drag(from, from + Vector2{0, 60}, 30);
    EXPECT_EQ(_recorder->Began, 1);
    EXPECT_EQ(_recorder->Clicks, 0);
}

} // namespace
