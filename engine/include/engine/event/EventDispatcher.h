#pragma once
// EventDispatcher: hands touches and key presses to listeners.
//
// Order for a touch: fixed-priority listeners with priority < 0 (lowest first), then scene-graph
// listeners front-most node first (the reverse of the drawing order of the running scene; nodes outside
// the scene that are running, such as the game controller, come after the scene's), then fixed
// priorities > 0. Registration order breaks ties, later first for scene-graph listeners on one node.
// Listeners whose node is not running, or is paused, are skipped. Listeners added while an event is
// being dispatched get events from the next one; a listener removed during a dispatch is not called
// again.

#include <vector>

#include "engine/event/EventListener.h"
#include "engine/math/Vec2.h"

namespace engine {

class Node;
class Touch;

class EventDispatcher {
public:
    /// The dispatcher retains the listener. A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// priority must not be 0 (0 is the scene graph's).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasEventListener(const EventListener* listener) const;

    // Input from the backends, in design coordinates. One finger at a time: a began while another touch
    // is active is ignored; a began with the active touch's own id means its end was lost, so the old
    // touch is cancelled first.
    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

    ~EventDispatcher();

private:
    enum class TouchPhase { Moved, Ended, Cancelled };

    /// The listeners of one type in the order they are offered events.
    std::vector<EventListener*> sortedListeners(EventListener::Type type) const;
    bool isActive(const EventListener* listener) const;
    void registerListener(EventListener* listener, Node* node, int priority);
    void dispatchTouch(TouchPhase phase, int id, Vec2 location);
    void dispatchKey(KeyCode key, bool pressed);
    void setPausedForTarget(Node* node, bool paused, bool recursive);
    bool isNodePaused(const Node* node) const;
    void releaseActiveTouch();

    std::vector<EventListener*> m_listeners;
    unsigned m_nextOrder = 0;
    Touch* m_activeTouch = nullptr;
    std::vector<EventListener*> m_touchClaimedBy;
    /// Nodes whose listeners are paused, so that a listener added to such a node starts paused too.
    std::vector<const Node*> m_pausedNodes;
};

}  // namespace engine
