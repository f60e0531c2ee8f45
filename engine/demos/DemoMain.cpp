/*
 * Turns the command line and a demo's scene factory into a running application, either in an SDL
 * window or headless with picture capture. runDemo parses the arguments into DemoOptions, installs
 * text rendering and passes one DemoApp to runHeadless or runWindow. The chosen runner starts the
 * app, whose launch call-back builds the view first and the scene second. The runner's result
 * becomes the exit status, while arguments that do not parse end with 2 before anything is
 * started.
 */
#include "DemoMain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <engine/backend/sdl/SdlHeadlessCapture.h>
#include <engine/backend/sdl/SdlHost.h>
#include <engine/base/Application.h>
#include <engine/base/Director.h>
#include <engine/base/GLView.h>
#include <engine/event/EventDispatcher.h>
#include <engine/event/EventListener.h>
#include <engine/platform/HeadlessRunner.h>
#include <engine/scene/Scene.h>

namespace demo {

namespace {

struct DemoOptions {
    bool headless = false;
    int frames = -1;  // -1: the mode's default
    std::string screenshot;
    int every = 0;
    std::string everyDir;
    int width = 0;
    int height = 0;
    bool exitOnRelease = false;
};

// Used as a printf format with argv[0] as its one argument, so any other percent sign added here
// must be doubled.
const char* USAGE =
    "usage: %s [--headless] [--frames N] [--screenshot FILE.png] [--screenshot-every K DIR]\n"
    "          [--window-size WxH] [--exit-on-release]\n";

// Returns false for an unknown option and also for a known one without its value: the hasValue
// test fails and the argument falls through to the last branch.
bool parse(int argc, char** argv, DemoOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--screenshot-every" && i + 2 < argc) {
            // Takes two values, hence the i + 2 check. Each ++i consumes one, so the loop goes on
            // with the next option.
            options.every = std::atoi(argv[++i]);
            options.everyDir = argv[++i];
        } else if (arg == "--window-size" && hasValue) {
            // Both numbers must convert: "360x640" gives 360 and 640, while "360" converts only
            // one and is refused.
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
        } else if (arg == "--exit-on-release") {
            options.exitOnRelease = true;
        } else {
            return false;
        }
    }
    // -1 has to pass because it marks a frame count that was not given; anything lower is refused.
    return options.frames >= -1 && options.every >= 0;
}

/// The demo as an application: the same start-up path the game takes.
class DemoApp : public engine::Application {
public:
    DemoApp(const DemoDescription& description, bool exitOnRelease)
        : m_description(description), m_exitOnRelease(exitOnRelease) {}

    // Returning false reports a failed launch, when there is no view or the factory gives no
    // scene. The Director gets the view before createScene runs, so a factory can already rely on
    // it.
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        engine::GLView* view = engine::GLView::create("Brakkmarch demo: " + m_description.name);
        if (!view) return false;
        // The demos place their nodes by fixed numbers in this 720 x 1280 space: x = 360 is the
        // middle, whatever the window size.
        view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::NO_BORDER);
        director->setOpenGLView(view);
        director->setAnimationInterval(1.0 / 60.0);
        engine::Scene* scene = m_description.createScene();
        if (!scene) return false;
        director->runWithScene(scene);
        if (m_exitOnRelease) {
            // Ahead of the scene's own listeners and not swallowing, so the demo still sees the touch.
            auto* listener = engine::EventListenerTouchOneByOne::create();
            // Returning true claims the touch; without that its release would not be reported to
            // this listener.
            listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
            listener->onTouchEnded = [](engine::Touch*, engine::Event*) { engine::Director::getInstance()->end(); };
            director->getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
        }
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }

private:
    // A reference, not a copy: the description must outlive the app. It does in runDemo, where the
    // app is a local and the description a parameter.
    const DemoDescription& m_description;
    bool m_exitOnRelease;
};

// makeHeadlessView receives only a name, so the frame size reaches it through this variable.
// runHeadless fills it before installing the factory.
engine::Size s_headlessFrame;

/// Headless runs with --window-size draw a frame of that size (smaller pictures for the docs).
engine::GLView* makeHeadlessView(const std::string& name) {
    return engine::GLView::createWithFrameSize(name, s_headlessFrame);
}

int runHeadless(DemoApp& app, const DemoOptions& options) {
    // Without --window-size both values stay 0 and the view is made in the default way.
    if (options.width > 0 && options.height > 0) {
        s_headlessFrame = engine::Size(float(options.width), float(options.height));
        engine::GLView::setFactory(&makeHeadlessView);
    }
    engine::SdlCaptureOptions capture;
    capture.lastFramePath = options.screenshot;
    capture.every = options.every;
    capture.everyDir = options.everyDir;
    engine::SdlHeadlessCapture pictures(capture);
    engine::HeadlessOptions run;
    // Only a negative count means "not given"; an explicit 0 is kept as 0.
    run.frames = options.frames < 0 ? 120 : options.frames;
    // Captures pictures by reference, which holds because pictures is declared before run and
    // outlives it.
    run.afterFrame = [&pictures](int frame) { pictures.afterFrame(frame); };
    engine::HeadlessResult result = engine::runHeadless(app, run);
    if (!result.launched) return 1;
    // A picture that could not be written makes the exit status 1 even if all the frames ran, so a
    // script can notice it.
    bool written = pictures.finish();
    engine::GLView::setFactory(nullptr);
    std::printf("frames=%d\n", result.framesRun);
    return written ? 0 : 1;
}

int runWindow(DemoApp& app, const DemoOptions& options) {
    engine::SdlWindowOptions window;
    window.width = options.width;
    window.height = options.height;
    // Here the default becomes 0, which leaves the window open until it is closed.
    window.frames = options.frames < 0 ? 0 : options.frames;
    window.screenshotPath = options.screenshot;
    window.audio = false;  // the demos make no sound
    return engine::runSdlWindow(app, window);
}

}  // namespace

int runDemo(int argc, char** argv, const DemoDescription& description) {
    DemoOptions options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, USAGE, argv[0]);
        return 2;
    }
    // Labels draw real text in both modes; SDL_ttf needs no display.
    engine::installSdlTextRendering();
    int status = 0;
    {
        DemoApp app(description, options.exitOnRelease);
        status = options.headless ? runHeadless(app, options) : runWindow(app, options);
        // Reset while app still exists, since the block's end destroys it; moving this below the
        // block would reverse that order.
        engine::Director::getInstance()->reset();
    }
    return status;
}

}  // namespace demo
