/*
 * Bends the progress of a wrapped action without changing its duration. The shared base checks and
 * holds the inner action and passes start and stop on to it; each ease supplies an update() that
 * maps t through a power curve and forwards the result. The curves meet at 0 and 1, so the inner
 * action still begins and ends on its own values.
 */
#include "engine/action/EaseActions.h"

#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    if (!action) {
        log::error("ACTION", "Ease: the action to ease is null");
        return false;
    }
    // Written as a negation so that NaN is refused too. A rate of 0 would make EaseOut divide by
    // zero.
    if (!(rate > 0.0f)) {
        log::error("ACTION", "Ease: rate %f is not positive", double(rate));
        return false;
    }
    action->retain();
    m_inner = action;
    m_rate = rate;
    return ActionInterval::initWithDuration(action->getDuration());
}

EaseRateAction::~EaseRateAction() {
    // Still null if init refused its arguments.
    if (m_inner) m_inner->release();
}

void EaseRateAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseRateAction::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

namespace {

template <class Ease>
Ease* makeEase(ActionInterval* action, float rate) {
    return makeAutoreleased<Ease>([&](Ease* a) { return a->initWithAction(action, rate); });
}

// Copies the inner action as well, so the two eases share no running state. Null if the inner
// action cannot be copied as an ActionInterval.
template <class Ease>
Ease* cloneEase(const ActionInterval* inner, float rate) {
    auto* copy = dynamic_cast<ActionInterval*>(inner->clone());
    return copy ? makeEase<Ease>(copy, rate) : nullptr;
}

}  // namespace

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return makeEase<EaseIn>(action, rate); }
// Slow start for rates above 1: with rate 2, t = 0.5 gives 0.25.
void EaseIn::update(float t) { m_inner->update(t >= 1.0f ? 1.0f : std::pow(t, m_rate)); }
EaseIn* EaseIn::clone() const { return cloneEase<EaseIn>(m_inner, m_rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return makeEase<EaseOut>(action, rate); }
// The inverse curve of EaseIn: with rate 2, t = 0.25 already gives 0.5.
void EaseOut::update(float t) { m_inner->update(t >= 1.0f ? 1.0f : std::pow(t, 1.0f / m_rate)); }
EaseOut* EaseOut::clone() const { return cloneEase<EaseOut>(m_inner, m_rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return makeEase<EaseInOut>(action, rate); }

void EaseInOut::update(float t) {
    if (t >= 1.0f) {
        m_inner->update(1.0f);
        return;
    }
    // Each half of the time covers half of the progress, the second mirroring the first. With rate
    // 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    float doubled = t * 2.0f;
    m_inner->update(doubled < 1.0f ? 0.5f * std::pow(doubled, m_rate) : 1.0f - 0.5f * std::pow(2.0f - doubled, m_rate));
}

EaseInOut* EaseInOut::clone() const { return cloneEase<EaseInOut>(m_inner, m_rate); }

}  // namespace engine
