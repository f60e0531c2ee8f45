#pragma once
// Strokes for the gesture tests, made from a seeded generator so every run sees the same.

#include <cmath>
#include <cstdint>
#include <random>

#include "gesture/GestureTemplate.h"

namespace GestureTesting {

using GestureRecognizer::Path;

/// A small, portable random source: std::mt19937 is the same everywhere, the standard
/// distributions are not.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    /// Uniform in [low, high).
    float uniform(float low, float high) {
        const double unit = static_cast<double>(engine_()) / 4294967296.0;
        return static_cast<float>(low + (high - low) * unit);
    }
    int below(int count) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(count)); }
    bool chance(float probability) { return uniform(0.0f, 1.0f) < probability; }

private:
    std::mt19937 engine_;
};

/// Samples a path every `spacing` design pixels along its length, like the play layer
/// does while the finger moves, so the points differ from the template's own.
inline Path sampleAlong(const Path& path, float spacing) {
    Path out;
    if (path.empty()) return out;
    out.push_back(path.front());
    float carried = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const engine::Vec2 from = path[i - 1];
        const engine::Vec2 to = path[i];
        const float length = from.distance(to);
        float at = spacing - carried;
        while (at <= length) {
            out.push_back(from + (to - from) * (at / length));
            at += spacing;
        }
        carried = length - (at - spacing);
    }
    out.push_back(path.back());
    return out;
}

/// The path as a hand would draw it elsewhere on the screen: moved, scaled, slightly turned,
/// resampled at its own pace and jittered.
inline Path handDrawn(const Path& shape, Dice& dice, float jitter) {
    const float scale = dice.uniform(0.3f, 1.6f);
    const float turn = dice.uniform(-0.25f, 0.25f);
    const float moveX = dice.uniform(-150.0f, 150.0f);
    const float moveY = dice.uniform(-300.0f, 300.0f);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    Path placed;
    for (const engine::Vec2& p : shape) {
        const float x = (p.x - 360.0f) * scale;
        const float y = (p.y - 640.0f) * scale;
        placed.emplace_back(360.0f + moveX + x * c - y * s, 640.0f + moveY + x * s + y * c);
    }
    Path stroke = sampleAlong(placed, dice.uniform(1.5f, 12.0f));
    for (engine::Vec2& p : stroke) {
        p.x += dice.uniform(-jitter, jitter);
        p.y += dice.uniform(-jitter, jitter);
    }
    return stroke;
}

}  // namespace GestureTesting
