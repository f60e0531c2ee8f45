/*
 * Keeps a queue of input events, each tied to a frame, and hands them over as those frames arrive.
 * The plan methods append through plan, which keeps the frames in ascending order, and
 * pushEventsFor takes from the front. It also records whether the finger is down and where, so
 * that stop can end an open touch.
 */
#include "autoplay/AutoplayMotor.h"

#include <algorithm>

using engine::InputEvent;
using engine::Vec2;

void AutoplayMotor::plan(unsigned frame, const InputEvent& event) {
    // Later plans never start before earlier ones end: the finger does one thing at a time.
    if (!m_plan.empty()) frame = std::max(frame, m_plan.back().frame);
    // An event asked for frame 10 behind one at 14 is stored at 14. pushEventsFor relies on this
    // order, as it tests only the front.
    m_plan.push_back({frame, event});
}

void AutoplayMotor::planStroke(unsigned first, const std::vector<Vec2>& points) {
    if (points.empty()) return;
    plan(first, InputEvent::touch(InputEvent::Kind::TOUCH_BEGAN, FINGER, points.front()));
    for (size_t i = 1; i < points.size(); ++i) plan(first + unsigned(i), InputEvent::touch(InputEvent::Kind::TOUCH_MOVED, FINGER, points[i]));
    // The lift shares the last point's frame: three points from frame 20 give a begin at 20, moves
    // at 21 and 22, and the end at 22.
    plan(first + unsigned(points.size() - 1), InputEvent::touch(InputEvent::Kind::TOUCH_ENDED, FINGER, points.back()));
}

void AutoplayMotor::planTap(unsigned first, Vec2 at, unsigned holdFrames) {
    plan(first, InputEvent::touch(InputEvent::Kind::TOUCH_BEGAN, FINGER, at));
    // At least one frame lies between touch and lift, even for a hold of 0.
    plan(first + std::max(1u, holdFrames), InputEvent::touch(InputEvent::Kind::TOUCH_ENDED, FINGER, at));
}

void AutoplayMotor::planBackKey(unsigned frame) {
    plan(frame, InputEvent::keyPressed(engine::KeyCode::KEY_BACK));
    plan(frame, InputEvent::keyReleased(engine::KeyCode::KEY_BACK));
}

void AutoplayMotor::pushEventsFor(unsigned frame, engine::InputQueue& queue) {
    // Using <= also delivers events whose frame has already passed.
    while (!m_plan.empty() && m_plan.front().frame <= frame) {
        const InputEvent& event = m_plan.front().event;
        if (event.isTouch()) {
            m_fingerDown = event.kind == InputEvent::Kind::TOUCH_BEGAN || event.kind == InputEvent::Kind::TOUCH_MOVED;
            m_fingerAt = event.location;
        }
        queue.push(event);
        // `event` refers into the front entry, so the pop must come last.
        m_plan.pop_front();
    }
}

void AutoplayMotor::stop(engine::InputQueue& queue) {
    m_plan.clear();
    // The clear above dropped the planned lift, so a finger still down needs a cancel.
    if (!m_fingerDown) return;
    queue.push(InputEvent::touch(InputEvent::Kind::TOUCH_CANCELLED, FINGER, m_fingerAt));
    m_fingerDown = false;
}
