/*
 * Runs a small game in an SDL window and checks what input, focus changes, closing, the clock and
 * screenshots do to it. The tests set options, push SDL events from the beforeFrame hook at chosen
 * frames, let runSdlWindow() run to its end and then compare the game's log, the frame count or
 * the return code. The Director is shared by the whole process, so the fixture resets it around
 * each test. The last tests skip the run and check the window size and coordinate mapping of
 * SdlGLView directly.
 */
#include "engine/backend/sdl/SdlHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlGLView.h"
#include "engine/base/Application.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Clock.h"
#include "engine/event/Touch.h"
#include "engine/render/TextRasterizer.h"

namespace engine {
namespace {

using namespace sdltest;

/// Opens its view the way the game does and fills it with one colour; writes what reaches it.
class WindowTestApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        GLView* view = GLView::create("Brakkmarch");
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        director->setOpenGLView(view);
        Scene* scene = Scene::create();
        // The green of 200 is what the screenshot test reads back from the centre pixel.
        scene->addChild(LayerColor::create(Color4B(0, 200, 0, 255)));
        auto* touches = EventListenerTouchOneByOne::create();
        // Makes a handler for one touch phase, which logs the phase and the design position cut to
        // whole units, such as "began 360,640". The pointer kept in the handler is to a string
        // literal, so it stays valid.
        auto note = [this](const char* what) {
            return [this, what](Touch* touch, Event*) {
                log.push_back(std::string(what) + " " + std::to_string(int(touch->getLocation().x)) + "," +
                              std::to_string(int(touch->getLocation().y)));
            };
        };
        // This handler must return a bool, which those made by note do not, hence the wrapper.
        touches->onTouchBegan = [note](Touch* touch, Event* event) {
            note("began")(touch, event);
            return true;
        };
        touches->onTouchMoved = note("moved");
        touches->onTouchEnded = note("ended");
        touches->onTouchCancelled = note("cancelled");
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode key, Event*) {
            // Other keys are logged as well, so that a wrong mapping shows up in the comparison.
            // Presses are not listened for and leave no entry.
            log.push_back(key == KeyCode::KEY_BACK ? "back released" : "other key released");
        };
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        log.push_back("background");
        Director::getInstance()->stopAnimation();
        // The event waits in SDL's queue until the run polls it. Frames stop in the background, so
        // a beforeFrame hook could not push it.
        if (comeBackAtOnce) push(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        Director::getInstance()->startAnimation();
    }

    // SDL_PushEvent copies the event, so a local one will do. The fields not set here, the
    // window's ID among them, stay zero.
    static void push(Uint8 windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    }

    std::vector<std::string> log;
    bool comeBackAtOnce = false;
};

// SDL_Event is a union, so the type decides which member is filled; any type but motion is taken
// for a left button event. Positions are window points with y down.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

// Only the key code is filled in; the scancode and modifiers stay zero.
void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        useDummyDrivers();
        Director::getInstance()->reset();
        // One window point is therefore four design units on both axes.
        m_options.width = 180;  // a quarter of the design size
        m_options.height = 320;
        m_options.audio = false;
        m_options.vsync = false;
    }
    // The director, the text rasterizer and the texture cache outlive a test, and what a run left
    // in them would reach the next one.
    void TearDown() override {
        Director::getInstance()->reset();
        TextRasterizer::set(nullptr);
        TextureCache::getInstance().removeAllTextures();
    }
    SdlWindowOptions m_options;
    WindowTestApp m_app;
};

// Window y runs down and design y runs up: (90, 160) becomes (360, 1280 - 640) = (360, 640), and
// (100, 170) becomes (400, 1280 - 680) = (400, 600).
TEST_F(SdlHostTest, MouseDragAndEscapeReachTheGameInDesignCoordinates) {
    TempDir dir;
    // The last input is pushed at frame 4, which leaves frames for it to arrive before the run
    // ends.
    m_options.frames = 8;
    m_options.screenshotPath = dir.file("window.png");
    m_options.beforeFrame = [](int frame) {
        if (frame == 1) pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160);
        if (frame == 2) pushMouse(SDL_MOUSEMOTION, 100, 170);
        if (frame == 3) pushMouse(SDL_MOUSEBUTTONUP, 100, 170);
        if (frame == 4) {
            pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
            pushKey(SDL_KEYUP, SDLK_ESCAPE);
        }
    };
    ASSERT_EQ(runSdlWindow(m_app, m_options), 0);
    EXPECT_EQ(m_app.log, (std::vector<std::string>{"began 360,640", "moved 400,600", "ended 400,600", "back released"}));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 8u);

    // The view can still be looked at after the run, since the director is only reset in TearDown.
    // The cast shows that GLView::create() made an SDL view.
    auto* view = dynamic_cast<SdlGLView*>(Director::getInstance()->getOpenGLView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "Brakkmarch");

    SDL_Surface* shot = IMG_Load(m_options.screenshotPath.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 180);
    // RGBA32 has the bytes in the order red, green, blue, alpha on every machine, so index 1 below
    // is green whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* centre = static_cast<const unsigned char*>(rgba->pixels) + 160 * rgba->pitch + 90 * 4;
    EXPECT_EQ(centre[1], 200);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

// The frames run as usual and are counted; only the return code tells of the failed write.
TEST_F(SdlHostTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempDir dir;
    m_options.frames = 2;
    m_options.screenshotPath = dir.file("no/such/folder/window.png");
    EXPECT_EQ(runSdlWindow(m_app, m_options), 1);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 2u);
}

// The button is never released here, so the cancel is the only end this touch gets. It carries the
// position of the press.
TEST_F(SdlHostTest, LosingFocusMidDragCancelsTheTouchAndSendsTheGameToTheBackground) {
    m_app.comeBackAtOnce = true;
    m_options.frames = 6;
    m_options.beforeFrame = [](int frame) {
        if (frame == 1) pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160);
        if (frame == 2) WindowTestApp::push(SDL_WINDOWEVENT_FOCUS_LOST);
    };
    ASSERT_EQ(runSdlWindow(m_app, m_options), 0);
    // The cancel is queued when the focus goes and reaches the game at the start of the next frame
    // that runs, after coming back: input never arrives between frames.
    EXPECT_EQ(m_app.log,
              (std::vector<std::string>{"began 360,640", "background", "foreground", "cancelled 360,640"}));
    // Frames stop while in the background and go on after coming back.
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 6u);
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheRun) {
    // Far more frames than should run: the count below shows that the quit event ended the run and
    // not this limit. The bound of 10 leaves room for frames already under way.
    m_options.frames = 1000;
    m_options.beforeFrame = [](int frame) {
        if (frame == 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    ASSERT_EQ(runSdlWindow(m_app, m_options), 0);
    EXPECT_LT(Director::getInstance()->getTotalFrames(), 10u);
}

TEST_F(SdlHostTest, TheWallClockStartsWhereAskedAndAdvancesOneStepPerLogicFrame) {
    m_options.frames = 5;
    m_options.clockStart = clock::WallTime{1000, 0};
    std::vector<long> microsecondsSeen;
    // This reading comes before the first frame and the hook below adds one for each of the five
    // frames, six in all. Returning true lets the run go on.
    m_options.afterLaunch = [&microsecondsSeen] {
        microsecondsSeen.push_back(clock::now().microseconds);
        return true;
    };
    m_options.beforeFrame = [&microsecondsSeen](int) {
        // Four steps of 1/60 s add up to only 66667 microseconds, so the seconds must not change.
        EXPECT_EQ(clock::now().seconds, 1000);
        microsecondsSeen.push_back(clock::now().microseconds);
    };
    ASSERT_EQ(runSdlWindow(m_app, m_options), 0);
    // However late the frames were drawn, each step moved the clock by 1/60 s (read late by less than a
    // millisecond, as a device reads it, the lateness never adding up).
    const std::vector<long> exact = {0, 0, 16667, 33333, 50000, 66667};
    // The sizes must match before the loop uses one index for both vectors. The first two values
    // are both 0 because no step has been made before the first frame's hook.
    ASSERT_EQ(microsecondsSeen.size(), exact.size());
    for (size_t i = 0; i < exact.size(); ++i) {
        EXPECT_GE(microsecondsSeen[i], exact[i]) << i;
        // The allowed lateness is the same for every reading; a clock that drifted a little each
        // frame would leave the range.
        EXPECT_LT(microsecondsSeen[i], exact[i] + clock::ManualClock::DEVICE_JITTER_MICROSECONDS) << i;
    }
    EXPECT_NE(clock::now().seconds, 1000) << "the system clock is back after the run";
}

// The Escape release and the queued key would both be logged as "back released", so a single entry
// shows that just one of them arrived.
TEST_F(SdlHostTest, WithoutPlayerInputTheMouseAndKeysDoNotReachTheGameButQueuedInputDoes) {
    m_options.frames = 6;
    m_options.playerInput = false;
    m_options.beforeFrame = [](int frame) {
        if (frame == 1) pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160);
        if (frame == 2) pushMouse(SDL_MOUSEBUTTONUP, 90, 160);
        if (frame == 3) pushKey(SDL_KEYUP, SDLK_ESCAPE);
        if (frame == 4) Director::getInstance()->getInputQueue().push(InputEvent::keyReleased(KeyCode::KEY_BACK));
    };
    ASSERT_EQ(runSdlWindow(m_app, m_options), 0);
    EXPECT_EQ(m_app.log, (std::vector<std::string>{"back released"}));
}

// A false from the hook gives the return code 1, the same as a failed screenshot.
TEST_F(SdlHostTest, ALaunchCheckThatFailsEndsTheRunBeforeAnyFrame) {
    m_options.frames = 5;
    m_options.afterLaunch = [] { return false; };
    EXPECT_EQ(runSdlWindow(m_app, m_options), 1);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
}

TEST(SdlGLViewTest, WindowFitsTheDisplayAtNineBySixteen) {
    struct Case { int displayW, displayH, expectW, expectH; };
    // The expected windows take nine tenths of the side that limits them, cut to whole pixels. For
    // 1920 x 1080 that is the height: 972, and 972 * 9 / 16 = 546.75 gives 546. For 400 x 1200 it
    // is the width: 360, and 360 * 16 / 9 = 640.
    for (Case c : {Case{1920, 1080, 546, 972}, Case{1280, 1024, 518, 921}, Case{400, 1200, 360, 640}}) {
        int w = 0, h = 0;
        SdlGLView::fitToDisplay(c.displayW, c.displayH, w, h);
        EXPECT_EQ(w, c.expectW) << c.displayW << "x" << c.displayH;
        EXPECT_EQ(h, c.expectH) << c.displayW << "x" << c.displayH;
    }
}

// Despite NO_BORDER the whole design is expected to fit, centred between margins. At 800 x 800 it
// is 800 * 720 / 1280 = 450 wide, which leaves (800 - 450) / 2 = 175 on each side. The three cases
// put the margin point to the left, to the right and below.
TEST(SdlGLViewTest, ADesktopWindowOfAnyShapeMapsTheMouseOntoTheWholeDesignAndItsMarginsOffIt) {
    useDummyDrivers();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    struct Case {
        int width, height;
        Vec2 areaTopLeft;  ///< window point of the design's top left corner
        Vec2 margin;       ///< a window point beside the design area
    };
    for (Case c : {Case{800, 800, {175, 0}, {20, 400}}, Case{1280, 720, {437.5f, 0}, {1270, 700}},
                   Case{720, 1600, {0, 160}, {360, 1590}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SdlGLView* view = SdlGLView::createWindow("shape", c.width, c.height, true);
        ASSERT_NE(view, nullptr);
        // Paired with the release at the end of the loop, so the view stays alive for the checks
        // between them.
        view->retain();
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        // The frame has the window's own size, so one window point is one pixel here.
        view->syncFrameSize(c.width, c.height);
        const Vec2 centre = view->windowToDesign(Vec2(c.width / 2.0f, c.height / 2.0f));
        EXPECT_NEAR(centre.x, 360, 0.01f);
        EXPECT_NEAR(centre.y, 640, 0.01f);
        const Vec2 topLeft = view->windowToDesign(c.areaTopLeft);
        EXPECT_NEAR(topLeft.x, 0, 0.01f);
        EXPECT_NEAR(topLeft.y, 1280, 0.01f);
        // One point inwards from the corner, so that rounding on the very edge does not decide the
        // result.
        EXPECT_TRUE(view->isOnDesignArea(c.areaTopLeft + Vec2(1, 1)));
        EXPECT_TRUE(view->isInsideWindow(c.margin));
        EXPECT_FALSE(view->isOnDesignArea(c.margin)) << "a click in the margin is off the game's screen";
        view->release();
    }
    AutoreleasePool::getInstance().drain();
}

// The point (180, 320) is pixel (360, 640) on this screen, and with 720 x 1280 pixels a pixel is
// one design unit. Leaving out the factor of two would put the window's centre a quarter of the
// way across the design.
TEST(SdlGLViewTest, HighDpiDrawableMapsWindowPointsOntoTheDesign) {
    useDummyDrivers();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SdlGLView* view = SdlGLView::createWindow("dpi", 360, 640, false);
    ASSERT_NE(view, nullptr);
    view->retain();
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    view->syncFrameSize(720, 1280);  // a 2x screen: twice the pixels of the window's units
    EXPECT_EQ(view->getFrameSize(), Size(720, 1280));
    Vec2 centre = view->windowToDesign(Vec2(180, 320));
    EXPECT_FLOAT_EQ(centre.x, 360);
    EXPECT_FLOAT_EQ(centre.y, 640);
    Vec2 topLeft = view->windowToDesign(Vec2(0, 0));
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1280);
    EXPECT_TRUE(view->isInsideWindow(Vec2(359, 639)));
    // The window is measured in its own units and not in pixels: 359 is the last column inside,
    // and 360 is already out although the frame is 720 pixels wide.
    EXPECT_FALSE(view->isInsideWindow(Vec2(360, 10)));
    EXPECT_FALSE(view->isInsideWindow(Vec2(-1, 10)));
    view->release();
    AutoreleasePool::getInstance().drain();
}

}  // namespace
}  // namespace engine
