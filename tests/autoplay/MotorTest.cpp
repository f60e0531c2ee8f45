// The autoplay player's finger on its time line: what reaches the input queue in which frame, and how
// handing the game back lifts a finger that is still down.

#include <gtest/gtest.h>

#include <engine/event/EventDispatcher.h>
#include <engine/event/InputQueue.h>

#include "autoplay/AutoplayMotor.h"

namespace {

using engine::InputEvent;
using engine::Vec2;
using Kind = InputEvent::Kind;

/// The events the queue would dispatch in each of `frames` frames, starting at frame 0.
std::vector<std::vector<InputEvent>> framesOf(AutoplayMotor& motor, unsigned frames, unsigned handBackAt = ~0u) {
    // One list per frame, indexed by the frame number the queue hands to the observer, so an event
    // dispatched in the wrong frame shows up in the wrong list.
    std::vector<std::vector<InputEvent>> seen(frames);
    engine::InputQueue queue;
    engine::EventDispatcher dispatcher;
    for (unsigned frame = 0; frame < frames; ++frame) {
        // The hand-back comes before the frame's own events are pushed, so a stroke's point for
        // that very frame is no longer sent. The default `~0u` lies beyond the frames run here and
        // means no hand-back.
        if (frame == handBackAt) motor.stop(queue);
        motor.pushEventsFor(frame, queue);
        queue.setObserver([&seen](unsigned at, const InputEvent& event) { seen[at].push_back(event); });
        queue.dispatchAll(dispatcher, frame);
    }
    return seen;
}

TEST(AutoplayMotorTest, AStrokeComesDownInItsFirstFrameMovesOnceAFrameAndLiftsWithItsLastMove) {
    AutoplayMotor motor;
    // Three points from frame 2 fill frames 2, 3 and 4. The lift shares frame 4 with the last
    // move, so the motor is busy in 4 and idle from 5.
    motor.planStroke(2, {Vec2(10, 10), Vec2(20, 10), Vec2(30, 10)});
    EXPECT_FALSE(motor.isIdle(4));
    EXPECT_TRUE(motor.isIdle(5));
    const auto seen = framesOf(motor, 6);
    EXPECT_TRUE(seen[0].empty() && seen[1].empty());
    ASSERT_EQ(seen[2].size(), 1u);
    EXPECT_EQ(seen[2][0], InputEvent::touch(Kind::TOUCH_BEGAN, AutoplayMotor::FINGER, Vec2(10, 10)));
    ASSERT_EQ(seen[3].size(), 1u);
    EXPECT_EQ(seen[3][0], InputEvent::touch(Kind::TOUCH_MOVED, AutoplayMotor::FINGER, Vec2(20, 10)));
    ASSERT_EQ(seen[4].size(), 2u);
    EXPECT_EQ(seen[4][0], InputEvent::touch(Kind::TOUCH_MOVED, AutoplayMotor::FINGER, Vec2(30, 10)));
    EXPECT_EQ(seen[4][1], InputEvent::touch(Kind::TOUCH_ENDED, AutoplayMotor::FINGER, Vec2(30, 10)));
    EXPECT_TRUE(seen[5].empty());
}

TEST(AutoplayMotorTest, ATapRestsOnTheButtonAndTheBackKeyIsPressedAndReleasedInOneFrame) {
    AutoplayMotor motor;
    // Down in frame 1 and held for 3 frames, the finger lifts in frame 4.
    motor.planTap(1, Vec2(50, 60), 3);
    motor.planBackKey(2);  // planned behind the tap: the finger does one thing at a time
    const auto seen = framesOf(motor, 6);
    ASSERT_EQ(seen[1].size(), 1u);
    EXPECT_EQ(seen[1][0].kind, Kind::TOUCH_BEGAN);
    // The back key was asked for in frame 2 but waits for the tap to end in frame 4. Within that
    // frame the order counts: first the lift, then press and release.
    ASSERT_EQ(seen[4].size(), 3u);
    EXPECT_EQ(seen[4][0], InputEvent::touch(Kind::TOUCH_ENDED, AutoplayMotor::FINGER, Vec2(50, 60)));
    EXPECT_EQ(seen[4][1], InputEvent::keyPressed(engine::KeyCode::KEY_BACK));
    EXPECT_EQ(seen[4][2], InputEvent::keyReleased(engine::KeyCode::KEY_BACK));
}

TEST(AutoplayMotorTest, HandingBackMidStrokeCancelsTheFingerWhereItWasAndDropsTheRest) {
    AutoplayMotor motor;
    motor.planStroke(0, {Vec2(1, 1), Vec2(2, 2), Vec2(3, 3), Vec2(4, 4)});
    // Frames 0 and 1 send the first two points. The stop in frame 2 comes before the third, so the
    // cancel carries (2, 2), the last place the game was told of.
    const auto seen = framesOf(motor, 5, 2);
    ASSERT_EQ(seen[2].size(), 1u);
    EXPECT_EQ(seen[2][0], InputEvent::touch(Kind::TOUCH_CANCELLED, AutoplayMotor::FINGER, Vec2(2, 2)));
    EXPECT_TRUE(seen[3].empty() && seen[4].empty());
    EXPECT_TRUE(motor.isIdle(3));
}

TEST(AutoplayMotorTest, HandingBackWithTheFingerUpCancelsNothing) {
    AutoplayMotor motor;
    motor.planTap(0, Vec2(5, 5), 1);
    motor.planStroke(5, {Vec2(1, 1), Vec2(2, 2)});
    // The tap is over in frame 1 and the stroke would begin in frame 5. Stopping in frame 3 finds
    // no finger to cancel, but must still drop the planned stroke.
    const auto seen = framesOf(motor, 8, 3);
    for (unsigned frame = 2; frame < 8; ++frame) EXPECT_TRUE(seen[frame].empty()) << frame;
}

}  // namespace
