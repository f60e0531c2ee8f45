#pragma once
// FrameBudget: how many fixed logic steps a browser animation frame runs. The page paints when the
// browser asks (about 60 times a second, but late, early or not at all); the game steps exactly dt
// each logic step, as many as the real time since the last frame asks for, at most `maxSteps` per
// painted frame (a stall is dropped rather than played as a burst), and a frame that arrives a hair
// early still steps, so a 60 Hz display gives one step per paint. This is the desktop window's rule.

namespace engine {

class FrameBudget {
public:
    static constexpr int MAX_STEPS_PER_DRAW = 4;

    explicit FrameBudget(double dt = 1.0 / 60.0, int maxSteps = MAX_STEPS_PER_DRAW);

    /// The frame painted at `seconds` (any steady clock): the logic steps to run now. The first frame
    /// after construction or restart() only starts the count.
    int stepsFor(double seconds);
    /// Forgets the time owed: after the game stood still (hidden, waiting for a save), the next frame
    /// counts from its own time.
    void restart();

private:
    double m_dt;
    int m_maxSteps;
    bool m_started = false;
    double m_previous = 0.0;
    double m_owed = 0.0;
};

}  // namespace engine
