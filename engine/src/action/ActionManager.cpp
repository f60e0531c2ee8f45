/*
 * Steps running actions once per frame and holds one reference to each from being added until it
 * is dropped. While a pass over the list is under way, removals only set a flag and additions wait
 * in a second list, so the positions the pass relies on stay put. When the pass ends, the flagged
 * entries are taken out, the waiting ones are moved in and started, and the references of the
 * dropped ones are released. Outside a pass, additions and removals take effect at once.
 */
#include "engine/action/ActionManager.h"

#include <utility>

#include "engine/action/Action.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { clear(); }

// Entries flagged as removed do not count, so an action taken off during a pass can be added again
// in that same pass; each entry then has its own reference.
bool ActionManager::isActive(const Action* action) const {
    for (const Entry& entry : m_entries) {
        if (entry.action == action && !entry.removed) return true;
    }
    for (const Entry& entry : m_added) {
        if (entry.action == action && !entry.removed) return true;
    }
    return false;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log::error("ACTION", "addAction: null %s", action ? "target" : "action");
        return;
    }
    if (isActive(action)) {
        log::error("ACTION", "addAction: this action is already running; run a clone() instead");
        return;
    }
    // Only the action is retained; the target stays a plain pointer, so its actions must be
    // removed before it dies.
    action->retain();
    // An action added during a pass is neither started nor stepped in it: finishPass starts it,
    // and its first step comes with the next update.
    if (m_updating) {
        m_added.push_back({action, target, paused, false});
        return;
    }
    m_entries.push_back({action, target, paused, false});
    action->startWithTarget(target);
}

// Flags an entry during a pass and stops its action, unless that action is inside its own step;
// update then calls stop once the step has returned.
void ActionManager::retire(Entry& entry) {
    entry.removed = true;
    if (entry.action != m_stepping) entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (m_updating) {
        for (Entry& entry : m_entries) {
            if (entry.action == action && !entry.removed) retire(entry);
        }
        for (Entry& entry : m_added) {
            if (entry.action == action) entry.removed = true;  // never started
        }
        return;
    }
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->action == action) {
            // The entry leaves the list before stop and release, which may call back into the
            // manager; the loop must end here because the iterator is no longer valid.
            m_entries.erase(it);
            action->stop();
            action->release();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) {
            removeAction(entry.action);
            // Returning at once matters, since removeAction may have erased from the list being
            // walked; at most one action is removed per call.
            return;
        }
    }
    for (Entry& entry : m_added) {
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) {
            entry.removed = true;
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    if (m_updating) {
        for (Entry& entry : m_entries) {
            if (entry.target == target && !entry.removed) retire(entry);
        }
        for (Entry& entry : m_added) {
            if (entry.target == target) entry.removed = true;
        }
        return;
    }
    // Taken out of the list before they are released: a dying action may release a node whose own
    // destructor comes back here.
    std::vector<Action*> removed;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->target == target) {
            removed.push_back(it->action);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    for (Action* action : removed) {
        action->stop();
        action->release();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : m_entries) {
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) return entry.action;
    }
    for (const Entry& entry : m_added) {
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

// Paused actions and those waiting to be started count too.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t count = 0;
    for (const Entry& entry : m_entries) count += (entry.target == target && !entry.removed) ? 1 : 0;
    for (const Entry& entry : m_added) count += (entry.target == target && !entry.removed) ? 1 : 0;
    return count;
}

// Affects only entries present now; an action added later follows the paused argument of
// addAction.
void ActionManager::pauseTarget(Node* target) {
    for (Entry& entry : m_entries) if (entry.target == target) entry.paused = true;
    for (Entry& entry : m_added) if (entry.target == target) entry.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (Entry& entry : m_entries) if (entry.target == target) entry.paused = false;
    for (Entry& entry : m_added) if (entry.target == target) entry.paused = false;
}

void ActionManager::update(float dt) {
    if (m_updating) return;  // a nested frame step would step every action twice
    m_updating = true;
    // Indexed: additions during the pass go to m_added, so m_entries neither grows nor moves.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].removed || m_entries[i].paused) continue;
        Action* action = m_entries[i].action;
        Node* target = m_entries[i].target;
        // Keeps the target alive if the step drops the last other reference to it.
        target->retain();
        m_stepping = action;
        action->step(dt);
        m_stepping = nullptr;
        Entry& entry = m_entries[i];
        if (entry.removed) {
            action->stop();  // it was removed during its own step; its stop waited until now
        } else if (action->isDone()) {
            // With entries A, B and C, if A finishes here it is only flagged, so B is still at
            // index 1 for the next round; finishPass erases A afterwards.
            entry.removed = true;
            action->stop();
        }
        target->release();  // may delete the target, whose destructor retires its other actions
    }
    m_updating = false;
    finishPass();
}

void ActionManager::finishPass() {
    std::vector<Action*> finished;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->removed) {
            finished.push_back(it->action);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Entry> added = std::move(m_added);
    m_added.clear();
    // With three survivors and two waiting entries, one of them cancelled, firstNew is 3 and the
    // start loop begins at index 3, passing over the actions already running.
    size_t firstNew = m_entries.size();
    for (const Entry& entry : added) {
        if (entry.removed) {
            finished.push_back(entry.action);
        } else {
            m_entries.push_back(entry);
        }
    }
    for (size_t i = firstNew; i < m_entries.size(); ++i) {
        Entry entry = m_entries[i];  // a copy: startWithTarget must not be able to move what it reads
        entry.action->startWithTarget(entry.target);
    }
    // Released last, when both lists are settled, because a dying action may lead to further
    // removals.
    for (Action* action : finished) action->release();
}

void ActionManager::clear() {
    // Both lists are emptied into locals first, so callbacks from stop or release find nothing
    // left to remove.
    std::vector<Entry> entries = std::move(m_entries);
    std::vector<Entry> added = std::move(m_added);
    m_entries.clear();
    m_added.clear();
    for (Entry& entry : entries) {
        if (!entry.removed) entry.action->stop();
        entry.action->release();
    }
    // These were never started, so they are released without a stop.
    for (Entry& entry : added) entry.action->release();
}

}  // namespace engine
