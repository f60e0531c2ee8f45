#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

bool ActionInterval::initWithDuration(float duration) {
    m_duration = std::max(0.0f, duration);
    m_elapsed = 0.0f;
    m_firstTick = true;
    return true;
}

void ActionInterval::step(float dt) {
    if (m_firstTick) {
        // The frame an action starts in shows its start value; its clock runs from the next frame.
        m_firstTick = false;
        m_elapsed = 0.0f;
    } else {
        m_elapsed += std::max(0.0f, dt);
    }
    // Sixty additions of 1/60 s do not sum to exactly 1 s in floats; a hair short still counts as the
    // end, so a one-second action ends on frame 60 and not 61.
    if (m_elapsed < m_duration && m_duration - m_elapsed <= TIME_TOLERANCE) m_elapsed = m_duration;
    float t = m_duration > 0.0f ? std::min(1.0f, m_elapsed / m_duration) : 1.0f;
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1.0f);
}

}  // namespace engine
