/*
 * Actions that do their whole work in a single update() and ignore the progress value passed to
 * it. Those that change the node check m_target first and do nothing without one. Being finite
 * actions, they can sit between timed ones in a Sequence, which calls each of them once per pass.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return makeAutoreleased<CallFunc>([&](CallFunc* a) {
        a->m_function = std::move(function);
        return true;
    });
}

void CallFunc::update(float) {
    // A copy: the function may stop this very action, whose release could otherwise free the closure
    // while it runs.
    std::function<void()> function = m_function;
    // An empty function is allowed and makes the action do nothing.
    if (function) function();
}

CallFunc* CallFunc::clone() const { return CallFunc::create(m_function); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return makeAutoreleased<CallFuncN>([&](CallFuncN* a) {
        a->m_function = std::move(function);
        return true;
    });
}

void CallFuncN::update(float) {
    // Copied for the same reason as in CallFunc: the callback may bring about the end of this
    // action.
    std::function<void(Node*)> function = m_function;
    if (function) function(m_target);
}

CallFuncN* CallFuncN::clone() const { return CallFuncN::create(m_function); }

RemoveSelf* RemoveSelf::create() { return makeAutoreleased<RemoveSelf>([](RemoveSelf*) { return true; }); }

void RemoveSelf::update(float) {
    // Comes last on purpose: removal with cleanup can end the node's actions, this one included,
    // so no member is touched after it.
    if (m_target) m_target->removeFromParentAndCleanup(true);
}

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(); }

Show* Show::create() { return makeAutoreleased<Show>([](Show*) { return true; }); }
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}
Show* Show::clone() const { return Show::create(); }
// Show and Hide reverse into each other, whatever the node's visibility was before.
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return makeAutoreleased<Hide>([](Hide*) { return true; }); }
void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}
Hide* Hide::clone() const { return Hide::create(); }
FiniteTimeAction* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() {
    return makeAutoreleased<ToggleVisibility>([](ToggleVisibility*) { return true; });
}
void ToggleVisibility::update(float) {
    // Reads the visibility when it runs, not when it is created, so two toggles in a row cancel
    // out.
    if (m_target) m_target->setVisible(!m_target->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }

Place* Place::create(const Vec2& position) {
    return makeAutoreleased<Place>([&](Place* a) {
        // Stored by value, so the caller's vector need not outlive the call.
        a->m_position = position;
        return true;
    });
}
void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}
Place* Place::clone() const { return Place::create(m_position); }

}  // namespace engine
