#include "engine/backend/web/WebHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "engine/backend/web/BatchRenderer.h"
#include "engine/backend/web/FrameBudget.h"
#include "engine/backend/web/PointerFinger.h"
#include "engine/backend/web/SaveGate.h"
#include "engine/backend/web/WebGLTarget.h"
#include "engine/backend/web/WebImageDecoder.h"
#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HeadlessSession.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* TAG = "WEB";

// clang-format off
/// The primary pointer is coarse (a finger): the page runs on a phone or a tablet.
EM_JS(int, bm_page_is_touch_screen, (), { return Module.brakkmarchWeb.isTouchScreen() ? 1 : 0; });
/// Hooks the page's events up to the exported functions below.
EM_JS(void, bm_page_attach, (const char* canvas), { Module.brakkmarchWeb.attach(UTF8ToString(canvas)); });
/// True once since the last call when something under the save folder was written.
EM_JS(int, bm_page_take_save_changes, (), { return Module.brakkmarchWeb.store.takeChanges() ? 1 : 0; });
/// Writes the whole save folder to IndexedDB; bm_save_finished reports the end.
EM_JS(void, bm_page_save, (), { Module.brakkmarchWeb.store.save(); });
EM_JS(void, bm_page_ended, (), { Module.brakkmarchWeb.ended(); });
EM_JS(void, bm_page_first_paint, (), { Module.brakkmarchWeb.firstPaintAt = performance.now(); });
// clang-format on

WebHost* s_host = nullptr;
Size s_bufferSize{720, 1280};

bool s_touchScreen = false;

/// The canvas's view: a phone's screen keeps the game's no-border cover; a desktop browser window, of
/// whatever shape its player gives it, shows the whole design area with margins, as the desktop window.
GLView* makeCanvasView(const std::string& name) {
    GLView* view = GLView::createWithFrameSize(name, s_bufferSize);
    if (view) view->setShowsWholeDesignArea(!s_touchScreen);
    return view;
}

/// The page glue's key numbers (WebPage.js, KEYS).
KeyCode keyCodeFromPage(int code) {
    switch (code) {
        case 1: return KeyCode::KEY_BACK;  // Escape and the browser's back
        case 2: return KeyCode::KEY_MENU;
        case 3: return KeyCode::KEY_SPACE;
        case 4: return KeyCode::KEY_ENTER;
        case 5: return KeyCode::KEY_LEFT_ARROW;
        case 6: return KeyCode::KEY_RIGHT_ARROW;
        case 7: return KeyCode::KEY_UP_ARROW;
        case 8: return KeyCode::KEY_DOWN_ARROW;
        default: return KeyCode::KEY_OTHER;
    }
}

}  // namespace

struct WebHost::Impl {
    Application& app;
    WebHostOptions options;
    std::unique_ptr<WebGLTarget> target;
    std::unique_ptr<BatchRenderer> renderer;
    std::unique_ptr<HeadlessSession> session;
    FrameBudget budget;
    SaveGate saves;
    PointerFinger finger;
    bool hidden = false;
    bool graphicsLost = false;
    bool remoteDriving = false;
    bool stopped = false;
    bool paintWanted = true;
    bool paintedOnce = false;
    unsigned painted = 0;

    Impl(Application& application, WebHostOptions hostOptions)
        : app(application),
          options(std::move(hostOptions)),
          finger([this](Vec2 p) { return toDesign(p); }, [this](Vec2 p) { return onCanvas(p); }) {}

    Vec2 toDesign(Vec2 bufferPoint) const {
        GLView* view = Director::getInstance()->getOpenGLView();
        return view ? view->frameToDesign(bufferPoint) : bufferPoint;
    }
    /// A lift here ends the stroke; in a margin beside the design area (or off the canvas) it cancels it.
    bool onCanvas(Vec2 p) const {
        GLView* view = Director::getInstance()->getOpenGLView();
        const bool inside = p.x >= 0 && p.y >= 0 && p.x < s_bufferSize.width && p.y < s_bufferSize.height;
        return inside && (!view || view->showsDesignAreaAt(p));
    }

    /// Follows the canvas's drawing buffer (the page resized it) and keeps the view's policy.
    void syncSize() {
        int width = 0, height = 0;
        target->drawingBufferSize(width, height);
        if (width <= 0 || height <= 0) return;
        renderer->setOutputSize(width, height);
        s_bufferSize = Size(float(width), float(height));
        GLView* view = Director::getInstance()->getOpenGLView();
        if (!view) return;
        if (view->getFrameSize().width != s_bufferSize.width || view->getFrameSize().height != s_bufferSize.height)
            view->setFrameSize(s_bufferSize);
    }

    void step() {
        const unsigned frame = unsigned(session->getFrameCount());
        if (options.beforeFrame) options.beforeFrame(frame);
        if (stopped) return;  // the hook ended the run (a replay at its last frame)
        session->stepFrame();
        paintWanted = true;
    }

    /// After frames ran: a save starts when they wrote the save folder.
    void saveIfChanged() {
        if (bm_page_take_save_changes()) saves.noteChanged();
        if (saves.beginSave()) bm_page_save();
    }

    void paint() {
        syncSize();
        Director::getInstance()->drawScene(*renderer);
        if (!paintedOnce) bm_page_first_paint();
        paintedOnce = true;
        painted = unsigned(session->getFrameCount());
        paintWanted = false;
    }

    /// The frames stop for good; `left` when the game itself left (the page says so).
    void end(bool left) {
        if (stopped && !left) return;
        const bool first = !stopped;
        stopped = true;
        finger.cancelAll(Director::getInstance()->getInputQueue());
        // Nothing plays on once the frames have stopped (the music would loop for ever).
        if (first) AudioEngine::stopAll();
        if (first && options.onEnded) options.onEnded();
        if (left) bm_page_ended();
    }

    /// The game can be neither seen nor touched: the page is hidden, or the browser took its drawing
    /// away.
    bool held() const { return hidden || graphicsLost; }

    /// Held, the game is in the background: the touch is cancelled and the application stops its
    /// frames and its sound. Let go, both go on where they stood, without playing the time held.
    void heldChanged(bool wasHeld) {
        if (held() == wasHeld) return;
        if (held()) {
            finger.cancelAll(Director::getInstance()->getInputQueue());
            app.applicationDidEnterBackground();
        } else {
            app.applicationWillEnterForeground();
            budget.restart();
            paintWanted = true;
        }
    }

    /// One animation frame of the browser.
    bool animationFrame(double milliseconds) {
        if (stopped) return false;
        if (session->isEnded()) {
            end(true);
            return false;
        }
        // Out of sight or nothing to draw with: nothing runs. Waiting for a save: nothing goes on and
        // nothing new is shown.
        if (held() || saves.isHolding()) return true;
        if (!remoteDriving) {
            const int steps = options.stepsPerPaint ? *options.stepsPerPaint : budget.stepsFor(milliseconds / 1000.0);
            for (int i = 0; i < steps && !stopped && !session->isEnded() && !saves.isHolding(); ++i) {
                step();
                saveIfChanged();
            }
            if (stopped || session->isEnded()) {
                paint();
                end(session->isEnded());
                return false;
            }
        }
        if (saves.isHolding()) return true;
        if (paintWanted || !remoteDriving) paint();
        return true;
    }
};

WebHost::WebHost(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

WebHost* WebHost::get() { return s_host; }

WebHost* WebHost::start(Application& app, WebHostOptions options) {
    if (s_host) {
        log::error(TAG, "the game is already running in this page");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(app, std::move(options));
    impl->target = WebGLTarget::create(impl->options.canvas);
    if (!impl->target) return nullptr;
    impl->renderer = std::make_unique<BatchRenderer>(*impl->target, &decodeImageFile);
    s_touchScreen = bm_page_is_touch_screen() != 0;
    int width = 0, height = 0;
    impl->target->drawingBufferSize(width, height);
    if (width > 0 && height > 0) s_bufferSize = Size(float(width), float(height));

    GLView::setFactory(&makeCanvasView);
    impl->session = std::make_unique<HeadlessSession>(app, impl->options.clockStart);
    if (!impl->session->launch()) {
        log::error(TAG, "the game did not launch");
        return nullptr;
    }
    if (!Director::getInstance()->getOpenGLView()) Director::getInstance()->setOpenGLView(makeCanvasView("Game"));
    impl->syncSize();
    if (impl->options.afterLaunch && !impl->options.afterLaunch()) return nullptr;

    s_host = new WebHost(std::move(impl));  // lives as long as the page
    bm_page_attach(s_host->m_impl->options.canvas.c_str());
    emscripten_request_animation_frame_loop(
        [](double milliseconds, void*) -> EM_BOOL { return s_host->m_impl->animationFrame(milliseconds) ? EM_TRUE : EM_FALSE; },
        nullptr);
    log::debug(TAG, "the game runs in the page (%s screen, %d x %d pixels)",
               s_touchScreen ? "touch" : "desktop", int(s_bufferSize.width), int(s_bufferSize.height));
    return s_host;
}

HeadlessSession& WebHost::session() { return *m_impl->session; }

BatchRenderer& WebHost::renderer() { return *m_impl->renderer; }

WebGLTarget& WebHost::target() { return *m_impl->target; }

void WebHost::setRemoteDriving(bool on) {
    if (m_impl->remoteDriving == on) return;
    m_impl->remoteDriving = on;
    m_impl->budget.restart();
    log::debug(TAG, on ? "a remote client drives the frames" : "the page's own frames run again");
}

void WebHost::afterRemoteCommand() {
    m_impl->paintWanted = true;
    m_impl->saveIfChanged();
}

void WebHost::stop() { m_impl->end(false); }

unsigned WebHost::paintedFrame() const { return m_impl->painted; }

void WebHost::pointer(int kind, int pointerId, float x, float y) {
    // Nothing is shown while the drawing is lost: a touch then would act on a screen nobody sees.
    if (!m_impl->options.playerInput || m_impl->stopped || m_impl->graphicsLost) return;
    InputQueue& queue = Director::getInstance()->getInputQueue();
    const Vec2 at(x, y);
    PointerFinger& finger = m_impl->finger;
    switch (kind) {
        case 0:
            if (m_impl->options.onPlayerPress) m_impl->options.onPlayerPress();
            finger.down(pointerId, at, queue);
            break;
        case 1: finger.move(pointerId, at, queue); break;
        case 2: finger.up(pointerId, at, queue); break;
        default: finger.cancel(pointerId, queue); break;
    }
}

void WebHost::key(int code, bool pressed) {
    if (!m_impl->options.playerInput || m_impl->stopped || (pressed && m_impl->graphicsLost)) return;
    InputQueue& queue = Director::getInstance()->getInputQueue();
    const KeyCode key = keyCodeFromPage(code);
    if (pressed) {
        if (m_impl->options.onPlayerPress) m_impl->options.onPlayerPress();
        queue.push(InputEvent::keyPressed(key));
    } else {
        queue.push(InputEvent::keyReleased(key));
    }
}

void WebHost::visibility(bool visible) {
    if (visible == !m_impl->hidden || m_impl->stopped) return;
    const bool wasHeld = m_impl->held();
    m_impl->hidden = !visible;
    m_impl->heldChanged(wasHeld);
    log::debug(TAG, visible ? "the page is seen again: the game goes on" : "the page is hidden: the game stops");
}

void WebHost::graphics(bool available) {
    Impl& impl = *m_impl;
    if (available != impl.graphicsLost) return;
    const bool wasHeld = impl.held();
    if (!available) {
        impl.graphicsLost = true;
        impl.target->contextLost();
        impl.renderer->forgetPages();
        log::debug(TAG, "the page's drawing is lost: the game waits for it");
    } else {
        if (!impl.target->contextRestored()) return;  // still lost; the browser may try again
        impl.graphicsLost = false;
        log::debug(TAG, "the page's drawing is back: the game goes on");
    }
    if (!impl.stopped) impl.heldChanged(wasHeld);
}

bool WebHost::isGraphicsLost() const { return m_impl->graphicsLost; }

void WebHost::saveFinished(bool committed) {
    m_impl->saves.saveFinished(committed);
    // The time spent waiting is not played afterwards.
    m_impl->budget.restart();
    m_impl->saveIfChanged();
}

}  // namespace engine

// The page glue calls these.
extern "C" {

EMSCRIPTEN_KEEPALIVE void bm_pointer(int kind, int pointerId, float x, float y) {
    if (engine::WebHost* host = engine::WebHost::get()) host->pointer(kind, pointerId, x, y);
}

EMSCRIPTEN_KEEPALIVE void bm_key(int code, int pressed) {
    if (engine::WebHost* host = engine::WebHost::get()) host->key(code, pressed != 0);
}

EMSCRIPTEN_KEEPALIVE void bm_visibility(int visible) {
    if (engine::WebHost* host = engine::WebHost::get()) host->visibility(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void bm_graphics(int available) {
    if (engine::WebHost* host = engine::WebHost::get()) host->graphics(available != 0);
}

EMSCRIPTEN_KEEPALIVE void bm_save_finished(int committed) {
    if (engine::WebHost* host = engine::WebHost::get()) host->saveFinished(committed != 0);
}

EMSCRIPTEN_KEEPALIVE unsigned bm_painted_frame() {
    engine::WebHost* host = engine::WebHost::get();
    return host ? host->paintedFrame() : 0;
}

}  // extern "C"
