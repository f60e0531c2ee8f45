#pragma once
// HeadlessSession: the application without a window, stepped one frame at a time by its caller (a
// command loop, a test). The wall clock is a manual clock that starts at a chosen time and advances by
// exactly the frame time per frame, so that the same start and the same input replay exactly.
//
// runHeadless is the same session run for a fixed number of frames; a caller that feeds input between
// frames (the remote-control loop) holds a session of its own.

#include "engine/platform/Clock.h"

namespace engine {

class Application;

class HeadlessSession {
public:
    /// The session only observes `app`, which must outlive it.
    explicit HeadlessSession(Application& app, clock::WallTime clockStart = clock::ManualClock::DEFAULT_START,
                             double frameTime = 1.0 / 60.0);
    /// Gives the wall clock back to the system.
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    /// Installs the manual clock (start-up code that seeds from the time sees the start time), then
    /// asks the application for its context attributes and launches it. Returns what the launch hook
    /// returned. Only the first call launches.
    bool launch();
    bool isLaunched() const { return m_launched; }

    /// One frame: the clock advances by the frame time and, unless the application stopped the director
    /// (it went to the background), the director steps the frame. False, with nothing done, before a
    /// successful launch. Whether to go on once the game has asked to end (isEnded) is the caller's
    /// choice: the frame loops stop before the next frame, not in the middle of one.
    bool stepFrame();
    /// Frames stepped so far (stopped ones included: time passed in them).
    int getFrameCount() const { return m_frames; }
    double getFrameTime() const { return m_frameTime; }
    /// The director was asked to end (the game left).
    bool isEnded() const;

private:
    Application& m_app;
    clock::ManualClock m_clock;
    double m_frameTime;
    bool m_launchTried = false;
    bool m_launched = false;
    int m_frames = 0;
};

}  // namespace engine
