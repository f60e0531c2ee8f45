/*
 * Keeps the registered listeners and offers them touch and key events in priority order. A
 * dispatch takes a sorted snapshot of the matching listeners, then checks each one again just
 * before its handler runs, because earlier handlers may have removed, disabled or paused it. A
 * touch has two stages: the began handlers decide who claims it, and its later moves, end or
 * cancel go only to the claimers. One touch is active at a time. The dispatcher holds one
 * reference for a registration and a second one for a claim, and both have to be given back.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Director.h"
#include "engine/event/Touch.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "scene/NodeOrder.h"

namespace engine {

namespace {

// The listeners one dispatch offers the event to, kept alive for the whole dispatch so that a handler
// may remove any listener (its own included) without pulling it out from under the loop.
class ListenerSnapshot {
public:
    ListenerSnapshot(std::vector<EventListener*> listeners, unsigned cutoff)
        : m_listeners(std::move(listeners)), m_cutoff(cutoff) {
        // Removal during the dispatch gives back the dispatcher's own references, so this one
        // keeps the pointer valid until the loop is over.
        for (EventListener* l : m_listeners) l->retain();
    }
    ~ListenerSnapshot() {
        for (EventListener* l : m_listeners) l->release();
    }
    // A copy would release the listeners once more than they were retained.
    ListenerSnapshot(const ListenerSnapshot&) = delete;
    ListenerSnapshot& operator=(const ListenerSnapshot&) = delete;
    const std::vector<EventListener*>& listeners() const { return m_listeners; }
    /// Registration stamps at or past the cutoff were made during this dispatch.
    unsigned cutoff() const { return m_cutoff; }

private:
    std::vector<EventListener*> m_listeners;
    unsigned m_cutoff;
};

// Ranks the three bands of listeners: priority -5 gives 0 and runs before the scene graph, 0 gives
// 1, and 3 gives 2 and runs after it.
int priorityGroup(int fixedPriority) {
    if (fixedPriority < 0) return 0;
    if (fixedPriority == 0) return 1;  // scene graph
    return 2;
}

}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log::error("EVENTS", "addEventListenerWithSceneGraphPriority: null %s", listener ? "node" : "listener");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) {
        log::error("EVENTS", "addEventListenerWithFixedPriority: null listener");
        return;
    }
    // Zero marks the scene graph band, where the order comes from the node's place in the scene,
    // and a listener added here has no node.
    if (priority == 0) {
        log::error("EVENTS", "addEventListenerWithFixedPriority: priority 0 belongs to the scene graph; use "
                             "addEventListenerWithSceneGraphPriority");
        return;
    }
    registerListener(listener, nullptr, priority);
}

void EventDispatcher::registerListener(EventListener* listener, Node* node, int priority) {
    // Node, priority, stamp and pause flag are stored in the listener itself, so it can hold only
    // one registration at a time.
    if (listener->m_registered) {
        log::error("EVENTS", "listener registered twice; clone() it to use it again");
        return;
    }
    listener->retain();
    listener->m_registered = true;
    listener->m_removed = false;
    listener->m_node = node;
    listener->m_fixedPriority = priority;
    // The stamp rises with each registration. It settles ties in sortedListeners and tells a
    // running dispatch which registrations are newer than itself.
    listener->m_order = m_nextOrder++;
    // A listener added to a node that was paused earlier starts out paused too.
    listener->m_paused = node && isNodePaused(node);
    m_listeners.push_back(listener);
}

// Does nothing for a null or unregistered listener. The releases may drop the last reference, so
// the flags are set before them and a caller without a reference of its own must not use the
// listener afterwards.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    m_listeners.erase(it);
    listener->m_registered = false;
    listener->m_removed = true;
    // A claim holds its own reference. Dropping it here keeps the rest of the touch from reaching
    // a listener that has been removed.
    auto claimed = std::find(m_touchClaimedBy.begin(), m_touchClaimedBy.end(), listener);
    if (claimed != m_touchClaimedBy.end()) {
        m_touchClaimedBy.erase(claimed);
        listener->release();
    }
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Collected first, because removeEventListener erases from m_listeners and would invalidate
    // the iterators of a loop over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : m_listeners) {
        if (l->m_node == node) doomed.push_back(l);
    }
    for (EventListener* l : doomed) removeEventListener(l);
    if (recursive) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
}

// Works on a copy for the same reason as the removal by target. Forgetting the paused nodes means
// that listeners added to them later start unpaused.
void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all = m_listeners;
    for (EventListener* l : all) removeEventListener(l);
    releaseActiveTouch();
    m_pausedNodes.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) { setPausedForTarget(node, true, recursive); }

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, false, recursive);
}

// Pausing is a flag, not a count: two pauses are undone by one resume. The node is remembered even
// if it has no listeners yet, so that registerListener can apply the pause later.
void EventDispatcher::setPausedForTarget(Node* node, bool paused, bool recursive) {
    if (!node) return;
    for (EventListener* l : m_listeners) {
        if (l->m_node == node) l->m_paused = paused;
    }
    // Erasing before adding keeps at most one entry for a node.
    std::erase(m_pausedNodes, node);
    if (paused) m_pausedNodes.push_back(node);
    if (recursive) {
        for (Node* child : node->getChildren()) setPausedForTarget(child, paused, true);
    }
}

bool EventDispatcher::isNodePaused(const Node* node) const {
    return std::find(m_pausedNodes.begin(), m_pausedNodes.end(), node) != m_pausedNodes.end();
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

bool EventDispatcher::isActive(const EventListener* listener) const {
    if (!listener->m_registered || !listener->m_enabled) return false;
    // A fixed-priority listener has no node, so neither a pause nor the scene can silence it; only
    // its enabled flag and its registration count.
    if (!listener->m_node) return true;
    return listener->m_node->isRunning() && !listener->m_paused;
}

// Returns the listeners of one type in calling order: negative priorities ascending, then the
// scene graph from front to back, then positive priorities ascending. Disabled and paused ones are
// included, as isActive filters them later.
std::vector<EventListener*> EventDispatcher::sortedListeners(EventListener::Type type) const {
    std::vector<EventListener*> result;
    bool anySceneGraph = false;
    for (EventListener* l : m_listeners) {
        if (l->m_type != type) continue;
        result.push_back(l);
        anySceneGraph = anySceneGraph || l->m_node;
    }
    // Without scene graph listeners the draw order is irrelevant, which saves walking the whole
    // scene.
    if (!anySceneGraph) {
        std::stable_sort(result.begin(), result.end(), [](const EventListener* x, const EventListener* y) {
            if (x->m_fixedPriority != y->m_fixedPriority) return x->m_fixedPriority < y->m_fixedPriority;
            return x->m_order < y->m_order;
        });
        return result;
    }

    // Front-most first: a node drawn later in the running scene covers the ones drawn before it.
    std::unordered_map<const Node*, size_t> drawIndex;
    // With no running scene the map stays empty and the nodes all count as outside it.
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        std::vector<const Node*> order;
        NodeOrder::collectDrawOrder(scene, order);
        for (size_t i = 0; i < order.size(); ++i) drawIndex[order[i]] = i;
    }
    auto inScene = [&](const EventListener* l) { return drawIndex.find(l->m_node) != drawIndex.end(); };
    // With a background at draw index 0 and a button at 5, listeners at priorities 3 and -1 and
    // one on each node are called as -1, button, background, 3.
    std::stable_sort(result.begin(), result.end(), [&](const EventListener* x, const EventListener* y) {
        int gx = priorityGroup(x->m_fixedPriority), gy = priorityGroup(y->m_fixedPriority);
        if (gx != gy) return gx < gy;
        if (gx != 1) {
            if (x->m_fixedPriority != y->m_fixedPriority) return x->m_fixedPriority < y->m_fixedPriority;
            // Equal fixed priorities run oldest registration first.
            return x->m_order < y->m_order;
        }
        bool xIn = inScene(x), yIn = inScene(y);
        if (xIn != yIn) return xIn;  // nodes outside the running scene come after its nodes
        if (xIn && x->m_node != y->m_node) return drawIndex.at(x->m_node) > drawIndex.at(y->m_node);
        // Reached for two listeners on one node or two outside the scene: the newest goes first,
        // the reverse of the fixed-priority rule.
        return x->m_order > y->m_order;
    });
    return result;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    if (m_activeTouch) {
        if (m_activeTouch->getId() != id) return;  // one finger at a time: others wait until it lifts
        // The same finger cannot go down twice: its lift was lost (say, the app was interrupted). Cancel
        // the stale touch so that its claimers let go, rather than ignoring every touch from now on.
        dispatchTouchCancelled(id, m_activeTouch->getLocation());
        if (m_activeTouch) return;  // a cancel handler started a touch of its own
    }
    // This reference belongs to m_activeTouch and is given back by releaseActiveTouch.
    m_activeTouch = new Touch(id, location);
    Touch* touch = m_activeTouch;
    touch->retain();  // survives a handler that clears every listener (and so the active touch)

    ListenerSnapshot snapshot(sortedListeners(EventListener::Type::TOUCH_ONE_BY_ONE), m_nextOrder);
    Event event(Event::Type::TOUCH);
    for (EventListener* base : snapshot.listeners()) {
        // The cutoff matters even though the list is fixed: with a cutoff of 7, a listener stamped
        // 3 that a handler removes and adds again gets stamp 7 or higher, and so waits for the
        // next dispatch.
        if (base->m_order >= snapshot.cutoff() || !isActive(base)) continue;
        // The cast relies on sortedListeners having filtered by type.
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!listener->onTouchBegan) continue;
        event.setCurrentTarget(listener->m_node);
        auto began = listener->onTouchBegan;  // the handler may reset the listener's call-backs while it runs
        bool claimed = began(touch, &event);
        // A claim counts only if its touch is still the active one and the handler did not remove
        // its own listener. Otherwise the claim would be attached to a different touch, or to a
        // listener that is no longer registered.
        if (claimed && m_activeTouch == touch && listener->m_registered) {
            listener->retain();
            m_touchClaimedBy.push_back(listener);
            // Swallowing needs a claim: listeners further back are then not offered the touch.
            // Without it several listeners can claim the same touch.
            if (listener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    touch->release();
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) { dispatchTouch(TouchPhase::Moved, id, location); }

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) { dispatchTouch(TouchPhase::Ended, id, location); }

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) {
    dispatchTouch(TouchPhase::Cancelled, id, location);
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location) {
    // Fingers whose touch was not accepted by dispatchTouchBegan are ignored here as well.
    if (!m_activeTouch || m_activeTouch->getId() != id) return;
    Touch* touch = m_activeTouch;
    touch->retain();
    touch->moveTo(location);

    // The claims are taken over here; on the last phase the touch is already over for any handler that
    // starts a new one.
    ListenerSnapshot claimed(m_touchClaimedBy, 0);
    // Must come after the snapshot, since it empties m_touchClaimedBy. The local retain keeps the
    // touch alive for the handlers below.
    if (phase != TouchPhase::Moved) releaseActiveTouch();

    Event event(Event::Type::TOUCH);
    for (EventListener* base : claimed.listeners()) {
        // No cutoff is needed, as the claims were settled when the touch began; a claimer that is
        // paused or disabled by now is passed over.
        if (!isActive(base)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        const auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        if (!handler) continue;
        event.setCurrentTarget(listener->m_node);
        // Run from a copy, because the handler may replace the call-back that the reference points
        // to.
        auto run = handler;
        run(touch, &event);
        if (event.isStopped()) break;
    }
    touch->release();
}

// Ends the touch without telling anybody; calling the handlers is up to dispatchTouch.
void EventDispatcher::releaseActiveTouch() {
    for (EventListener* l : m_touchClaimedBy) l->release();
    m_touchClaimedBy.clear();
    if (m_activeTouch) {
        m_activeTouch->release();
        m_activeTouch = nullptr;
    }
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) { dispatchKey(key, true); }

void EventDispatcher::dispatchKeyReleased(KeyCode key) { dispatchKey(key, false); }

// Keys have no claims: a press and its release are sorted and offered separately, so a release can
// reach a listener that never saw the press. A handler that stops the event keeps it from the
// listeners after it.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    ListenerSnapshot snapshot(sortedListeners(EventListener::Type::KEYBOARD), m_nextOrder);
    Event event(Event::Type::KEYBOARD);
    for (EventListener* base : snapshot.listeners()) {
        if (base->m_order >= snapshot.cutoff() || !isActive(base)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!handler) continue;
        event.setCurrentTarget(listener->m_node);
        auto run = handler;
        run(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
