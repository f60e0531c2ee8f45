#pragma once
// Actions made of other actions: one after another (Sequence), side by side (Spawn), several times
// (Repeat) and for ever (RepeatForever). They retain their children and start each child only when it
// begins, so a MoveBy in the middle of a sequence moves from where the previous steps left the target.
//
// A create() given a null child (a failed create upstream) or a RepeatForever inside a finite action
// returns null with a log line.

#include <utility>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool initWithActions(std::vector<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    /// The reversed children in reverse order; null if one of them cannot be reversed.
    Sequence* reverse() const override;

private:
    RefVector<FiniteTimeAction> m_actions;
    std::vector<float> m_startTimes;  ///< when each child begins, in seconds from the start
    size_t m_current = 0;             ///< the child now running (or next to start)
    bool m_currentStarted = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool initWithActions(std::vector<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    RefVector<FiniteTimeAction> m_actions;
    std::vector<bool> m_finished;
};

/// Runs an action `times` times; each run starts from where the previous one ended.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    ~Repeat() override;

private:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 1;
    unsigned m_completed = 0;
    bool m_innerRunning = false;
};

/// Runs an action again and again until stopped. Time left over when a run ends goes to the next run,
/// so a loop keeps its rhythm whatever the frame time.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return m_inner; }
    ~RepeatForever() override;

private:
    ActionInterval* m_inner = nullptr;
};

}  // namespace engine
