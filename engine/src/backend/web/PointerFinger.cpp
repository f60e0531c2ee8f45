/*
 * Makes one touch out of many pointers: the first to press inside owns it until it lifts or is
 * cancelled, and the others are refused meanwhile. Each accepted call pushes one event in design
 * coordinates.
 */
#include "engine/backend/web/PointerFinger.h"

#include <utility>

#include "engine/event/InputQueue.h"

namespace engine {

PointerFinger::PointerFinger(std::function<Vec2(Vec2)> toDesign, std::function<bool(Vec2)> inside)
    : m_toDesign(std::move(toDesign)), m_inside(std::move(inside)) {}

bool PointerFinger::down(int pointerId, Vec2 canvasPoint, InputQueue& queue) {
    if (m_owner || !m_inside(canvasPoint)) return false;
    m_owner = pointerId;
    m_last = m_toDesign(canvasPoint);
    queue.push(InputEvent::touch(InputEvent::Kind::TOUCH_BEGAN, TOUCH_ID, m_last));
    return true;
}

bool PointerFinger::move(int pointerId, Vec2 canvasPoint, InputQueue& queue) {
    // An empty owner equals no id, so a move without a press is refused as well.
    if (m_owner != pointerId) return false;
    m_last = m_toDesign(canvasPoint);
    queue.push(InputEvent::touch(InputEvent::Kind::TOUCH_MOVED, TOUCH_ID, m_last));
    return true;
}

bool PointerFinger::up(int pointerId, Vec2 canvasPoint, InputQueue& queue) {
    if (m_owner != pointerId) return false;
    m_owner.reset();
    // A lift outside cancels at the last point pushed; the outside position is not converted.
    if (!m_inside(canvasPoint)) {
        queue.push(InputEvent::touch(InputEvent::Kind::TOUCH_CANCELLED, TOUCH_ID, m_last));
        return true;
    }
    m_last = m_toDesign(canvasPoint);
    queue.push(InputEvent::touch(InputEvent::Kind::TOUCH_ENDED, TOUCH_ID, m_last));
    return true;
}

bool PointerFinger::cancel(int pointerId, InputQueue& queue) {
    if (m_owner != pointerId) return false;
    m_owner.reset();
    queue.push(InputEvent::touch(InputEvent::Kind::TOUCH_CANCELLED, TOUCH_ID, m_last));
    return true;
}

void PointerFinger::cancelAll(InputQueue& queue) {
    // cancel takes the id by value, so it may reset m_owner while using it.
    if (m_owner) cancel(*m_owner, queue);
}

}  // namespace engine
