/*
 * Turns clock readings into a number of fixed steps, carrying unspent time over to the next call.
 */
#include "engine/backend/web/FrameBudget.h"

#include <algorithm>

namespace engine {

FrameBudget::FrameBudget(double dt, int maxSteps) : m_dt(dt > 0 ? dt : 1.0 / 60.0), m_maxSteps(std::max(1, maxSteps)) {}

int FrameBudget::stepsFor(double seconds) {
    if (!m_started) {
        m_started = true;
        m_previous = seconds;
        m_owed = 0.0;
        return 0;
    }
    // A clock that runs backwards (it should not) owes nothing.
    m_owed = std::min(m_owed + std::max(0.0, seconds - m_previous), m_dt * m_maxSteps);
    m_previous = seconds;
    int steps = 0;
    // A step may start 5% early: at dt 1/60, 16 ms owed (over 15.83) buys one, and the debt stops
    // at zero.
    while (m_owed >= m_dt * 0.95 && steps < m_maxSteps) {
        m_owed = std::max(0.0, m_owed - m_dt);
        ++steps;
    }
    return steps;
}

void FrameBudget::restart() { m_started = false; }

}  // namespace engine
