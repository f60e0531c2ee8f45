#pragma once
// Runs the application without a window: launch, then a fixed number of frames of a fixed dt as fast
// as possible, with the wall clock advancing by dt each frame so that the run replays exactly. Built
// on HeadlessSession, which callers that feed input between frames use directly.

#include <functional>

#include "engine/platform/Clock.h"

namespace engine {

class Application;

struct HeadlessOptions {
    int frames = 600;
    double dt = 1.0 / 60.0;
    /// Where the manual wall clock starts (a different start replays a different run).
    clock::WallTime clockStart = clock::ManualClock::DEFAULT_START;
    /// Called before each frame with the frame's index (input injection, screenshots).
    std::function<void(int frame)> beforeFrame;
    /// Called after each frame.
    std::function<void(int frame)> afterFrame;
};

struct HeadlessResult {
    bool launched = false;  ///< applicationDidFinishLaunching returned true
    int framesRun = 0;
    bool ended = false;     ///< the director was asked to end
};

HeadlessResult runHeadless(Application& app, const HeadlessOptions& options);

}  // namespace engine
