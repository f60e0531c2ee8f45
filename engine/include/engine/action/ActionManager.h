#pragma once
// ActionManager: steps every running action once per frame. It retains each action from addAction until
// the action is done or removed. Actions of a paused target do not advance. Actions may be added or
// removed (even their own) from inside an action's step; removals take effect at once, additions from
// the next frame.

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
    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;
    bool m_updating = false;
};

}  // namespace engine
