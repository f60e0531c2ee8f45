#pragma once
// Actions change a node over time. An action is started on one target by Node::runAction, which hands
// it to the ActionManager (retained until it ends or is stopped). Each frame the manager calls step(dt).
//
// Timed actions map elapsed time to a fraction t in [0, 1] and call update(t); update(1) is always the
// last call, so an action that finishes leaves its target exactly on the end value.
//
// Timing: the first step after startWithTarget shows the start value (t = 0) and the clock runs from
// the following step, so an action started before or during frame N ends on frame N + duration/dt
// whatever phase of the frame started it. A zero-duration action ends on its first step with update(1).
// Composite actions (Sequence, Spawn, Repeat) drive their children through update(t) only.

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { m_target = target; }
    /// Called when the action ends or is stopped; the target pointer is cleared.
    virtual void stop() { m_target = nullptr; }
    virtual bool isDone() const = 0;
    virtual void step(float dt) = 0;
    virtual void update(float t) {}
    /// A fresh copy that has not started.
    virtual Action* clone() const = 0;
    Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Node* m_target = nullptr;
    int m_tag = INVALID_TAG;
};

/// An action with a duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    /// The action that undoes this one, where it makes sense; null otherwise.
    virtual FiniteTimeAction* reverse() const { return nullptr; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float m_duration = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
public:
    /// Elapsed time this close to the duration counts as the end (float sums of 1/60 s fall short).
    static constexpr float TIME_TOLERANCE = 1e-4f;

    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_elapsed >= m_duration; }
    void step(float dt) override;
    float getElapsed() const { return m_elapsed; }

protected:
    bool initWithDuration(float duration);
    float m_elapsed = 0.0f;
    bool m_firstTick = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

protected:
    bool m_done = false;
};

}  // namespace engine
