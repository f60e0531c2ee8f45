/*
 * Holds the running scene and steps it frame by frame. mainLoop() hands queued input to the
 * listeners, updates timers and then actions, swaps in a pending scene, draws, and drains the
 * autorelease pool. The director keeps its own reference to the view, the running scene and the
 * pending scene, and gives them back on replacement or in reset().
 */
#include "engine/base/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/GLView.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/InputQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still unregister themselves here.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()),
      m_inputQueue(std::make_unique<InputQueue>()) {}

Director::~Director() = default;

void Director::setOpenGLView(GLView* view) {
    if (view == m_view) return;
    if (view) view->retain();
    if (m_view) m_view->release();
    m_view = view;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) m_animationInterval = seconds;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    m_runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    // The scene is only queued here, so a call-back in the running scene can ask for its own
    // replacement without being deleted under its feet. The last call in a frame wins, and
    // retaining before releasing keeps a scene alive that is queued twice.
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(); }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2(); }

void Director::mainLoop(float dt) {
    m_inputQueue->dispatchAll(*m_eventDispatcher, m_totalFrames);
    m_scheduler->update(dt);
    // The scheduler scales dt itself, but actions need it done here: 0.02 s at time scale 0.5
    // moves them by 0.01 s.
    m_actionManager->update(dt * m_scheduler->getTimeScale());
    applyPendingScene();
    if (m_renderer) drawScene(*m_renderer);
    // Draining last lets autoreleased objects live through the frame that made them.
    AutoreleasePool::getInstance().drain();
    ++m_totalFrames;
}

void Director::applyPendingScene() {
    if (!m_nextScene) return;
    Scene* next = m_nextScene;
    // Cleared before the scene hooks run, so a replaceScene() from onExit() or onEnter() stays
    // queued for the next frame.
    m_nextScene = nullptr;
    if (next == m_runningScene) {
        next->release();  // replacing a scene by itself changes nothing
        return;
    }
    Scene* old = m_runningScene;
    m_runningScene = next;  // already retained by replaceScene
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::drawScene(Renderer& renderer) {
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    if (m_runningScene) m_runningScene->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
}

void Director::reset() {
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    if (m_runningScene) {
        Scene* old = m_runningScene;
        // Cleared first, so the hooks of the leaving scene find no running scene.
        m_runningScene = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    m_actionManager->clear();
    m_scheduler->clear();
    m_eventDispatcher->removeAllEventListeners();
    m_inputQueue->clear();  // its observer belongs to whoever set it, and is theirs to remove
    setOpenGLView(nullptr);
    // Releasing objects can hand more to the pool (a dying node releasing its last child); drain until
    // nothing is left, with a bound in case something keeps autoreleasing for ever.
    for (int round = 0; round < 16 && AutoreleasePool::getInstance().size() > 0; ++round) {
        AutoreleasePool::getInstance().drain();
    }
    m_animationInterval = 1.0 / 60.0;
    m_animating = true;
    m_ended = false;
    m_totalFrames = 0;
    m_renderer = nullptr;
}

}  // namespace engine
