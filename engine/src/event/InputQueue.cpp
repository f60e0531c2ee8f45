/*
 * Collects input events and hands them to the dispatcher once per frame, in the order of their
 * arrival.
 */
#include "engine/event/InputQueue.h"

#include "engine/event/EventDispatcher.h"

namespace engine {

// Compares only the fields that matter for the kind: a key event ignores touch id and location,
// and a touch ignores the key. Coordinates must match exactly.
bool InputEvent::operator==(const InputEvent& other) const {
    if (kind != other.kind) return false;
    if (!isTouch()) return key == other.key;
    return touchId == other.touchId && location.x == other.location.x && location.y == other.location.y;
}

void InputQueue::push(const InputEvent& event) { m_waiting.push_back(event); }

void InputQueue::dispatchAll(EventDispatcher& dispatcher, unsigned frame) {
    // Taken out first: what the listeners push now belongs to the next frame.
    std::vector<InputEvent> now;
    // If a listener of the first event pushes another one, it lands in the emptied m_waiting and
    // the loop over now is undisturbed.
    now.swap(m_waiting);
    for (const InputEvent& event : now) {
        // The observer sees an event before the listeners do, and so before any effect it has.
        if (m_observer) m_observer(frame, event);
        dispatchInputEvent(dispatcher, event);
    }
}

// Needs no queue, so an event from elsewhere can take the same route to the dispatcher.
void dispatchInputEvent(EventDispatcher& dispatcher, const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::TOUCH_BEGAN: dispatcher.dispatchTouchBegan(event.touchId, event.location); break;
        case InputEvent::Kind::TOUCH_MOVED: dispatcher.dispatchTouchMoved(event.touchId, event.location); break;
        case InputEvent::Kind::TOUCH_ENDED: dispatcher.dispatchTouchEnded(event.touchId, event.location); break;
        case InputEvent::Kind::TOUCH_CANCELLED: dispatcher.dispatchTouchCancelled(event.touchId, event.location); break;
        case InputEvent::Kind::KEY_PRESSED: dispatcher.dispatchKeyPressed(event.key); break;
        case InputEvent::Kind::KEY_RELEASED: dispatcher.dispatchKeyReleased(event.key); break;
    }
}

}  // namespace engine
