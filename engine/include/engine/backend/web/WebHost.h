#pragma once
// WebHost: runs the application in a web page, on the browser's animation frames.
//
// Each painted frame runs as many fixed logic steps of 1/60 s as the real time since the last one asks
// for, at most a few (FrameBudget, the desktop window's rule), on a manual wall clock that advances
// exactly one step per step, so a run in the page plays as it does headless and in the window and
// replays exactly. Then the scene is drawn once through the batch renderer onto the canvas.
//
// Around that:
//   - input: the page's pointers are the game's one finger (PointerFinger) and Escape and the
//     browser's back gesture are the back key, all queued for the start of the next step;
//   - the page hidden (tab switched, phone locked) is the background: the finger is cancelled, the
//     application stops its frames and sound, and nothing runs until the page is seen again;
//   - the WebGL context lost (a phone short of memory takes it away) is the background too, and the
//     page's touches and keys are ignored until the browser gives it back; then the drawing program
//     is made anew, every picture goes up again as it is drawn, and the game goes on where it stood;
//   - the save folder: after a step that wrote it, it goes to IndexedDB whole, and no step runs and
//     no frame is painted until that has committed (SaveGate);
//   - the view: the design area covers a phone's screen (no border, as on the phone) and fits whole
//     inside a desktop browser's window, which may have any shape;
//   - remote driving: once a client drives the game through the remote interface, frames run only
//     when its commands ask (as under --remote), and painting goes on.
//
// The JavaScript half (WebPage.js) owns the page's events, Web Audio and IndexedDB; the two talk
// through a few exported functions and the page glue object.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"

namespace engine {

class Application;
class BatchRenderer;
class HeadlessSession;
class WebGLTarget;

struct WebHostOptions {
    /// The canvas the game draws on.
    std::string canvas = "#canvas";
    /// Where the manual wall clock starts.
    clock::WallTime clockStart = clock::ManualClock::DEFAULT_START;
    /// False: the page's pointers and keys do not reach the game (a replay brings its own input).
    bool playerInput = true;
    /// Called when the player presses a pointer or a key, just before that press is queued (an
    /// attract mode hands the game back here).
    std::function<void()> onPlayerPress;
    /// Once the application has launched, before the first step; false ends the run before any.
    std::function<bool()> afterLaunch;
    /// Before each logic step, with its index.
    std::function<void(unsigned frame)> beforeFrame;
    /// Set: every painted frame runs exactly this many steps, whatever the time (a replay played
    /// faster than it was recorded). Unset: the real time decides.
    std::optional<int> stepsPerPaint;
    /// When the game has ended (it left, or the run was stopped).
    std::function<void()> onEnded;
};

class WebHost {
public:
    /// Launches `app` in the page and schedules its frames; the browser runs them from then on. Null,
    /// with a log line, when no canvas can be drawn on or the launch fails. One host per page.
    static WebHost* start(Application& app, WebHostOptions options);
    /// The running host, or null.
    static WebHost* get();

    HeadlessSession& session();
    BatchRenderer& renderer();
    WebGLTarget& target();

    /// From now on frames run only when the remote interface's commands ask (steps of the page's
    /// own loop stop; painting goes on).
    void setRemoteDriving(bool on);
    /// After a remote command has run its frames: save what they wrote, paint what they did.
    void afterRemoteCommand();
    /// Stops the frame loop for good (the replay is over); the last frame stays on the canvas.
    void stop();

    /// The number of the last logic step whose frame was painted (tests wait on it).
    unsigned paintedFrame() const;
    /// What the page's glue calls: pointers (kind 0 down, 1 move, 2 up, 3 cancel; drawing-buffer
    /// pixels), keys (the glue's key numbers, pressed or released), visibility, the WebGL context
    /// lost or given back, a save that finished.
    void pointer(int kind, int pointerId, float x, float y);
    void key(int code, bool pressed);
    void visibility(bool visible);
    void graphics(bool available);
    /// True from the WebGL context's loss until it is back and ready to draw with.
    bool isGraphicsLost() const;
    void saveFinished(bool committed);

    struct Impl;

private:
    explicit WebHost(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
