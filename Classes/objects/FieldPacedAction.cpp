/*
 * Wraps a timed action and passes start, stop and completion straight through, scaling only the
 * time step, so the inner action's own clock decides when both end.
 */
#include "objects/FieldPacedAction.h"

#include <engine/scene/Node.h>

#include "objects/PlayFieldHost.h"

FieldPacedAction* FieldPacedAction::create(engine::FiniteTimeAction* action) {
    return engine::makeAutoreleased<FieldPacedAction>([action](FieldPacedAction* paced) {
        // Failing on null here lets the other methods use m_action unchecked.
        if (!action) return false;
        paced->m_action.reset(action);
        return true;
    });
}

void FieldPacedAction::startWithTarget(engine::Node* target) {
    Action::startWithTarget(target);
    m_action->startWithTarget(target);
}

void FieldPacedAction::stop() {
    m_action->stop();
    Action::stop();
}

bool FieldPacedAction::isDone() const { return m_action->isDone(); }

void FieldPacedAction::step(float dt) {
    const engine::Node* parent = m_target ? m_target->getParent() : nullptr;
    const auto* field = dynamic_cast<const PlayFieldHost*>(parent);
    // At a time scale of 0.5, a dt of 0.1 advances the inner action by 0.05, so it takes twice as
    // long.
    m_action->step(field ? dt * field->timeScale() : dt);
}

// The inner action is cloned too, since sharing it would mix the progress of two targets.
FieldPacedAction* FieldPacedAction::clone() const { return create(m_action->clone()); }
