#include "engine/platform/HeadlessRunner.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/platform/Clock.h"

namespace engine {

HeadlessResult runHeadless(Application& app, const HeadlessOptions& options) {
    HeadlessResult result;
    // Installed before launch: start-up code that seeds its random generator from the clock must see
    // the same time on every run.
    clock::ManualClock wallClock;
    wallClock.install();

    app.initGLContextAttrs();
    result.launched = app.applicationDidFinishLaunching();
    Director* director = Director::getInstance();
    if (result.launched) {
        for (int frame = 0; frame < options.frames && !director->isEnded(); ++frame) {
            if (options.beforeFrame) options.beforeFrame(frame);
            wallClock.advance(options.dt);
            // A stopped director (app in the background) skips the frame's work, but time still passes.
            if (director->isAnimating()) director->mainLoop(static_cast<float>(options.dt));
            ++result.framesRun;
            if (options.afterFrame) options.afterFrame(frame);
        }
    }
    result.ended = director->isEnded();
    return result;
}

}  // namespace engine
