#pragma once
// ActionManager: steps every running action once per frame. It retains each action from addAction until
// the action is done or removed. Actions of a paused target do not advance. Actions may be added or
// removed (even their own) from inside an action's step; removals take effect at once, additions from
// the next frame (an action added during the pass is started, startWithTarget, when the pass ends, so
// an action stopped and run again from its own call-back restarts cleanly).
//
// The manager does not keep targets alive: a node's destructor removes its actions. While an action
// steps, its target is retained, so an action that removes its own node (RemoveSelf) finishes safely.

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    void clear();
    ~ActionManager();

private:
    struct Entry { Action* action; Node* target; bool paused; bool removed; };
    bool isActive(const Action* action) const;
    /// Takes an entry out of play: at once outside a pass; during a pass it is only marked and its
    /// action is stopped (unless it is the one stepping) and released when the pass ends.
    void retire(Entry& entry);
    void finishPass();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;   ///< added during a pass; they start when it ends
    bool m_updating = false;
    Action* m_stepping = nullptr; ///< the action whose step is running
};

}  // namespace engine
