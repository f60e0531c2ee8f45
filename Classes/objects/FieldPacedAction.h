#pragma once
// FieldPacedAction: a timed action that runs at the pace of the field its target moves in, so that what
// flies along a path (the magic ball's curves) slows with the time spell as what falls does. The pace is
// asked of the target's parent (PlayFieldHost) at every step; outside a play field it is 1.
//
// It retains the action it drives from create() to its own end.

#include <engine/action/Action.h>
#include <engine/base/Ref.h>

class FieldPacedAction : public engine::Action {
public:
    static FieldPacedAction* create(engine::FiniteTimeAction* action);

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    FieldPacedAction* clone() const override;

protected:
    template <class T, class Init>
    friend T* engine::makeAutoreleased(Init&& init);
    FieldPacedAction() = default;
    ~FieldPacedAction() override = default;

private:
    engine::RefPtr<engine::FiniteTimeAction> m_action;
};
