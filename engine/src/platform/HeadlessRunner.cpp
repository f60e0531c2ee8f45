#include "engine/platform/HeadlessRunner.h"

#include "engine/platform/HeadlessSession.h"

namespace engine {

HeadlessResult runHeadless(Application& app, const HeadlessOptions& options) {
    HeadlessResult result;
    HeadlessSession session(app, options.clockStart, options.dt);
    result.launched = session.launch();
    for (int frame = 0; result.launched && frame < options.frames && !session.isEnded(); ++frame) {
        if (options.beforeFrame) options.beforeFrame(frame);
        session.stepFrame();  // a frame whose input ended the game still runs; the next one does not
        if (options.afterFrame) options.afterFrame(frame);
    }
    result.framesRun = session.getFrameCount();
    result.ended = session.isEnded();
    return result;
}

}  // namespace engine
