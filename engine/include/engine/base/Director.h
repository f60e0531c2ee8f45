#pragma once
// Director: runs the scene, steps the frame and owns the frame-wide services (scheduler, actions,
// events). One per process.
//
// One frame, mainLoop(dt):
//   0. the input queue hands every touch and key waiting for this frame to the event dispatcher,
//   1. the scheduler runs every due call-back (node updates first, then timed call-backs),
//   2. the action manager steps every running action,
//   3. a scene change requested with replaceScene takes effect (never in the middle of a pass),
//   4. the running scene is drawn through the current renderer (if any),
//   5. the autorelease pool is drained.
// dt is the fixed frame time handed in by the backend (1/60 s in headless runs).

#include <functional>
#include <memory>

#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class InputQueue;
class GLView;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();

    GLView* getOpenGLView() const { return m_view; }
    /// The director retains the view.
    void setOpenGLView(GLView* view);
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }

    void runWithScene(Scene* scene);
    /// The new scene takes over at the end of the current frame; the old one leaves (onExit, cleanup).
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }

    /// The design size (720 x 1280 for the game) once a view is set.
    Size getWinSize() const;
    /// The part of the design area that is visible on the screen, and its origin.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    /// Steps one frame of dt seconds (see the top of this file).
    void mainLoop(float dt);
    /// Stops the frame loop (the app went to the background); startAnimation restarts it.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    /// Asks the main loop to end; the backend leaves its loop before the next frame.
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

    /// Frames run so far; during a frame, that frame's index. Input is recorded against it.
    unsigned getTotalFrames() const { return m_totalFrames; }
    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }
    EventDispatcher& getEventDispatcher() { return *m_eventDispatcher; }
    /// Where every input source puts its touches and keys for the start of the next frame.
    InputQueue& getInputQueue() { return *m_inputQueue; }
    /// The renderer that draws each frame, or null for no drawing. Not owned.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    /// Draws the running scene through `renderer` (used for screenshots and by mainLoop).
    void drawScene(Renderer& renderer);

    /// Tears everything down: scenes leave, the view is released, services are cleared. Tests call it
    /// between cases; the host calls it at exit.
    void reset();

private:
    Director();
    ~Director();
    void applyPendingScene();

    GLView* m_view = nullptr;
    double m_animationInterval = 1.0 / 60.0;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    bool m_animating = true;
    bool m_ended = false;
    unsigned m_totalFrames = 0;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    std::unique_ptr<InputQueue> m_inputQueue;
    Renderer* m_renderer = nullptr;
};

}  // namespace engine
