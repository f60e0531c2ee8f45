#pragma once
// SdlHost: runs the application in a desktop window with SDL2, and sets up SDL's text and sound for
// any run.
//
// The window loop: SDL events first (mouse as one finger, Escape / Android back as the back key,
// focus and minimising as background and foreground), then as many fixed logic steps of `dt` as real
// time asks for (at most a few, so a stall does not turn into a burst), then one drawing of the scene
// and present. Presenting waits for the display's vsync; where there is none (virtual displays) the
// loop sleeps instead, so the game never runs faster than 60 frames a second. The logic step is the
// same fixed 1/60 s the headless runner uses, so a windowed game plays exactly like a headless one.
//
// While the window is in the background and the application has stopped the director, no frames run
// and the loop just waits for events.

#include <functional>
#include <string>

namespace engine {

class Application;

struct SdlWindowOptions {
    int width = 0;   ///< window size in screen units; 0 (either): fit the display at 9:16
    int height = 0;
    bool vsync = true;
    bool audio = true;  ///< play sound through SDL_mixer; false keeps the recording backend
    double dt = 1.0 / 60.0;
    /// Stop after this many logic frames (0: until the window is closed or the director ends).
    int frames = 0;
    /// Written from the last frame drawn, when the loop ends; empty for none.
    std::string screenshotPath;
    /// The title when the application sets no view of its own (it normally names it).
    std::string title = "Game";
    /// Called before each logic frame with its index (tests push SDL events here).
    std::function<void(int frame)> beforeFrame;
};

/// Runs `app` in a window until it ends. Returns 0 after a normal end, 1 when SDL, the window, the
/// launch or the screenshot asked for failed (logged).
int runSdlWindow(Application& app, const SdlWindowOptions& options);

/// Installs the SDL_ttf text rasterizer (a no-op when it is already installed). Needs no display, so
/// headless runs call it too. False when no font could be found: the approximate measurer stays.
bool installSdlTextRendering();

}  // namespace engine
