#pragma once
// Timed actions that move the target along a curve: cubic Bézier curves and cardinal splines.

#include <vector>

#include "engine/action/Action.h"

namespace engine {

/// The two control points and the end of a cubic Bézier curve. For BezierBy they are offsets from the
/// target's start position; for BezierTo they are positions in the parent's space.
struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierConfig m_config;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

/// Ends exactly on config.endPosition.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;

private:
    BezierConfig m_config;
    Vec2 m_startPosition;
};

/// Passes through every point in turn along a cardinal spline; tension 0 is a Catmull-Rom curve, 1 gives
/// straight segments. The time is shared equally between the segments. Ends exactly on the last point.
/// create() returns null for an empty point list.
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, std::vector<Vec2> points, float tension);
    bool initWithDuration(float duration, std::vector<Vec2> points, float tension);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    CardinalSplineTo* clone() const override;
    const std::vector<Vec2>& getPoints() const { return m_points; }

protected:
    /// Where the curve is at t (0..1), before any offset.
    Vec2 pointAt(float t) const;
    /// Added to every point: zero here, the start position for CardinalSplineBy.
    virtual Vec2 origin() const { return Vec2(); }

    std::vector<Vec2> m_points;
    float m_tension = 0.0f;
    Vec2 m_startPosition;
};

/// Like CardinalSplineTo with the points taken as offsets from the target's start position.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, std::vector<Vec2> points, float tension);
    CardinalSplineBy* clone() const override;

protected:
    Vec2 origin() const override { return m_startPosition; }
};

}  // namespace engine
