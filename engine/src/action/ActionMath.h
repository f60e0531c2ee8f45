#pragma once
// Small interpolation helpers shared by the timed actions.

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine::actionmath {

/// Linear blend that returns `to` itself at t >= 1, so actions end exactly on their end value.
inline float lerp(float from, float to, float t) { return t >= 1.0f ? to : from + (to - from) * t; }
inline Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    return t >= 1.0f ? to : Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}
inline uint8_t lerp(uint8_t from, uint8_t to, float t) {
    if (t >= 1.0f) return to;
    float value = float(from) + (float(to) - float(from)) * t;
    return uint8_t(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}
inline Color3B lerp(const Color3B& from, const Color3B& to, float t) {
    return Color3B(lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t));
}

}  // namespace engine::actionmath
