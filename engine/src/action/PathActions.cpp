/*
 * Moves a node along a curve, either a cubic Bézier or a cardinal spline through a list of points.
 * startWithTarget() notes where the node stands, and update(t) computes the point on the curve and
 * sets it as the position. The Bézier helper works with offsets from the start, so BezierTo
 * converts its absolute points while BezierBy uses its own directly. The spline evaluates one
 * segment at a time, chosen from t.
 */
#include "engine/action/PathActions.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

/// The cubic Bézier curve from 0 through controls a and b to c; exactly c at t = 1.
Vec2 bezierAt(const Vec2& a, const Vec2& b, const Vec2& c, float t) {
    float u = 1.0f - t;
    // The start point is the origin, so its weight u^3 drops out. At t = 0.5 the others are 0.375,
    // 0.375 and 0.125.
    float w1 = 3.0f * t * u * u;
    float w2 = 3.0f * t * t * u;
    float w3 = t * t * t;
    return Vec2(w1 * a.x + w2 * b.x + w3 * c.x, w1 * a.y + w2 * b.y + w3 * c.y);
}

/// The cardinal spline segment from p1 to p2 with neighbours p0 and p3.
Vec2 cardinalAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    // Scales the pull of the neighbours. Tension 0 gives s = 0.5, the Catmull-Rom curve; tension 1
    // gives s = 0, so p0 and p3 have no effect and the path is a straight line from p1 to p2.
    float s = (1.0f - tension) / 2.0f;
    float b1 = s * (-t3 + 2.0f * t2 - t);
    float b2 = s * (-t3 + t2) + (2.0f * t3 - 3.0f * t2 + 1.0f);
    float b3 = s * (t3 - 2.0f * t2 + t) + (-2.0f * t3 + 3.0f * t2);
    float b4 = s * (t3 - t2);
    // The four weights add up to 1. At t = 0 only b2 is left and the result is p1, at t = 1 only
    // b3 and it is p2, so neighbouring segments join without a gap.
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

}  // namespace

// --- BezierBy ------------------------------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return makeAutoreleased<BezierBy>([&](BezierBy* a) { return a->initWithDuration(duration, config); });
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    m_config = config;
    return ActionInterval::initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    m_previousPosition = m_startPosition;
}

void BezierBy::update(float t) {
    if (!m_target) return;
    // Carries outside movement over into the start, as MoveBy does, so the whole curve shifts
    // along with the node.
    m_startPosition += m_target->getPosition() - m_previousPosition;
    Vec2 position = m_startPosition +
                    bezierAt(m_config.controlPoint_1, m_config.controlPoint_2, m_config.endPosition, std::fmin(t, 1.0f));
    m_target->setPosition(position);
    m_previousPosition = position;
}

BezierBy* BezierBy::clone() const { return BezierBy::create(m_duration, m_config); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, as offsets from its end.
    BezierConfig back;
    // Controls swap places because the walk now meets them in the opposite order. With controls
    // (0, 50) and (100, 50) and end (100, 0), the way back has controls (0, 50) and (-100, 50) and
    // end (-100, 0).
    back.controlPoint_1 = m_config.controlPoint_2 - m_config.endPosition;
    back.controlPoint_2 = m_config.controlPoint_1 - m_config.endPosition;
    back.endPosition = -m_config.endPosition;
    return BezierBy::create(m_duration, back);
}

// --- BezierTo ------------------------------------------------------------------------------------------

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return makeAutoreleased<BezierTo>([&](BezierTo* a) { return a->initWithDuration(duration, config); });
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    m_config = config;
    return ActionInterval::initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

void BezierTo::update(float t) {
    if (!m_target) return;
    if (t >= 1.0f) {
        // Set directly, because adding the start back to end minus start could miss the end by a
        // rounding error.
        m_target->setPosition(m_config.endPosition);
        return;
    }
    const Vec2& s = m_startPosition;
    // The configured points are absolute here, so the start is subtracted for the helper and added
    // again afterwards.
    m_target->setPosition(s + bezierAt(m_config.controlPoint_1 - s, m_config.controlPoint_2 - s, m_config.endPosition - s, t));
}

BezierTo* BezierTo::clone() const { return BezierTo::create(m_duration, m_config); }

// --- CardinalSplineTo / CardinalSplineBy ---------------------------------------------------------------

CardinalSplineTo* CardinalSplineTo::create(float duration, std::vector<Vec2> points, float tension) {
    return makeAutoreleased<CardinalSplineTo>(
        [&](CardinalSplineTo* a) { return a->initWithDuration(duration, std::move(points), tension); });
}

bool CardinalSplineTo::initWithDuration(float duration, std::vector<Vec2> points, float tension) {
    // pointAt() subtracts 1 from the unsigned size and reads the first point, so at least one
    // point is required.
    if (points.empty()) {
        log::error("ACTION", "CardinalSpline: no points to pass through");
        return false;
    }
    m_points = std::move(points);
    m_tension = tension;
    return ActionInterval::initWithDuration(duration);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

// Gives every segment an equal share of the time, whatever its length, so the node moves faster
// where points lie further apart. With 4 points, t = 0.5 is position 1.5: halfway through segment
// 1, between points 1 and 2. A single point is returned for any t.
Vec2 CardinalSplineTo::pointAt(float t) const {
    size_t last = m_points.size() - 1;
    if (last == 0 || t <= 0.0f) return m_points.front();
    if (t >= 1.0f) return m_points.back();
    float position = t * float(last);
    // Rounding can lift the position to the last index when t is just below 1; the limit keeps
    // segment + 1 inside the list.
    size_t segment = std::min(size_t(position), last - 1);
    float local = position - float(segment);
    // The ends repeat themselves as their own outer neighbours.
    const Vec2& p0 = m_points[segment == 0 ? 0 : segment - 1];
    const Vec2& p1 = m_points[segment];
    const Vec2& p2 = m_points[segment + 1];
    const Vec2& p3 = m_points[std::min(segment + 2, last)];
    return cardinalAt(p0, p1, p2, p3, m_tension, local);
}

void CardinalSplineTo::update(float t) {
    if (m_target) m_target->setPosition(origin() + pointAt(t));
}

CardinalSplineTo* CardinalSplineTo::clone() const { return CardinalSplineTo::create(m_duration, m_points, m_tension); }

CardinalSplineBy* CardinalSplineBy::create(float duration, std::vector<Vec2> points, float tension) {
    return makeAutoreleased<CardinalSplineBy>(
        [&](CardinalSplineBy* a) { return a->initWithDuration(duration, std::move(points), tension); });
}

// Defined again so that a copy stays a CardinalSplineBy instead of becoming a CardinalSplineTo.
CardinalSplineBy* CardinalSplineBy::clone() const { return CardinalSplineBy::create(m_duration, m_points, m_tension); }

}  // namespace engine
