/*
 * Combines finite actions into larger ones: one after another, all at once, a fixed number of
 * times, or without end. The first three work out a total duration at init, then turn the progress
 * t given to update() back into seconds and hand each running child its own progress from 0 to 1.
 * The endless loop steps its child in seconds instead. Flags and counters record which children
 * are running or finished, so stop() can interrupt at any point, even from inside a child's own
 * update().
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {

/// Finite composites cannot hold a null child or a loop that never ends.
bool acceptableChild(const FiniteTimeAction* action, const char* owner) {
    // Null has to be ruled out first, since the callers go on to read the child's duration.
    if (!action) {
        log::error("ACTION", "%s: a child action is null", owner);
        return false;
    }
    // A loop has no end at which a Sequence could move on or a Repeat could count a finished run.
    if (dynamic_cast<const RepeatForever*>(action)) {
        log::error("ACTION", "%s: a RepeatForever never ends and cannot be part of it", owner);
        return false;
    }
    return true;
}

/// Copies of the children, for clone() and reverse(); empty (with `ok` false) if one cannot be made.
template <class Make>
std::vector<FiniteTimeAction*> mapChildren(const RefVector<FiniteTimeAction>& children, bool& ok, Make make) {
    std::vector<FiniteTimeAction*> result;
    ok = true;
    for (FiniteTimeAction* child : children) {
        FiniteTimeAction* copy = make(child);
        if (!copy) {
            ok = false;
            // One child that cannot be copied or reversed, such as a ScaleBy with a zero factor on
            // reverse(), fails the whole composite, because a shorter list would change its
            // timing.
            return {};
        }
        result.push_back(copy);
    }
    return result;
}

}  // namespace

// --- Sequence ------------------------------------------------------------------------------------------

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    return makeAutoreleased<Sequence>([&](Sequence* a) { return a->initWithActions(std::move(actions)); });
}

// Records the second at which each child begins. Children lasting 1, 0 and 2 seconds get the start
// times 0, 1 and 1 and a total of 3. An empty list is accepted and gives a duration of 0.
bool Sequence::initWithActions(std::vector<FiniteTimeAction*> actions) {
    float total = 0.0f;
    // A pass of its own, so a bad child late in the list is found before anything is stored.
    for (FiniteTimeAction* action : actions) {
        if (!acceptableChild(action, "Sequence")) return false;
    }
    for (FiniteTimeAction* action : actions) {
        m_actions.pushBack(action);
        m_startTimes.push_back(total);
        total += action->getDuration();
    }
    return ActionInterval::initWithDuration(total);
}

// Only rewinds. update() starts each child when its turn comes, so the child reads its start
// values after the earlier ones have changed the target.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Children before the current one were stopped in update() and later ones never started. The
    // index equals the size once all have finished.
    if (m_currentStarted && m_current < m_actions.size()) m_actions.at(m_current)->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// Continues from m_current and may finish several children in one call. With children of 1, 0 and
// 2 seconds, t = 0.5 is 1.5 seconds: the first two finish and the third receives (1.5 - 1) / 2 =
// 0.25.
void Sequence::update(float t) {
    bool atEnd = t >= 1.0f;
    float time = atEnd ? m_duration : t * m_duration;
    // Every child whose end has been reached finishes on update(1) before the next one begins, so
    // instant children between timed ones run once, in order, in the frame that reaches them.
    while (m_current < m_actions.size()) {
        FiniteTimeAction* child = m_actions.at(m_current);
        if (!m_currentStarted) {
            if (!m_target) return;  // stopped by a child that just finished
            child->startWithTarget(m_target);
            m_currentStarted = true;
        }
        float start = m_startTimes[m_current];
        float duration = child->getDuration();
        // At the end every remaining child finishes whatever the sums say. Before that, the
        // tolerance absorbs rounding in t * m_duration, which could leave a child a hair short of
        // its end for another frame.
        if (atEnd || time + TIME_TOLERANCE >= start + duration) {
            child->update(1.0f);
            child->stop();
            m_currentStarted = false;
            ++m_current;
            continue;
        }
        child->update(duration > 0.0f ? (time - start) / duration : 1.0f);
        return;
    }
}

Sequence* Sequence::clone() const {
    bool ok = false;
    auto copies = mapChildren(m_actions, ok, [](FiniteTimeAction* a) { return a->clone(); });
    return ok ? Sequence::create(std::move(copies)) : nullptr;
}

// A then B becomes reversed B then reversed A, or null if a child has no reverse.
Sequence* Sequence::reverse() const {
    bool ok = false;
    auto copies = mapChildren(m_actions, ok, [](FiniteTimeAction* a) { return a->reverse(); });
    if (!ok) return nullptr;
    std::reverse(copies.begin(), copies.end());
    return Sequence::create(std::move(copies));
}

// --- Spawn ---------------------------------------------------------------------------------------------

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    return makeAutoreleased<Spawn>([&](Spawn* a) { return a->initWithActions(std::move(actions)); });
}

// Lasts as long as its longest child: children of 1, 3 and 2 seconds give 3.
bool Spawn::initWithActions(std::vector<FiniteTimeAction*> actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!acceptableChild(action, "Spawn")) return false;
    }
    for (FiniteTimeAction* action : actions) {
        m_actions.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    m_finished.assign(m_actions.size(), false);
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* child : m_actions) child->startWithTarget(target);
}

// Marking every child finished matters when a child's callback stops the Spawn in the middle of
// update(): the loop there then skips the children that have not had their turn.
void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i]) m_actions.at(i)->stop();
        m_finished[i] = true;
    }
    ActionInterval::stop();
}

// With children of 1 and 4 seconds, t = 0.5 is 2 seconds: the first receives 1 and is stopped, the
// second receives 2 / 4 = 0.5.
void Spawn::update(float t) {
    float time = t >= 1.0f ? m_duration : t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* child = m_actions.at(i);
        float duration = child->getDuration();
        bool ended = t >= 1.0f || time + TIME_TOLERANCE >= duration;
        float local = ended ? 1.0f : time / duration;
        child->update(local);
        if (local >= 1.0f) {
            // Later updates skip this child, so its end value is applied once and does not
            // override what changes the target afterwards.
            m_finished[i] = true;
            child->stop();
        }
    }
}

Spawn* Spawn::clone() const {
    bool ok = false;
    auto copies = mapChildren(m_actions, ok, [](FiniteTimeAction* a) { return a->clone(); });
    return ok ? Spawn::create(std::move(copies)) : nullptr;
}

// The children all start together, so their order needs no flipping. Shorter ones still run at the
// beginning of the reversed Spawn, not at its end.
Spawn* Spawn::reverse() const {
    bool ok = false;
    auto copies = mapChildren(m_actions, ok, [](FiniteTimeAction* a) { return a->reverse(); });
    return ok ? Spawn::create(std::move(copies)) : nullptr;
}

// --- Repeat --------------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return makeAutoreleased<Repeat>([&](Repeat* a) { return a->initWithAction(action, times); });
}

// Takes a reference on the child, which the destructor gives back. A count of 0 is allowed: the
// duration is 0 and the child is never started.
bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!acceptableChild(action, "Repeat")) return false;
    action->retain();
    m_inner = action;
    m_times = times;
    return ActionInterval::initWithDuration(action->getDuration() * float(times));
}

Repeat::~Repeat() {
    if (m_inner) m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
    if (m_times > 0) {
        m_inner->startWithTarget(target);
        m_innerRunning = true;
    }
}

void Repeat::stop() {
    if (m_innerRunning) m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    bool atEnd = t >= 1.0f;
    float runLength = m_inner->getDuration();
    float time = atEnd ? m_duration : t * m_duration;
    while (m_completed < m_times) {
        if (!m_innerRunning) {
            // The run that just ended may have stopped this action, and then no further run may
            // begin.
            if (!m_target) return;
            // Each run starts the child afresh, so relative actions build on the last run: a
            // MoveBy of 10 repeated 3 times moves 30.
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
        float runStart = runLength * float(m_completed);
        bool runEnded = atEnd || time + TIME_TOLERANCE >= runStart + runLength;
        if (!runEnded) {
            m_inner->update(runLength > 0.0f ? (time - runStart) / runLength : 1.0f);
            return;
        }
        m_inner->update(1.0f);
        m_inner->stop();
        m_innerRunning = false;
        ++m_completed;
    }
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = m_inner->clone();
    return copy ? Repeat::create(copy, m_times) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = m_inner->reverse();
    return back ? Repeat::create(back, m_times) : nullptr;
}

// --- RepeatForever -------------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return makeAutoreleased<RepeatForever>([&](RepeatForever* a) { return a->initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log::error("ACTION", "RepeatForever: the action to repeat is null");
        return false;
    }
    action->retain();
    m_inner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    // The child may have stopped this loop from within its step, leaving no target to restart on.
    if (!m_inner->isDone() || !m_target) return;
    float runLength = m_inner->getDuration();
    float leftover = std::max(0.0f, m_inner->getElapsed() - runLength);
    // After a long frame only the place within the loop counts: a 1 second child with 2.3 seconds
    // elapsed has 1.3 left over, cut to 0.3, and the full pass in between is skipped.
    if (runLength > 0.0f && leftover > runLength) leftover = std::fmod(leftover, runLength);
    m_inner->startWithTarget(m_target);
    if (runLength <= 0.0f) return;  // an instant loop body runs once per frame
    m_inner->step(0.0f);  // the restart's first tick: the run's start value
    if (leftover > 0.0f) m_inner->step(leftover);
}

RepeatForever* RepeatForever::clone() const {
    // The loop needs an ActionInterval for its elapsed time, so a copy of another kind gives null,
    // as does a failed copy.
    auto* copy = dynamic_cast<ActionInterval*>(m_inner->clone());
    return copy ? RepeatForever::create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    auto* back = dynamic_cast<ActionInterval*>(m_inner->reverse());
    return back ? RepeatForever::create(back) : nullptr;
}

}  // namespace engine
