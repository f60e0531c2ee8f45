#pragma once
// Listeners for touches and keys. A listener is registered with the EventDispatcher either with
// scene-graph priority (bound to a node: offered events front-most node first, active only while the
// node runs and is not paused) or with a fixed priority (lower first, before scene-graph listeners of
// priority 0... see EventDispatcher).

#include <functional>

#include "engine/base/Ref.h"
#include "engine/event/KeyCode.h"

namespace engine {

class Event;
class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };
    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// The node for scene-graph priority, or null.
    Node* getAssociatedNode() const { return m_node; }
    virtual EventListener* clone() const = 0;

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    bool m_removed = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    unsigned m_order = 0;
};

/// Offered one touch at a time. A touch whose onTouchBegan returned true is then delivered (moved,
/// ended, cancelled) to this listener only; when the listener swallows, no listener behind it sees the
/// touch at all.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    EventListenerTouchOneByOne* clone() const override;

private:
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool m_swallow = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    EventListenerKeyboard* clone() const override;

private:
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

/// An event handed to listeners; stopPropagation() keeps it from listeners further back.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD };
    explicit Event(Type type) : m_type(type) {}
    Type getType() const { return m_type; }
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    /// The node of the listener now handling the event (scene-graph listeners), or null.
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* node) { m_currentTarget = node; }

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

}  // namespace engine
