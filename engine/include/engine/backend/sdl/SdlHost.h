#pragma once
// SdlHost: runs the application in a desktop window with SDL2, and sets up SDL's text and sound for
// any run.
//
// The window loop: SDL events first (mouse as one finger, Escape / Android back as the back key,
// focus and minimising as background and foreground), then as many fixed logic steps of `dt` as real
// time asks for (at most a few, so a stall does not turn into a burst), then one drawing of the scene
// and present. Presenting waits for the display's vsync; where there is none (virtual displays) the
// loop sleeps instead, so the game never runs faster than 60 frames a second.
//
// A windowed run plays exactly like a headless one with the same input:
//   - the mouse and the keys go into the director's input queue, which hands them to the game at the
//     start of the next logic step, never between steps or in the middle of one;
//   - the wall clock is a manual clock that advances by exactly `dt` per logic step, however late a
//     frame is drawn, so what the game reads from the clock depends only on the number of steps.
// A frame index is the count of logic steps run before it, as in the headless session.
//
// While the window is in the background and the application has stopped the director, no frames run,
// the clock stands still and the loop just waits for events.

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"

namespace engine {

class Application;

struct SdlWindowOptions {
    int width = 0;   ///< window size in screen units; 0 (either): fit the display at 9:16
    int height = 0;
    /// The window shows the whole design area in any shape, with margins (a desktop window the player
    /// can resize); false keeps the game's own policy, as on a phone, whose screen SDL's window is.
#if defined(__ANDROID__)
    bool wholeDesignArea = false;
#else
    bool wholeDesignArea = true;
#endif
    bool vsync = true;
    bool audio = true;  ///< play sound through SDL_mixer; false keeps the recording backend
    double dt = 1.0 / 60.0;
    /// Stop after this many logic frames (0: until the window is closed or the director ends).
    int frames = 0;
    /// Written from the last frame drawn, when the loop ends; empty for none.
    std::string screenshotPath;
    /// The title when the application sets no view of its own (it normally names it).
    std::string title = "Game";
    /// Where the manual wall clock starts; empty: the real time at start-up, to the whole second.
    std::optional<clock::WallTime> clockStart;
    /// False: the mouse and the keys do not reach the game (a replay brings its own input); closing the
    /// window still ends the run.
    bool playerInput = true;
    /// Called when the player presses a mouse button or a key (with playerInput on), just before that
    /// press goes into the input queue: a scripted player running the game (an attract mode) hands
    /// it back here, and what it lifts or cancels in the queue reaches the game before the player's press.
    std::function<void()> onPlayerPress;
    /// Called once the application has launched and the window is up, before the first frame; false
    /// ends the run with status 1 before any frame runs.
    std::function<bool()> afterLaunch;
    /// Called before each logic frame with its index (input for that frame goes into the queue here;
    /// tests push SDL events here). The clock still reads the time of the frame before.
    std::function<void(int frame)> beforeFrame;
};

/// Runs `app` in a window until it ends. Returns 0 after a normal end, 1 when SDL, the window, the
/// launch or the screenshot asked for failed (logged).
int runSdlWindow(Application& app, const SdlWindowOptions& options);

/// Installs the SDL_ttf text rasterizer (a no-op when it is already installed). Needs no display, so
/// headless runs call it too. False when no font could be found: the approximate measurer stays.
bool installSdlTextRendering();

}  // namespace engine
