#pragma once
// InputQueue: the one way touches and keys reach the game. Every source (the window's mouse and keys, a
// remote client, a replayed record, a scripted player) pushes its events here, at any time; the
// director hands them all to its event dispatcher at the start of the next frame, before that frame's
// node updates, in the order they were pushed. So what a frame's logic has seen depends only on the
// frame index and the events, never on when a backend happened to read its input, and a record of
// (frame, event) pairs replays exactly.
//
// Events pushed while the queue is being dispatched (a listener that feeds input back) wait for the
// next frame. While the director is stopped (the app in the background) nothing is dispatched; the
// events wait for the frame that runs next.

#include <functional>
#include <utility>
#include <vector>

#include "engine/event/KeyCode.h"
#include "engine/math/Vec2.h"

namespace engine {

class EventDispatcher;

/// One touch or key event as the dispatcher receives it. Locations are design coordinates.
struct InputEvent {
    enum class Kind { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED, TOUCH_CANCELLED, KEY_PRESSED, KEY_RELEASED };

    Kind kind = Kind::TOUCH_BEGAN;
    int touchId = 0;             ///< touches only
    Vec2 location;               ///< touches only
    KeyCode key = KeyCode::KEY_NONE;  ///< keys only

    static InputEvent touch(Kind kind, int id, Vec2 location) { return InputEvent{kind, id, location, KeyCode::KEY_NONE}; }
    static InputEvent keyPressed(KeyCode key) { return InputEvent{Kind::KEY_PRESSED, 0, Vec2(), key}; }
    static InputEvent keyReleased(KeyCode key) { return InputEvent{Kind::KEY_RELEASED, 0, Vec2(), key}; }
    bool isTouch() const { return kind != Kind::KEY_PRESSED && kind != Kind::KEY_RELEASED; }
    bool operator==(const InputEvent& other) const;
};

class InputQueue {
public:
    /// Sees every event just before it is dispatched, with the index of the frame it is dispatched in
    /// (the director's count of frames run before it). A recorder is the one observer.
    using Observer = std::function<void(unsigned frame, const InputEvent& event)>;

    /// The event waits for the start of the next frame.
    void push(const InputEvent& event);
    /// Hands every waiting event to `dispatcher`, in order, telling the observer first. The director
    /// calls this at the start of each frame; nobody else should.
    void dispatchAll(EventDispatcher& dispatcher, unsigned frame);
    /// Drops the waiting events (the director's reset).
    void clear() { m_waiting.clear(); }
    size_t size() const { return m_waiting.size(); }

    /// Replaces the observer; null removes it.
    void setObserver(Observer observer) { m_observer = std::move(observer); }
    bool hasObserver() const { return static_cast<bool>(m_observer); }

private:
    std::vector<InputEvent> m_waiting;
    Observer m_observer;
};

/// Hands one event to the dispatcher's matching call.
void dispatchInputEvent(EventDispatcher& dispatcher, const InputEvent& event);

}  // namespace engine
