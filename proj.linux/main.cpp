// The desktop host: starts the game the way the Android host does (native init, delegate, launch,
// controller, run) and drives its frames, headless or in a window.

#include <cstdio>
#include <string>

#include <engine/backend/sdl/SdlDialogs.h>
#include <engine/backend/sdl/SdlHeadlessCapture.h>
#include <engine/backend/sdl/SdlHost.h>
#include <engine/base/Director.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/HeadlessRunner.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/UserDefault.h>
#include <engine/scene/Scene.h>

#include "Gallery.h"
#include "HostOptions.h"
#include "app/NativeEntry.h"
#include "app/DataCheck.h"
#include "app/GameController.h"

namespace {

/// The Java host's methods, as the desktop answers them. In a window the player is asked before the
/// game ends, as on the phone; headless there is nobody to ask, so leaving is confirmed at once.
void registerDesktopHostMethods(bool askFirst) {
    auto leave = [askFirst] {
        if (!askFirst || engine::askYesNo("Brakkmarch", "Leave the game?")) engine::Director::getInstance()->end();
    };
    engine::HostBridge::registerStaticMethod("AppActivity", "exitGame1", "()V", leave);
    engine::HostBridge::registerStaticMethod("CppCallJava", "exitGame", "()V", leave);
    engine::HostBridge::registerStaticMethod("CppCallJava", "moreGames", "()V", [] {});
}

/// "Cover" for a scene whose top layer is the title screen, and so on.
std::string describeRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "none";
    const auto& children = scene->getChildren();
    return children.empty() ? scene->getDescription() : children.back()->getDescription();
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

int runHeadless(engine::Application& app, const HostOptions& options) {
    engine::SdlCaptureOptions capture;
    capture.lastFramePath = options.screenshotPath;
    capture.every = options.screenshotEvery;
    capture.everyDir = options.screenshotDir;
    engine::SdlHeadlessCapture pictures(capture);
    engine::HeadlessOptions run;
    run.frames = options.frames;
    run.afterFrame = [&pictures](int frame) { pictures.afterFrame(frame); };
    engine::HeadlessResult result = engine::runHeadless(app, run);
    if (!result.launched) {
        reportLaunchFailure();
        return 1;
    }
    bool picturesWritten = pictures.finish();
    GameController* game = GameController::controller;
    std::printf("frames=%d status=%d scene=%s\n", result.framesRun, game ? int(game->getGameStatus()) : 0,
                describeRunningScene().c_str());
    return picturesWritten ? 0 : 1;
}

int runWindowed(engine::Application& app, const HostOptions& options) {
    engine::SdlWindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.frames = options.framesGiven ? options.frames : 0;
    window.screenshotPath = options.screenshotPath;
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

    registerDesktopHostMethods(!options.headless);
    // Labels draw real text in both modes; SDL_ttf needs no display.
    engine::installSdlTextRendering();
    brakkmarchNativeInit();  // what the Android activity does when it loads the module
    int status = options.headless ? runHeadless(*brakkmarchDelegate(), options)
                                  : runWindowed(*brakkmarchDelegate(), options);
    engine::Director::getInstance()->reset();
    brakkmarchNativeShutdown();
    return status;
}
