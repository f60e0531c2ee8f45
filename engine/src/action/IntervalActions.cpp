/*
 * Timed actions that change one property of a node: position, rotation, scale, opacity, colour or
 * progress. Each create() stores the goal, startWithTarget() reads the node's present value, and
 * update(t) sets a value between the two. Because the start is read so late, one action can be run
 * again or copied, and a clone needs just the duration and the goal. The "To" actions end on a
 * fixed value, while the "By" actions apply a change to whatever they find at the start.
 */
#include "engine/action/IntervalActions.h"

#include <cmath>

#include "ActionMath.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

using actionmath::lerp;

// --- MoveBy --------------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return makeAutoreleased<MoveBy>([&](MoveBy* a) { return a->initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    m_delta = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin equal, so the first update() sees no outside movement unless something moves the
    // node in between.
    m_startPosition = target->getPosition();
    m_previousPosition = m_startPosition;
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // Whatever moved the target since our last step (another move, the game) is kept.
    Vec2 current = m_target->getPosition();
    // Shifts the start by any outside movement. With a delta of (100, 0) from (0, 0), the node is
    // at (50, 0) at t = 0.5; if the game then moves it to (50, 10), the start becomes (0, 10) and
    // the move ends at (100, 10). Two MoveBy actions on one node add up in the same way.
    m_startPosition += current - m_previousPosition;
    Vec2 position = m_startPosition + m_delta * std::fmin(t, 1.0f);
    m_target->setPosition(position);
    // Must be what was just set, otherwise the next update() would take this action's own step for
    // outside movement.
    m_previousPosition = position;
}

MoveBy* MoveBy::clone() const { return MoveBy::create(m_duration, m_delta); }
MoveBy* MoveBy::reverse() const { return MoveBy::create(m_duration, -m_delta); }

// --- MoveTo --------------------------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return makeAutoreleased<MoveTo>([&](MoveTo* a) { return a->initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    m_endPosition = position;
    return ActionInterval::initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

// Unlike MoveBy, it overwrites any other movement of the node, since the position depends on the
// start, the end and t alone.
void MoveTo::update(float t) {
    if (m_target) m_target->setPosition(lerp(m_startPosition, m_endPosition, t));
}

MoveTo* MoveTo::clone() const { return MoveTo::create(m_duration, m_endPosition); }

// --- RotateTo / RotateBy -------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAutoreleased<RotateTo>([&](RotateTo* a) { return a->initWithDuration(duration, degrees); });
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    m_endAngle = degrees;
    return ActionInterval::initWithDuration(duration);
}

// Picks the shorter way round. From 350 to 10 degrees the difference is -340, which becomes +20,
// so the node turns forward through 360 instead of almost a full circle back.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startAngle = target->getRotation();
    // fmod keeps the sign of the difference and leaves it between -360 and 360, so a single
    // correction below is enough to bring it within -180 to 180.
    m_diff = std::fmod(m_endAngle - m_startAngle, 360.0f);
    if (m_diff > 180.0f) m_diff -= 360.0f;
    if (m_diff < -180.0f) m_diff += 360.0f;
}

void RotateTo::update(float t) {
    if (!m_target) return;
    // The interpolated angle can end a full turn away from the goal, 370 instead of 10 in the
    // example above, so the last update sets the requested angle itself.
    m_target->setRotation(t >= 1.0f ? m_endAngle : m_startAngle + m_diff * t);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(m_duration, m_endAngle); }

RotateBy* RotateBy::create(float duration, float degrees) {
    return makeAutoreleased<RotateBy>([&](RotateBy* a) { return a->initWithDuration(duration, degrees); });
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    m_delta = degrees;
    return ActionInterval::initWithDuration(duration);
}

// The change is not wrapped here, so a delta of 720 makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startAngle = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_startAngle + m_delta * std::fmin(t, 1.0f));
}

RotateBy* RotateBy::clone() const { return RotateBy::create(m_duration, m_delta); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(m_duration, -m_delta); }

// --- ScaleTo / ScaleBy ---------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>([&](ScaleTo* a) { return a->initWithDuration(duration, scaleX, scaleY); });
}

// The axes are kept apart, so a node can be stretched or, with a negative value, mirrored on one
// of them.
bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    m_endScaleX = scaleX;
    m_endScaleY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startScaleX = target->getScaleX();
    m_startScaleY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScaleX(lerp(m_startScaleX, m_endScaleX, t));
    m_target->setScaleY(lerp(m_startScaleY, m_endScaleY, t));
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(m_duration, m_endScaleX, m_endScaleY); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleBy>([&](ScaleBy* a) {
        // The factors have fields of their own because startWithTarget() overwrites the end scales
        // on each start.
        a->m_factorX = scaleX;
        a->m_factorY = scaleY;
        return a->initWithDuration(duration, scaleX, scaleY);
    });
}

// The base call has to come first, as it reads the start scales used here. From scale 2 a factor
// of 1.5 ends at 3. Each restart multiplies again, so a factor of 2 repeated twice takes scale 1
// to 4.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_endScaleX = m_startScaleX * m_factorX;
    m_endScaleY = m_startScaleY * m_factorY;
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(m_duration, m_factorX, m_factorY); }

ScaleBy* ScaleBy::reverse() const {
    // Scaling by 0 cannot be undone by any factor. A Sequence or Spawn holding such an action
    // returns null from its reverse() as well.
    if (m_factorX == 0.0f || m_factorY == 0.0f) return nullptr;
    // A factor of 4 turns into 0.25, which brings the node back to the scale it had before.
    return ScaleBy::create(m_duration, 1.0f / m_factorX, 1.0f / m_factorY);
}

// --- FadeTo / FadeIn / FadeOut -------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return makeAutoreleased<FadeTo>([&](FadeTo* a) { return a->initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    m_endOpacity = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    // The byte version of lerp rounds to the nearest step: from 0 to 255, t = 0.5 gives 127.5 and
    // sets 128.
    if (m_target) m_target->setOpacity(lerp(m_startOpacity, m_endOpacity, t));
}

FadeTo* FadeTo::clone() const { return FadeTo::create(m_duration, m_endOpacity); }

FadeIn* FadeIn::create(float duration) {
    // Fades from the node's current opacity, not from 0, so a node that is already opaque shows no
    // change.
    return makeAutoreleased<FadeIn>([&](FadeIn* a) { return a->initWithDuration(duration, 255); });
}
FadeIn* FadeIn::clone() const { return FadeIn::create(m_duration); }
// Fades to 0, not to the opacity the node had before the FadeIn.
FadeTo* FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut* FadeOut::create(float duration) {
    return makeAutoreleased<FadeOut>([&](FadeOut* a) { return a->initWithDuration(duration, 0); });
}
FadeOut* FadeOut::clone() const { return FadeOut::create(m_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(m_duration); }

// --- TintTo --------------------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    Color3B color(red, green, blue);
    return makeAutoreleased<TintTo>([&](TintTo* a) { return a->initWithDuration(duration, color); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    m_endColor = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startColor = target->getColor();
}

void TintTo::update(float t) {
    // The three channels are blended separately, each rounded to a whole step.
    if (m_target) m_target->setColor(lerp(m_startColor, m_endColor, t));
}

TintTo* TintTo::clone() const { return TintTo::create(m_duration, m_endColor); }

// --- ProgressTo ----------------------------------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percent) {
    return makeAutoreleased<ProgressTo>([&](ProgressTo* a) { return a->initWithDuration(duration, percent); });
}

bool ProgressTo::initWithDuration(float duration, float percent) {
    m_endPercent = percent;
    return ActionInterval::initWithDuration(duration);
}

// The target should be a ProgressTimer. On any other node the action still takes its time but
// changes nothing.
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    m_startPercent = timer ? timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(lerp(m_startPercent, m_endPercent, t));
}

ProgressTo* ProgressTo::clone() const { return ProgressTo::create(m_duration, m_endPercent); }

// --- DelayTime -----------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return makeAutoreleased<DelayTime>([&](DelayTime* a) { return a->ActionInterval::initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const { return DelayTime::create(m_duration); }
// Waiting is the same in both directions, so a reversed Sequence keeps its pauses.
DelayTime* DelayTime::reverse() const { return DelayTime::create(m_duration); }

}  // namespace engine
