#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Frame times are sums of floats like 1/60 that are not exact; 30 of them must still count as 0.5 s.
constexpr float kTimeTolerance = 1e-4f;

}  // namespace

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    for (UpdateEntry& entry : m_updates) {
        if (entry.target == target && !entry.removed) {
            entry.priority = priority;
            if (!m_inPass) {
                std::stable_sort(m_updates.begin(), m_updates.end(),
                                 [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
            }
            return;
        }
    }
    UpdateEntry entry{target, priority, paused || isTargetPaused(target), false};
    if (m_inPass) {
        // Sorted in after the pass, so the running loop's positions do not move.
        m_updates.push_back(entry);
        return;
    }
    auto at = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    m_updates.insert(at, entry);
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& entry : m_updates) {
        if (entry.target == target) entry.removed = true;
    }
    if (!m_inPass) std::erase_if(m_updates, [](const UpdateEntry& e) { return e.removed; });
}

void Scheduler::schedule(const std::function<void(float)>& callback, void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
    if (!callback) return;
    for (TimerEntry& entry : m_timers) {
        if (entry.target == target && entry.key == key && !entry.removed) {
            entry.interval = std::max(0.0f, interval);
            return;
        }
    }
    m_timers.push_back(TimerEntry{callback, target, key, std::max(0.0f, interval), repeat, std::max(0.0f, delay),
                                  0.0f, paused || isTargetPaused(target), false, false});
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (TimerEntry& entry : m_timers) {
        if (entry.target == target && entry.key == key) entry.removed = true;
    }
    if (!m_inPass) std::erase_if(m_timers, [](const TimerEntry& e) { return e.removed; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (UpdateEntry& entry : m_updates) {
        if (entry.target == target) entry.removed = true;
    }
    for (TimerEntry& entry : m_timers) {
        if (entry.target == target) entry.removed = true;
    }
    if (!m_inPass) {
        std::erase_if(m_updates, [](const UpdateEntry& e) { return e.removed; });
        std::erase_if(m_timers, [](const TimerEntry& e) { return e.removed; });
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const TimerEntry& e) {
        return e.target == target && e.key == key && !e.removed;
    });
}

void Scheduler::pauseTarget(void* target) {
    if (!target) return;
    if (!isTargetPaused(target)) m_pausedTargets.push_back(target);
    for (UpdateEntry& entry : m_updates) {
        if (entry.target == target) entry.paused = true;
    }
    for (TimerEntry& entry : m_timers) {
        if (entry.target == target) entry.paused = true;
    }
}

void Scheduler::resumeTarget(void* target) {
    std::erase(m_pausedTargets, target);
    for (UpdateEntry& entry : m_updates) {
        if (entry.target == target) entry.paused = false;
    }
    for (TimerEntry& entry : m_timers) {
        if (entry.target == target) entry.paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
}

void Scheduler::update(float dt) {
    if (m_inPass) return;  // a call-back stepping the scheduler again would run entries twice
    m_inPass = true;
    float scaledDt = dt * m_timeScale;

    // Entries appended during the pass sit past these counts and wait for the next pass.
    const size_t updateCount = m_updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (m_updates[i].removed || m_updates[i].paused) continue;
        m_updates[i].target->update(scaledDt);
    }

    const size_t timerCount = m_timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        TimerEntry& entry = m_timers[i];
        if (entry.removed || entry.paused) continue;
        entry.elapsed += scaledDt;
        float due = (!entry.firstRunDone && entry.delay > 0.0f) ? entry.delay : entry.interval;
        if (entry.elapsed + kTimeTolerance < due) continue;

        float sinceLastRun = entry.elapsed;
        // Carry the overshoot so intervals that are not a multiple of dt keep their average rate; a
        // leftover within the tolerance is rounding, and one past a whole interval cannot be caught up.
        entry.elapsed -= due;
        if (entry.elapsed < kTimeTolerance || entry.elapsed >= entry.interval) entry.elapsed = 0.0f;
        entry.firstRunDone = true;
        // Settle the entry before the call-back runs, so that a call-back rescheduling its own key
        // after its last run gets a fresh entry.
        if (entry.repeat == 0) {
            entry.removed = true;
        } else if (entry.repeat != REPEAT_FOREVER) {
            --entry.repeat;
        }
        // A copy: the call-back may schedule more, which can move the vector under the running function.
        std::function<void(float)> callback = entry.callback;
        callback(sinceLastRun);
    }

    m_inPass = false;
    std::erase_if(m_updates, [](const UpdateEntry& e) { return e.removed; });
    std::stable_sort(m_updates.begin(), m_updates.end(),
                     [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    std::erase_if(m_timers, [](const TimerEntry& e) { return e.removed; });
}

void Scheduler::clear() {
    for (UpdateEntry& entry : m_updates) entry.removed = true;
    for (TimerEntry& entry : m_timers) entry.removed = true;
    m_pausedTargets.clear();
    if (!m_inPass) {
        m_updates.clear();
        m_timers.clear();
    }
    m_timeScale = 1.0f;
}

}  // namespace engine
