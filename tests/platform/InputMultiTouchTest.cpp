/*
 * Queues touches of two fingers with multi-touch switched off and reads back the events of one
 * frame, then checks that a reset allows several touches again.
 */
#include "EngineTestSupport.h"

#include "platform/ui/Input.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{

TEST_F(EngineTest, WithMultiTouchOffOnlyTheFirstFingerCountsUntilItLifts)
{
    Input::SetMultiTouchEnabled(false);
    Input::SetTouchCount(2);
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::QueuePointer(PointerAction::Down, {10, 10}, 1);
    Input::QueuePointer(PointerAction::Down, {20, 20}, 2); // a second finger: dropped
    Input::QueuePointer(PointerAction::Move, {30, 30}, 2);
    Input::QueuePointer(PointerAction::Move, {15, 15}, 1);
    Input::QueuePointer(PointerAction::Up, {20, 20}, 2);
    Input::QueuePointer(PointerAction::Up, {15, 15}, 1);
    Input::QueuePointer(PointerAction::Down, {40, 40}, 2); // now the only finger: it counts
    Input::BeginFrame();
    const auto& events = Input::FramePointerEvents();
    // Of seven queued events four remain: finger 1 goes down, moves and lifts, then finger 2 goes
    // down. The three events of finger 2 before that lift are gone.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].PointerId, 1);
    EXPECT_EQ(events[2].Action, PointerAction::Up);
    EXPECT_EQ(events[3].PointerId, 2);
    Input::EndFrame();

    Input::Reset();
    EXPECT_TRUE(Input::MultiTouchEnabled());
    Input::SetTouchCount(2);
    EXPECT_EQ(Input::TouchCount(), 2);
}

} // namespace
