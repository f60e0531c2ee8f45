#pragma once
// Scheduler: per-frame updates of nodes and timed call-backs keyed by (target, key).
//
// Contract for call-backs: they run on the main thread during Director::mainLoop, with the frame time
// (or, for interval call-backs, the time since they last ran) in seconds. They may schedule or
// unschedule anything, including themselves; such changes take effect from the next pass (an entry
// removed during the pass does not run again in it).
//
// Pausing a target pauses all of its entries; paused entries do not accumulate time.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    /// The node's update(dt) runs every frame, before timed call-backs, lower priority first.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    /// repeat: how many extra times after the first (REPEAT_FOREVER for no end); delay before the first.
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    void schedule(const std::function<void(float)>& callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    /// The target's timed call-backs and its node update.
    void unscheduleAllForTarget(void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;
    /// Multiplies every dt handed to call-backs (1 = real time).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    void update(float dt);
    void clear();

private:
    struct UpdateEntry { Node* target; int priority; bool paused; bool removed; };
    struct TimerEntry {
        std::function<void(float)> callback;
        void* target;
        std::string key;
        float interval;
        unsigned repeat;       // remaining repeats after the next run; REPEAT_FOREVER for no end
        float delay;           // time left before the first run
        float elapsed;
        bool paused;
        bool removed;
        bool firstRunDone;
    };
    std::vector<UpdateEntry> m_updates;
    std::vector<TimerEntry> m_timers;
    std::vector<void*> m_pausedTargets;
    float m_timeScale = 1.0f;
    bool m_inPass = false;
};

}  // namespace engine
