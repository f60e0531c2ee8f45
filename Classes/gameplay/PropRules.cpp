/*
 * Computes fireball steps, black-hole paths and closing from positions and counts alone, keeping
 * nothing between calls; the caller feeds each fireball position back in for the next frame.
 */
#include "gameplay/PropRules.h"

#include <algorithm>
#include <cmath>

namespace playrules {

namespace {
constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr int BLACK_HOLE_CAPACITY = 10;
}  // namespace

FireballStep fireballStep(engine::Vec2 ball, engine::Vec2 aim) {
    const double dx = double(aim.x) - double(ball.x);
    const double dy = double(aim.y) - double(ball.y);
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d <= FIREBALL_REACH) return {ball, true};
    // The distance is above the reach here, so the division cannot meet zero. At distance 100 the
    // share is 0.35; at 20 it is 1 and the ball lands on the aim.
    const double share = std::min(FIREBALL_STEP, d) / d;
    return {engine::Vec2(static_cast<float>(ball.x + dx * share), static_cast<float>(ball.y + dy * share)), false};
}

std::vector<engine::Vec2> blackHoleSpiral(engine::Vec2 orc, engine::Vec2 hole, engine::Size window) {
    const float w = window.width;
    const float h = window.height;
    // The middle points circle the window's centre, not the hole, which only supplies the end
    // point.
    return {orc,
            engine::Vec2(0.75f * w, 0.5f * h),
            engine::Vec2(0.5f * w, 0.5f * h - 0.5f * w),
            engine::Vec2(0.2f * w, 0.5f * h),
            engine::Vec2(0.5f * w, 0.5f * h + 0.18f * w),
            engine::Vec2(0.5f * w + 0.108f * w, 0.5f * h),
            engine::Vec2(0.5f * w, 0.5f * h - 0.0648f * w),
            hole};
}

float blackHoleRotation(engine::Vec2 orc, engine::Vec2 hole, engine::Size window) {
    const float d = orc.distance(hole);
    // The cap at 1 keeps rounding from pushing acos outside its domain, and a zero distance skips
    // the division.
    const float cosine = d > 0.0f ? std::min(1.0f, std::fabs(orc.y - hole.y) / d) : 1.0f;
    const float b = std::acos(cosine) * DEGREES_PER_RADIAN;
    const bool left = orc.x < window.width / 2;
    if (orc.y > window.height / 2) return left ? 360.0f - b : b;
    return left ? b + 180.0f : 180.0f - b;
}

bool blackHoleCloses(int removedBefore, int quota) {
    // The current removal is not in removedBefore, so 9 means the tenth; with quota 6 it closes at
    // 5.
    return removedBefore >= BLACK_HOLE_CAPACITY - 1 || removedBefore + 1 >= quota;
}

}  // namespace playrules
