// The browser host: starts the game the way the desktop and the Android hosts do (native init, delegate,
// launch, controller, run) inside a web page, and gives the page the remote-control interface.
//
// The page (index.html, loader.js) has fetched the wasm and the asset pack, and the web backend's glue
// has written the pack under /assets and the saved game under /save before main runs. main sets the
// game up and returns; the browser runs the frames from then on.

#include <emscripten/emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <engine/backend/sdl/SdlTextRasterizer.h>
#include <engine/backend/web/BatchRenderer.h>
#include <engine/backend/web/WebAudioBackend.h>
#include <engine/backend/web/WebGLTarget.h>
#include <engine/backend/web/WebHost.h>
#include <engine/backend/web/WebImageDecoder.h>
#include <engine/base/Director.h>
#include <engine/base/GLView.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/HeadlessSession.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/Log.h>
#include <engine/scene/Scene.h>

#include "HostOptions.h"
#include "LabelLines.h"
#include "RunRecording.h"
#include "ScratchSave.h"
#include "WebOptions.h"
#include "app/GameController.h"
#include "app/NativeEntry.h"
#include "autoplay/AutoPlayer.h"
#include "remote/GameLaunch.h"
#include "remote/GameState.h"
#include "remote/RemoteCommand.h"
#include "remote/RemoteSession.h"
#include "remote/StrokeMaker.h"
#include "remote/TouchableWidgets.h"
#include "text/GameLanguage.h"
#include "text/LanguageChoice.h"

namespace {

const char* const TAG = "WEB";
/// Where the page's glue put the asset pack and the saved game.
const char* const ASSETS_ROOT = "/assets/";
const char* const SAVE_DIR = "/save/";
/// Where the save goes when the browser keeps nothing: a folder inside a file, which cannot be made, so
/// the game plays from a store in memory and tells the player once that progress will not be kept.
const char* const NO_SAVE_FILE = "/no-save";
const char* const NO_SAVE_DIR = "/no-save/folder/";
const char* const RECORD_PATH = "/tmp/brakkmarch.record";
const char* const REPLAY_PATH = "/tmp/brakkmarch-replay.record";

// clang-format off
EM_JS(int, bm_page_store_available, (), { return Module.brakkmarchWeb.store.available ? 1 : 0; });
/// The record the page was given to replay (empty for none).
EM_JS(char*, bm_page_replay_text, (), {
    const text = Module.brakkmarchReplay || "";
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});
/// The browser's language ("zh-CN", "en-GB"), as the page reads it.
EM_JS(char*, bm_page_language, (), {
    const text = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});
/// Notes the player's language choice ("en", "zh"; empty: none) where the page's loading screen reads it.
EM_JS(void, bm_page_note_language, (const char* code), { Module.brakkmarchWeb.noteLanguage(UTF8ToString(code)); });
EM_JS(void, bm_page_failed, (const char* message), {
    if (Module.onBrakkmarchFailed) Module.onBrakkmarchFailed(UTF8ToString(message));
});
// clang-format on

/// Everything the page's run keeps until the page closes.
struct WebRun {
    WebOptions options;
    HostOptions recordingOptions;  ///< what the desktop's record and replay code reads
    RunRecording recording;
    std::unique_ptr<AutoPlayer> autoplay;
    /// The attract mode's copy of the player's save (the desktop's rule: watching never changes the
    /// player's progress, and the session the player takes over plays on in the copy).
    std::unique_ptr<ScratchSave> attractSave;
    std::unique_ptr<RemoteSession> remote;
    std::string answer;  ///< the last answer handed to the page
    bool recordTaken = false;
    bool replayDone = false;
};

WebRun* s_run = nullptr;

void fail(const std::string& message) {
    engine::log::error(TAG, "%s", message.c_str());
    bm_page_failed(message.c_str());
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The back key asks to leave with the game's own dialog in the scene, as the desktop does (the frame
/// loop, the sound and the input go on while it is shown). Leaving a page ends the game in it: the page
/// says so and offers to start again.
void registerWebHostMethods() {
    auto leave = [](const char* method) {
        return [method] {
            engine::log::debug("HOST", "%s: the game asks to leave", method);
            if (GameController* game = GameController::controller) game->askToLeave([] { engine::Director::getInstance()->end(); });
        };
    };
    engine::HostBridge::registerStaticMethod("AppActivity", "exitGame1", "()V", leave("exitGame1"));
    engine::HostBridge::registerStaticMethod("CppCallJava", "exitGame", "()V", leave("exitGame"));
    engine::HostBridge::registerStaticMethod("CppCallJava", "moreGames", "()V", [] {});
}

/// `screenshot FILE.png` in the page: the design area at its own size, drawn by WebGL into a
/// framebuffer and written into the page's file system (brakkmarch.readFile gives it to the page).
bool takePicture(const std::string& path, std::string& error) {
    engine::WebHost* host = engine::WebHost::get();
    if (host->isGraphicsLost()) {
        error = "the browser has taken the page's WebGL context away; there is no picture until it gives it back";
        return false;
    }
    engine::BatchRenderer& renderer = host->renderer();
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    const int width = int(design.width), height = int(design.height);
    std::vector<unsigned char> rgba;
    renderer.setMappingOverride(engine::AffineTransform{1, 0, 0, -1, 0, design.height});
    const bool drawn = host->target().drawOffscreen(
        width, height, [&renderer] { engine::Director::getInstance()->drawScene(renderer); }, rgba);
    renderer.setMappingOverride(std::nullopt);
    if (!drawn || !engine::writePngFile(path, width, height, rgba)) {
        error = "the picture could not be drawn or written (the log says why)";
        return false;
    }
    return true;
}

bool afterLaunch() {
    finishGameLaunch(s_run->options.launch);
    return s_run->recording.afterLaunch(s_run->options.launch);
}

void beforeFrame(unsigned frame) {
    WebRun& run = *s_run;
    engine::InputQueue& input = engine::Director::getInstance()->getInputQueue();
    if (run.recording.isReplay()) {
        if (frame >= run.recording.replayFrames()) {
            // The record's frames have all run: the replay ends where its run ended.
            run.replayDone = true;
            engine::WebHost::get()->stop();
            return;
        }
        run.recording.beforeFrame(frame);
    }
    if (run.autoplay) run.autoplay->beforeFrame(frame, input);
}

}  // namespace

// The page's remote-control interface and its helpers (loader.js wraps them as window.brakkmarch).
extern "C" {

/// One remote command, as `--remote` takes it; its one-line JSON answer (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* bm_remote(const char* line) {
    engine::WebHost* host = engine::WebHost::get();
    if (!s_run || !host || !s_run->remote) return R"json({"error":"the game is not running"})json";
    std::string error;
    const std::optional<RemoteCommand> command = parseRemoteCommand(line ? line : "", error);
    // Reading the state or a picture leaves the page's own frames running; anything that steps or
    // touches takes the frames over, as --remote has them.
    if (command && command->kind != RemoteCommand::Kind::STATE && command->kind != RemoteCommand::Kind::SCREENSHOT)
        host->setRemoteDriving(true);
    s_run->answer = s_run->remote->execute(line ? line : "");
    host->afterRemoteCommand();
    return s_run->answer.c_str();
}

/// Ends the record (--record) at the frames run so far: {"record": its text, "state": the state then}.
EMSCRIPTEN_KEEPALIVE const char* bm_finish_record() {
    if (!s_run || !s_run->options.record) return R"json({"error":"the page was not opened with record"})json";
    if (s_run->recordTaken) return R"json({"error":"the record was already taken"})json";
    const unsigned frames = engine::Director::getInstance()->getTotalFrames();
    nlohmann::json answer;
    answer["state"] = describeGameState(int(engine::WebHost::get()->session().getFrameCount()));
    if (!s_run->recording.finish(frames)) return R"json({"error":"the record could not be written (the log says why)"})json";
    s_run->recordTaken = true;
    answer["record"] = readText(RECORD_PATH);
    s_run->answer = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return s_run->answer.c_str();
}

/// 1 once a replay has run all its frames.
EMSCRIPTEN_KEEPALIVE int bm_replay_done() { return s_run && s_run->replayDone ? 1 : 0; }

/// Every button a player could press now, with its centre in design coordinates, as JSON: where a
/// player's finger goes to press it (the tests touch there as a player would).
EMSCRIPTEN_KEEPALIVE const char* bm_widgets() {
    engine::Director* director = engine::Director::getInstance();
    nlohmann::json list = nlohmann::json::array();
    if (const engine::Scene* scene = director->getRunningScene()) {
        for (const TouchableWidget& widget : findTouchableWidgets(*scene, director->getWinSize()))
            list.push_back({{"path", widget.path}, {"x", widget.centre.x}, {"y", widget.centre.y}});
    }
    if (!s_run) return "[]";
    s_run->answer = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return s_run->answer.c_str();
}

/// Every label of the running scene with the lines its text was broken into, as JSON (LabelLines.h).
EMSCRIPTEN_KEEPALIVE const char* bm_labels() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!s_run) return "[]";
    s_run->answer = (scene ? describeLabelLines(*scene) : nlohmann::json::array())
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return s_run->answer.c_str();
}

/// A design point on the canvas's drawing buffer (pixels, y down), as JSON [x, y].
EMSCRIPTEN_KEEPALIVE const char* bm_design_to_buffer(float x, float y) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Vec2 at = view ? view->designToFrame(engine::Vec2(x, y)) : engine::Vec2(x, y);
    if (!s_run) return "[0,0]";
    s_run->answer = nlohmann::json::array({at.x, at.y}).dump();
    return s_run->answer.c_str();
}

/// A stroke such as a player's finger draws for `symbol` in the box (design units), as the scripted
/// players make them (StrokeMaker, noise seeded by `seed`): JSON [[x, y], ...], design coordinates.
EMSCRIPTEN_KEEPALIVE const char* bm_stroke_for(int symbol, float x, float y, float width, float height, int seed) {
    strokemaker::StrokeStyle style;
    style.seed = uint32_t(seed);
    const GestureRecognizer::Path stroke =
        strokemaker::makeStroke(GestureRecognizer::GestureSymbolType(symbol), engine::Rect(x, y, width, height), style);
    nlohmann::json points = nlohmann::json::array();
    for (const auto& point : stroke) points.push_back({point.x, point.y});
    if (!s_run) return "[]";
    s_run->answer = points.dump();
    return s_run->answer.c_str();
}

/// The game's memory, as JSON: the bytes malloc has handed out and not taken back, and the size of the
/// whole WebAssembly memory (which only grows).
EMSCRIPTEN_KEEPALIVE const char* bm_memory() {
    const struct mallinfo info = mallinfo();
    if (!s_run) return "{}";
    s_run->answer = nlohmann::json{{"mallocInUse", size_t(info.uordblks)},
                                   {"wasmMemory", size_t(emscripten_get_heap_size())},
                                   {"frame", engine::Director::getInstance()->getTotalFrames()}}
                        .dump();
    return s_run->answer.c_str();
}

/// The renderer's figures of the last painted frame, as JSON.
EMSCRIPTEN_KEEPALIVE const char* bm_frame_stats() {
    engine::WebHost* host = engine::WebHost::get();
    if (!s_run || !host) return "{}";
    const engine::BatchRenderer::FrameStats& stats = host->renderer().lastFrame();
    s_run->answer = nlohmann::json{{"drawCalls", stats.drawCalls}, {"uploads", stats.uploads},
                                   {"vertices", stats.vertices}, {"pages", host->renderer().pageCount()}}
                        .dump();
    return s_run->answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    // The browser's C library starts with a mask of 0777, which would make every file written through
    // mkstemp and fchmod (records, the desktop's atomic files) unreadable; a shell's default instead.
    ::umask(022);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    std::optional<WebOptions> parsed = parseWebOptions(arguments, error);
    if (!parsed) {
        fail("the page's options: " + error);
        return 1;
    }
    s_run = new WebRun();  // lives as long as the page
    WebRun& run = *s_run;
    run.options = *parsed;
    // Without a seed the run starts at the real time, to the whole second, as the window's does.
    if (!run.options.seedGiven) run.options.launch.clockStart = engine::clock::WallTime{engine::clock::now().seconds, 0};

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(ASSETS_ROOT);
    const bool storeKept = bm_page_store_available() != 0;
    if (!storeKept) writeText(NO_SAVE_FILE, "the browser keeps no saved game for this page\n");
    files.setWritablePath(storeKept ? SAVE_DIR : NO_SAVE_DIR);
    if (run.options.autoplay) {
        run.attractSave = ScratchSave::makeCopyOfCurrent(error);
        if (!run.attractSave) {
            fail("the attract mode plays only on a copy of the saved game: " + error);
            return 1;
        }
    }

    // Record and replay go the desktop's way, with their files in the page's file system.
    run.recordingOptions.launch = run.options.launch;
    if (run.options.record) run.recordingOptions.recordPath = RECORD_PATH;
    if (run.options.replay) {
        char* text = bm_page_replay_text();
        const std::string record = text;
        std::free(text);
        if (record.empty() || !writeText(REPLAY_PATH, record)) {
            fail("--replay: the page was given no record to play");
            return 1;
        }
        run.recordingOptions.replayPath = REPLAY_PATH;
    }
    if (!run.recording.prepare(run.recordingOptions)) {
        fail("the record or the replay cannot start (the log says why)");
        return 1;
    }
    run.options.launch = run.recordingOptions.launch;
    // The browser's language is the system's: the game speaks it unless the player chose another.
    char* language = bm_page_language();
    text::setSystemLocale(language);
    std::free(language);
    // The page's loading screen cannot read the settings database before the game is there, so it
    // speaks the player's choice from a note the game keeps of it at every start and every choice.
    // Only a game on the player's own save notes it: the attract mode's copy and a replay's are not.
    if (storeKept && !run.options.autoplay && !run.recording.isReplay()) {
        text::setPlayerLanguageListener([](std::optional<text::Language> saved) {
            bm_page_note_language(saved ? text::languageCode(*saved) : "");
        });
    }
    if (!prepareGameLaunch(run.options.launch, error)) {
        fail(run.recording.explainLaunchError(error));
        return 1;
    }
    run.recording.beforeLaunch();

    registerWebHostMethods();
    engine::SdlTextRasterizer::install();
    engine::WebAudioBackend::install();
    brakkmarchNativeInit();
    engine::Application& app = *brakkmarchDelegate();

    engine::WebHostOptions host;
    host.clockStart = run.options.launch.clockStart;
    host.afterLaunch = &afterLaunch;
    host.beforeFrame = &beforeFrame;
    host.playerInput = !run.recording.isReplay();
    // A replay knows all its input: it plays faster than it was recorded.
    if (run.recording.isReplay()) host.stepsPerPaint = 10;
    if (run.options.speed > 0) host.stepsPerPaint = run.options.speed;
    if (run.options.autoplay) {
        run.autoplay = std::make_unique<AutoPlayer>(run.options.skill, uint64_t(run.options.launch.clockStart.seconds));
        host.onPlayerPress = [] {
            if (!s_run->autoplay->isPlaying()) return;
            s_run->autoplay->handBack(engine::Director::getInstance()->getInputQueue());
            engine::log::debug("AUTOPLAY", "the player took over; the autoplay stops");
        };
    }
    engine::WebHost* started = engine::WebHost::start(app, std::move(host));
    if (!started) {
        fail("the game cannot start in this browser (the log says why)");
        return 1;
    }
    run.remote = std::make_unique<RemoteSession>(started->session());
    run.remote->setPictureTaker(&takePicture);
    if (run.options.remote) started->setRemoteDriving(true);
    return 0;
}
