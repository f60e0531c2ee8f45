// The desktop host: starts the game the way the Android host does (native init, delegate, launch,
// controller, run) and drives its frames, headless or in a window.

#include <cstdio>
#include <string>

#include <engine/backend/sdl/SdlDialogs.h>
#include <engine/backend/sdl/SdlHeadlessCapture.h>
#include <engine/backend/sdl/SdlHost.h>
#include <engine/base/Director.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/HeadlessSession.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/Log.h>
#include <engine/platform/UserDefault.h>

#include "Gallery.h"
#include "HostOptions.h"
#include "RemoteLoop.h"
#include "app/NativeEntry.h"
#include "app/DataCheck.h"
#include "app/GameController.h"
#include "remote/GameLaunch.h"
#include "remote/GameState.h"

namespace {

/// How the desktop answers the Java host's "leave the game?" question.
enum class LeaveAnswer {
    ASK,      ///< a window: ask the player, as the phone does
    YES,      ///< a plain headless run: nobody is there to ask, so it ends
    DECLINE,  ///< a remote client: it plays on, and leaves with its own quit command
};

void registerDesktopHostMethods(LeaveAnswer answer) {
    auto leave = [answer](const char* method) {
        if (answer == LeaveAnswer::DECLINE) {
            engine::log::debug("HOST", "%s: the game asked to leave; a remote client leaves with quit", method);
            return;
        }
        if (answer == LeaveAnswer::YES || engine::askYesNo("Brakkmarch", "Leave the game?"))
            engine::Director::getInstance()->end();
    };
    engine::HostBridge::registerStaticMethod("AppActivity", "exitGame1", "()V", [leave] { leave("exitGame1"); });
    engine::HostBridge::registerStaticMethod("CppCallJava", "exitGame", "()V", [leave] { leave("exitGame"); });
    engine::HostBridge::registerStaticMethod("CppCallJava", "moreGames", "()V", [] {});
}

/// A folder the player named for the saved game must really keep it: playing on with nothing saved would
/// lose the progress the player asked to keep there.
bool saveDirHoldsTheStore(const std::string& dir) {
    std::string why;
    if (!engine::FileUtils::getInstance().canWriteToWritablePath(why)) {
        std::fprintf(stderr, "brakkmarch: --save-dir \"%s\" cannot keep the saved game: %s\n", dir.c_str(), why.c_str());
        return false;
    }
    if (!engine::UserDefault::getInstance().isPersistent()) {
        std::fprintf(stderr, "brakkmarch: --save-dir \"%s\" cannot keep the saved game: its store cannot be opened\n",
                     dir.c_str());
        return false;
    }
    return true;
}

void reportLaunchFailure() {
    GameController* game = GameController::controller;
    std::fprintf(stderr, "brakkmarch: the game cannot start: %s\n",
                 game && !game->getDataError().empty() ? game->getDataError().c_str() : "launch failed");
}

/// Launches the game headless and applies --start; false, reported, when the game cannot start.
bool launchHeadless(engine::HeadlessSession& session, const HostOptions& options) {
    if (!session.launch()) {
        reportLaunchFailure();
        return false;
    }
    finishGameLaunch(options.launch);
    return true;
}

int runHeadless(engine::Application& app, const HostOptions& options) {
    engine::SdlCaptureOptions capture;
    capture.lastFramePath = options.screenshotPath;
    capture.every = options.screenshotEvery;
    capture.everyDir = options.screenshotDir;
    engine::SdlHeadlessCapture pictures(capture);
    engine::HeadlessSession session(app, options.launch.clockStart);
    if (!launchHeadless(session, options)) return 1;
    for (int frame = 0; frame < options.frames && !session.isEnded(); ++frame) {
        session.stepFrame();
        pictures.afterFrame(frame);
    }
    bool picturesWritten = pictures.finish();
    GameController* game = GameController::controller;
    std::printf("frames=%d status=%d scene=%s\n", session.getFrameCount(), game ? int(game->getGameStatus()) : 0,
                describeRunningScene().c_str());
    return picturesWritten ? 0 : 1;
}

int runRemote(engine::Application& app, const HostOptions& options) {
    engine::HeadlessSession session(app, options.launch.clockStart);
    if (!launchHeadless(session, options)) return 1;
    // `screenshot` draws as --screenshot does; the software renderer is made by the first picture.
    engine::SdlHeadlessCapture pictures({});
    return runRemoteLoop(session, [&pictures](const std::string& path, std::string& error) {
        if (pictures.capture(path)) return true;
        error = "the software renderer could not draw or save it (the log on standard error says why)";
        return false;
    });
}

int runWindowed(engine::Application& app, const HostOptions& options) {
    engine::SdlWindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.frames = options.framesGiven ? options.frames : 0;
    window.screenshotPath = options.screenshotPath;
    window.beforeFrame = [&options](int frame) {
        if (frame == 0) finishGameLaunch(options.launch);
    };
    int status = engine::runSdlWindow(app, window);
    if (status != 0 && !engine::Director::getInstance()->getOpenGLView()) reportLaunchFailure();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = parseHostOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "brakkmarch: %s\n%s", error.c_str(), hostUsage());
        return 2;
    }
    const HostOptions& options = *parsed;
    if (options.showHelp) {
        std::fputs(hostUsage(), stdout);
        return 0;
    }

    if (!options.checkDataDir.empty()) return runDataCheck(options.checkDataDir);

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(options.assetsDir.empty() ? BRAKKMARCH_ASSETS_DIR : options.assetsDir);
    if (!options.saveDir.empty()) {
        files.setWritablePath(options.saveDir);
        if (!saveDirHoldsTheStore(options.saveDir)) return 1;
    }
    if (!options.galleryDir.empty()) return runGallery(options.galleryDir);

    std::string launchError;
    if (!prepareGameLaunch(options.launch, launchError)) {
        std::fprintf(stderr, "brakkmarch: %s\n", launchError.c_str());
        return 1;
    }
    // The remote loop's answers are the only thing on stdout; everything else goes to stderr.
    if (options.remote) moveStdoutAsideForAnswers();

    registerDesktopHostMethods(!options.headless ? LeaveAnswer::ASK
                               : options.remote ? LeaveAnswer::DECLINE : LeaveAnswer::YES);
    // Labels draw real text in both modes; SDL_ttf needs no display.
    engine::installSdlTextRendering();
    brakkmarchNativeInit();  // what the Android activity does when it loads the module
    engine::Application& app = *brakkmarchDelegate();
    int status = options.remote     ? runRemote(app, options)
                 : options.headless ? runHeadless(app, options)
                                    : runWindowed(app, options);
    engine::Director::getInstance()->reset();
    brakkmarchNativeShutdown();
    return status;
}
