#pragma once
// AutoplayMotor: the autoplay player's finger and keys on a time line. A stroke, a tap or the back key
// is planned for the frames it takes (after the reaction the player needs), and each frame's events go
// into the engine's input queue just before that frame, the way the window's mouse and keys arrive:
// one finger (touch id 0), the down in the first frame, a move a frame, and the lift together with the
// last move. Handing the game back lifts a finger that is still down as a cancelled touch.

#include <deque>
#include <vector>

#include <engine/event/InputQueue.h>
#include <engine/math/Vec2.h>

class AutoplayMotor {
public:
    /// The touch id of the player's one finger.
    static constexpr int FINGER = 0;

    /// The finger comes down at `points[0]` in frame `first` and is at points[i] in frame first + i,
    /// where it lifts after the last. At least one point.
    void planStroke(unsigned first, const std::vector<engine::Vec2>& points);
    /// A tap at `at`: down in frame `first`, lifted `holdFrames` frames later (at least one).
    void planTap(unsigned first, engine::Vec2 at, unsigned holdFrames);
    /// The back key pressed and released in frame `frame`.
    void planBackKey(unsigned frame);

    /// Nothing is planned for `frame` or later.
    bool isIdle(unsigned frame) const { return m_plan.empty() || m_plan.back().frame < frame; }
    /// Puts the events planned for `frame` (and any still waiting from before it) into `queue`.
    void pushEventsFor(unsigned frame, engine::InputQueue& queue);
    /// Drops the plan; a finger still down is lifted as a cancelled touch, in the next frame.
    void stop(engine::InputQueue& queue);

private:
    struct Planned {
        unsigned frame;
        engine::InputEvent event;
    };
    void plan(unsigned frame, const engine::InputEvent& event);

    std::deque<Planned> m_plan;  ///< in frame order
    bool m_fingerDown = false;   ///< a down was pushed and its lift was not
    engine::Vec2 m_fingerAt;     ///< where the finger was last pushed
};
