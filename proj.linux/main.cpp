// The desktop host: starts the game the way the Android host does (native init, delegate, launch,
// controller, run) and drives its frames, headless or in a window.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <engine/backend/sdl/SdlHeadlessCapture.h>
#include <engine/backend/sdl/SdlHost.h>
#include <engine/base/Director.h>
#include <engine/platform/Clock.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/HeadlessSession.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/Log.h>
#include <engine/platform/UserDefault.h>

#include "GameVersion.h"
#include "Gallery.h"
#include "HeadlessDemo.h"
#include "HostOptions.h"
#include "MemoryLog.h"
#include "RemoteLoop.h"
#include "RunRecording.h"
#include "ScratchSave.h"
#include "app/NativeEntry.h"
#include "autoplay/AutoPlayer.h"
#include "app/DataCheck.h"
#include "app/GameController.h"
#include "remote/GameLaunch.h"
#include "remote/GameState.h"
#include "remote/RunSummary.h"
#include "text/LanguageChoice.h"

namespace {

/// A headless autoplay run without --frames plays one play-through, but never longer than an hour of
/// game time (a player that never loses would play for ever).
constexpr int AUTOPLAY_LONGEST_FRAMES = 60 * 60 * 60;

/// How the desktop answers the Java host's "leave the game?" question.
enum class LeaveAnswer {
    ASK,  ///< the game's own dialog in the scene: a window's player, a remote client or a replay taps it
    YES,  ///< a plain headless run: nobody is there to ask, so it ends
};

void registerDesktopHostMethods(LeaveAnswer answer) {
    auto leave = [answer](const char* method) {
        engine::log::debug("HOST", "%s: the game asks to leave", method);
        if (answer == LeaveAnswer::YES) {
            engine::Director::getInstance()->end();
            return;
        }
        // Never a native message box: it would stop the frame loop until answered.
        if (GameController* game = GameController::controller) game->askToLeave([] { engine::Director::getInstance()->end(); });
    };
    engine::HostBridge::registerStaticMethod("AppActivity", "exitGame1", "()V", [leave] { leave("exitGame1"); });
    engine::HostBridge::registerStaticMethod("CppCallJava", "exitGame", "()V", [leave] { leave("exitGame"); });
    engine::HostBridge::registerStaticMethod("CppCallJava", "moreGames", "()V", [] {});
}

void registerDesktopHostMethods(const HostOptions& options) {
    // A replay shows the dialog too, so that the recorded taps on it replay as they were made.
    const bool someoneAnswers = !options.headless || options.remote || !options.replayPath.empty();
    registerDesktopHostMethods(someoneAnswers ? LeaveAnswer::ASK : LeaveAnswer::YES);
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

/// Straight after a successful launch, before the first frame: --start, and the record or replay.
bool afterGameLaunch(const HostOptions& options, RunRecording& recording) {
    finishGameLaunch(options.launch);
    return recording.afterLaunch(options.launch);
}

/// Launches the game headless and sets it up; false, reported, when it cannot start.
bool launchHeadless(engine::HeadlessSession& session, const HostOptions& options, RunRecording& recording) {
    if (!session.launch()) {
        reportLaunchFailure();
        return false;
    }
    return afterGameLaunch(options, recording);
}

/// The end of a run that played: its final state and its record. `status` becomes 1 when either
/// cannot be written.
int finishRun(const HostOptions& options, RunRecording& recording, int stateFrame, int status) {
    bool written = options.finalStatePath.empty() || writeFinalState(options.finalStatePath, stateFrame);
    // Events are recorded against the director's frames, so the record and the summary end on its count too.
    const unsigned frames = engine::Director::getInstance()->getTotalFrames();
    if (!options.summaryPath.empty()) {
        std::string error;
        if (!writeRunSummary(options.summaryPath, frames, error)) {
            std::fprintf(stderr, "brakkmarch: --summary: %s\n", error.c_str());
            written = false;
        }
    }
    written = recording.finish(frames) && written;
    return written ? status : 1;
}

/// The attract mode in a window plays on a copy of the player's save, as a replay does: watching the
/// bot buy props and bank runs must never change the player's progress. When the player takes over,
/// the rest of the session plays on that copy too, and nothing of it is kept: what the bot did before
/// is in the copy (coins spent, a run half played), so the copy is no start the real save could have
/// had. Headless autoplay runs (the soak, the curve, tests) keep writing the save they are given.
std::unique_ptr<ScratchSave> playAttractModeOnACopy() {
    std::string error;
    std::unique_ptr<ScratchSave> copy = ScratchSave::makeCopyOfCurrent(error);
    if (!copy) {
        std::fprintf(stderr, "brakkmarch: the attract mode plays only on a copy of the saved game: %s\n", error.c_str());
        return nullptr;
    }
    engine::log::debug("AUTOPLAY", "the attract mode plays on a copy of the saved game (%s); nothing of this session is kept",
                       copy->path().c_str());
    return copy;
}

/// The autoplay player of a run with --autoplay, seeded by the run's seed; null without.
std::unique_ptr<AutoPlayer> makeAutoPlayer(const HostOptions& options) {
    if (!options.autoplay) return nullptr;
    return std::make_unique<AutoPlayer>(options.skill, uint64_t(options.launch.clockStart.seconds));
}

/// A headless autoplay run without --frames has played its play-through: its results are paid out.
bool playThroughOver(const HostOptions& options) {
    const GameController* game = GameController::controller;
    return options.autoplay && !options.framesGiven && game && game->runStatistics.runsBanked > 0;
}

int runHeadless(engine::Application& app, const HostOptions& options, RunRecording& recording) {
    engine::SdlCaptureOptions capture;
    capture.lastFramePath = options.screenshotPath;
    capture.every = options.screenshotEvery;
    capture.everyDir = options.screenshotDir;
    engine::SdlHeadlessCapture pictures(capture);
    engine::HeadlessSession session(app, options.launch.clockStart);
    if (!launchHeadless(session, options, recording)) return 1;
    std::unique_ptr<AutoPlayer> player = makeAutoPlayer(options);
    MemoryLog memory(options.memoryLogEvery);
    int frames = recording.isReplay() ? static_cast<int>(recording.replayFrames()) : options.frames;
    if (player && !options.framesGiven) frames = AUTOPLAY_LONGEST_FRAMES;
    engine::InputQueue& input = engine::Director::getInstance()->getInputQueue();
    for (int frame = 0; frame < frames && !session.isEnded() && !playThroughOver(options); ++frame) {
        recording.beforeFrame(static_cast<unsigned>(frame));
        if (player) player->beforeFrame(static_cast<unsigned>(frame), input);
        session.stepFrame();
        pictures.afterFrame(frame);
        memory.afterFrames(frame + 1);
    }
    bool picturesWritten = pictures.finish();
    GameController* game = GameController::controller;
    std::printf("frames=%d status=%d scene=%s\n", session.getFrameCount(), game ? int(game->getGameStatus()) : 0,
                describeRunningScene().c_str());
    if (!options.demoDir.empty() && picturesWritten) printDemoFigures(options, session.getFrameCount());
    return finishRun(options, recording, session.getFrameCount(), picturesWritten ? 0 : 1);
}

int runRemote(engine::Application& app, const HostOptions& options, RunRecording& recording) {
    engine::HeadlessSession session(app, options.launch.clockStart);
    if (!launchHeadless(session, options, recording)) return 1;
    // `screenshot` draws as --screenshot does; the software renderer is made by the first picture.
    engine::SdlHeadlessCapture pictures({});
    const int status = runRemoteLoop(session, [&pictures](const std::string& path, std::string& error) {
        if (pictures.capture(path)) return true;
        error = "the software renderer could not draw or save it (the log on standard error says why)";
        return false;
    });
    return finishRun(options, recording, session.getFrameCount(), status);
}

int runWindowed(engine::Application& app, const HostOptions& options, RunRecording& recording) {
    engine::SdlWindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.frames = recording.isReplay() ? static_cast<int>(recording.replayFrames())
                                         : options.framesGiven ? options.frames : 0;
    window.screenshotPath = options.screenshotPath;
    window.clockStart = options.launch.clockStart;
    // A replay plays its own input; the player watches (and may close the window).
    window.playerInput = !recording.isReplay();
    bool readyToPlay = false;  // launched, and the record or replay set up
    window.afterLaunch = [&options, &recording, &readyToPlay] {
        if (!afterGameLaunch(options, recording)) return false;
        readyToPlay = true;
        // A record of no frames: there is nothing to play (a frame count of 0 would mean "until closed").
        if (recording.isReplay() && recording.replayFrames() == 0) engine::Director::getInstance()->end();
        return true;
    };
    // The attract mode: the autoplay player drives the game until the player presses anything.
    std::unique_ptr<AutoPlayer> player = makeAutoPlayer(options);
    MemoryLog memory(options.memoryLogEvery);
    window.beforeFrame = [&recording, &player, &memory](int frame) {
        memory.afterFrames(frame);
        recording.beforeFrame(static_cast<unsigned>(frame));
        if (player) player->beforeFrame(static_cast<unsigned>(frame), engine::Director::getInstance()->getInputQueue());
    };
    if (player) {
        window.onPlayerPress = [&player] {
            if (!player->isPlaying()) return;
            player->handBack(engine::Director::getInstance()->getInputQueue());
            engine::log::debug("AUTOPLAY", "the player took over; the autoplay stops, and the session plays on "
                                           "on the copy of the saved game, which is not kept");
        };
    }
    const int status = engine::runSdlWindow(app, window);
    if (!readyToPlay) {
        if (status != 0 && !engine::Director::getInstance()->getOpenGLView()) reportLaunchFailure();
        return status;
    }
    const int frames = static_cast<int>(engine::Director::getInstance()->getTotalFrames());
    return finishRun(options, recording, frames, status);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = parseHostOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "brakkmarch: %s\n%s", error.c_str(), hostUsage());
        return 2;
    }
    HostOptions options = *parsed;
    if (options.showHelp) {
        std::fputs(hostUsage(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("brakkmarch %s\n", GAME_VERSION);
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

    // A replay is read, and a record's file made, before anything of the game runs.
    RunRecording recording;
    if (!recording.prepare(options)) return 1;
    std::unique_ptr<ScratchSave> scratchSave;
    if (!options.headless && options.autoplay) {
        scratchSave = playAttractModeOnACopy();
        if (!scratchSave) return 1;
    } else if (!options.demoDir.empty()) {
        // A demo starts as a newcomer's first launch would, and leaves nothing behind.
        std::string scratchError;
        scratchSave = ScratchSave::makeEmpty(scratchError);
        if (!scratchSave) {
            std::fprintf(stderr, "brakkmarch: --demo: %s\n", scratchError.c_str());
            return 1;
        }
    }
    // The desktop's language for messages, as POSIX programs read it.
    text::setSystemLocale(text::desktopLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
    std::string launchError;
    if (!prepareGameLaunch(options.launch, launchError)) {
        std::fprintf(stderr, "brakkmarch: %s\n", recording.explainLaunchError(launchError).c_str());
        return 1;
    }
    // A window runs on a manual clock too, from the real time unless told otherwise; that start is
    // what a record of it holds as its seed.
    if (!options.headless && !options.seedGiven && !recording.isReplay())
        options.launch.clockStart = engine::clock::WallTime{engine::clock::now().seconds, 0};
    recording.beforeLaunch();
    // The remote loop's answers are the only thing on stdout; everything else goes to stderr.
    if (options.remote) moveStdoutAsideForAnswers();

    registerDesktopHostMethods(options);
    // Labels draw real text in both modes; SDL_ttf needs no display.
    engine::installSdlTextRendering();
    brakkmarchNativeInit();  // what the Android activity does when it loads the module
    engine::Application& app = *brakkmarchDelegate();
    int status = options.remote     ? runRemote(app, options, recording)
                 : options.headless ? runHeadless(app, options, recording)
                                    : runWindowed(app, options, recording);
    engine::Director::getInstance()->reset();
    brakkmarchNativeShutdown();
    return status;
}
