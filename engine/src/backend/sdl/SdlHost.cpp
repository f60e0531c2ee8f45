#include "engine/backend/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/backend/sdl/SdlGLView.h"
#include "engine/backend/sdl/SdlMixerAudioBackend.h"
#include "engine/backend/sdl/SdlMouseFinger.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlTextRasterizer.h"
#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* TAG = "WINDOW";
/// Logic frames run at most this many times per drawn frame; time beyond that is dropped.
constexpr int MAX_STEPS_PER_DRAW = 4;

int s_windowWidth = 0;
int s_windowHeight = 0;
bool s_wholeDesignArea = true;

GLView* makeWindowView(const std::string& name) {
    return SdlGLView::createWindow(name, s_windowWidth, s_windowHeight, s_wholeDesignArea);
}

double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

/// Everything the loop keeps between frames.
class WindowLoop {
public:
    WindowLoop(Application& app, SdlGLView& view, SdlRenderer& renderer, bool playerInput, std::function<void()> onPlayerPress)
        : m_app(app),
          m_view(view),
          m_renderer(renderer),
          m_playerInput(playerInput),
          m_onPlayerPress(std::move(onPlayerPress)),
          m_finger([&view](Vec2 p) { return view.windowToDesign(p); },
                   [&view](Vec2 p) { return view.isOnDesignArea(p); }) {}

    void pumpEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
    }
    void waitForEvent(int milliseconds) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, milliseconds)) {
            handle(event);
            pumpEvents();
        }
    }
    bool inBackground() const { return m_background; }

private:
    static bool isPlayerInput(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                return true;
            default:
                return false;
        }
    }

    /// Queued, not dispatched: the game sees it at the start of the next logic step.
    void takePlayerInput(const SDL_Event& event, InputQueue& input) {
        if (m_finger.handleEvent(event, input)) return;
        if (event.type == SDL_KEYDOWN && !event.key.repeat)
            input.push(InputEvent::keyPressed(keyCodeFromSdl(event.key.keysym.sym)));
        else if (event.type == SDL_KEYUP)
            input.push(InputEvent::keyReleased(keyCodeFromSdl(event.key.keysym.sym)));
    }

    void handle(const SDL_Event& event) {
        Director* director = Director::getInstance();
        if (isPlayerInput(event)) {
            if (!m_playerInput) return;
            const bool press = event.type == SDL_MOUSEBUTTONDOWN || (event.type == SDL_KEYDOWN && !event.key.repeat);
            if (press && m_onPlayerPress) m_onPlayerPress();
            takePlayerInput(event, director->getInputQueue());
            return;
        }
        switch (event.type) {
            case SDL_QUIT:
                director->end();
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window.event);
                break;
            default:
                break;
        }
    }

    void handleWindowEvent(Uint8 what) {
        switch (what) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                m_renderer.refreshOutputSize();
                m_view.syncFrameSize(m_renderer.getOutputWidth(), m_renderer.getOutputHeight());
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                m_finger.cancel(Director::getInstance()->getInputQueue());
                if (!m_background) {
                    m_background = true;
                    m_app.applicationDidEnterBackground();
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                if (m_background) {
                    m_background = false;
                    m_app.applicationWillEnterForeground();
                }
                break;
            default:
                break;
        }
    }

    Application& m_app;
    SdlGLView& m_view;
    SdlRenderer& m_renderer;
    bool m_playerInput;
    std::function<void()> m_onPlayerPress;
    SdlMouseFinger m_finger;
    bool m_background = false;
};

/// The view the application opened, or one of our own when it opened none. Null when the application
/// set a view that is not a window.
SdlGLView* windowView(const SdlWindowOptions& options) {
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        SdlGLView* view = SdlGLView::createWindow(options.title, s_windowWidth, s_windowHeight, s_wholeDesignArea);
        if (view) director->setOpenGLView(view);
        return view;
    }
    auto* view = dynamic_cast<SdlGLView*>(director->getOpenGLView());
    if (!view) log::error(TAG, "the application set a view without a window; nothing to show");
    return view;
}

}  // namespace

bool installSdlTextRendering() {
    if (dynamic_cast<SdlTextRasterizer*>(&TextRasterizer::get())) return true;
    return SdlTextRasterizer::install();
}

int runSdlWindow(Application& app, const SdlWindowOptions& options) {
    // The back button of Android arrives as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The first click into an inactive window is already the start of a stroke.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(TAG, "SDL video cannot start: %s", SDL_GetError());
        return 1;
    }
    installSdlTextRendering();
    if (options.audio) SdlMixerAudioBackend::install();

    // Installed before launch: start-up code that seeds its random numbers from the time must see the
    // clock the frames will advance.
    clock::ManualClock wallClock(options.clockStart ? *options.clockStart : clock::WallTime{clock::now().seconds, 0},
                                clock::ManualClock::DEVICE_JITTER_MICROSECONDS);
    wallClock.install();

    s_windowWidth = options.width;
    s_windowHeight = options.height;
    s_wholeDesignArea = options.wholeDesignArea;
    GLView::setFactory(&makeWindowView);
    app.initGLContextAttrs();
    // The factory stays for the whole run: the application may open its view at any time.
    struct FactoryReset {
        ~FactoryReset() { GLView::setFactory(nullptr); }
    } factoryReset;
    if (!app.applicationDidFinishLaunching()) {
        log::error(TAG, "the application did not launch");
        return 1;
    }
    SdlGLView* view = windowView(options);
    if (!view) return 1;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createForWindow(view->getWindow(), options.vsync);
    if (!renderer) return 1;
    view->syncFrameSize(renderer->getOutputWidth(), renderer->getOutputHeight());
    // Making the renderer may hide and show the window again; that is not the player leaving.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    if (options.afterLaunch && !options.afterLaunch()) return 1;

    Director* director = Director::getInstance();
    WindowLoop loop(app, *view, *renderer, options.playerInput, options.onPlayerPress);
    const double dt = options.dt > 0 ? options.dt : 1.0 / 60.0;
    double previous = seconds();
    double owed = 0.0;  // real time not yet stepped
    int frame = 0;
    while (!director->isEnded()) {
        double frameStart = seconds();
        loop.pumpEvents();
        if (director->isEnded()) break;
        if (!director->isAnimating()) {
            // Stopped (in the background): no frames, no time owed.
            loop.waitForEvent(100);
            previous = seconds();
            owed = 0.0;
            continue;
        }
        double now = seconds();
        owed = std::min(owed + (now - previous), dt * MAX_STEPS_PER_DRAW);
        previous = now;
        // A frame that arrives a hair early (vsync jitter) still steps, so 60 Hz gives one step per draw.
        while (owed >= dt * 0.95 && !director->isEnded() && director->isAnimating()) {
            if (options.beforeFrame) options.beforeFrame(frame);
            wallClock.advance(dt);
            director->mainLoop(float(dt));
            owed = std::max(0.0, owed - dt);
            ++frame;
            if (options.frames > 0 && frame >= options.frames) director->end();
            loop.pumpEvents();  // events pushed by beforeFrame or arriving meanwhile
        }
        if (director->isEnded()) break;
        director->drawScene(*renderer);
        renderer->present();
        double left = frameStart + dt - seconds();
        if (left > 0.002) SDL_Delay(Uint32(left * 1000.0));
    }
    bool screenshotWritten = true;
    if (!options.screenshotPath.empty()) {
        // Drawn again and read before presenting: after a present the back buffer is undefined.
        director->drawScene(*renderer);
        screenshotWritten = renderer->saveScreenshot(options.screenshotPath);
        renderer->present();
    }
    // A picture that was asked for and not written is a failed run, as it is headless.
    return screenshotWritten ? 0 : 1;
}

}  // namespace engine
