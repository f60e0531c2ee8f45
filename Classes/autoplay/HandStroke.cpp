#include "autoplay/HandStroke.h"

#include <algorithm>
#include <cmath>

#include "remote/SeededNoise.h"
#include "remote/StrokeMaker.h"

namespace handstroke {

namespace {

using engine::Vec2;

constexpr double FRAMES_PER_SECOND = 60.0;
constexpr float DENSE_SPACING = 2.0f;  ///< units between the points of the path the finger follows
constexpr double PI = 3.14159265358979;
/// A finger takes a sharp corner at this share of its speed on the straight.
constexpr double CORNER_SLOWDOWN = 0.2;
/// Points on either side that decide how sharply the path turns at a point (about 12 units).
constexpr size_t TURN_WINDOW = 6;
constexpr float SLOPPY_TILT = 2.0f;
constexpr float SLOPPY_WOBBLE = 4.0f;

/// A hand-sized square placed somewhere in the open field.
engine::Rect handBox(const SkillProfile& hand, SeededNoise& noise) {
    const float side = float(noise.between(hand.handMin, hand.handMax));
    const float x = float(noise.between(FIELD_LEFT, FIELD_RIGHT - side));
    const float y = float(noise.between(FIELD_BOTTOM, FIELD_TOP - side));
    return engine::Rect(x, y, side, side);
}

/// The hand's slow drift: two slow waves with their own lengths and phases, across the whole stroke.
void addWobble(std::vector<Vec2>& path, float amplitude, SeededNoise& noise) {
    if (amplitude <= 0.0f) return;
    const double lengthX = noise.between(180.0, 320.0);
    const double lengthY = noise.between(180.0, 320.0);
    const double phaseX = noise.between(0.0, 2.0 * PI);
    const double phaseY = noise.between(0.0, 2.0 * PI);
    double walked = 0.0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0) walked += path[i].distance(path[i - 1]);
        const Vec2 drift(float(std::sin(2.0 * PI * walked / lengthX + phaseX)), float(std::sin(2.0 * PI * walked / lengthY + phaseY)));
        path[i] = path[i] + drift * amplitude;
    }
}

/// How sharply the path turns at point i, from 0 (straight on) to 1 (a right angle or more).
double turnAt(const std::vector<Vec2>& path, size_t i) {
    if (i < TURN_WINDOW || i + TURN_WINDOW >= path.size()) return 0.0;
    const Vec2 in = path[i] - path[i - TURN_WINDOW];
    const Vec2 out = path[i + TURN_WINDOW] - path[i];
    const double lengths = double(in.length()) * double(out.length());
    if (lengths <= 0.0) return 0.0;
    const double cosine = std::clamp(double(in.dot(out)) / lengths, -1.0, 1.0);
    return std::min(1.0, std::acos(cosine) / (PI / 2.0));
}

}  // namespace

std::vector<Vec2> walkPath(const std::vector<Vec2>& path, const SkillProfile& hand, SeededNoise& noise) {
    if (path.size() < 2) return path.empty() ? path : std::vector<Vec2>{path.front(), path.front()};
    // The time the finger spends on each step of the path: slower where it turns, and now faster, now
    // slower along the way as a hand goes (a slow wave of its own).
    const double wave = noise.between(250.0, 500.0);
    const double wavePhase = noise.between(0.0, 2.0 * PI);
    std::vector<double> at(path.size(), 0.0);  // seconds from the start, before scaling
    double walked = 0.0;
    for (size_t i = 1; i < path.size(); ++i) {
        const double step = path[i].distance(path[i - 1]);
        walked += step;
        const double corner = 1.0 - (1.0 - CORNER_SLOWDOWN) * turnAt(path, i);
        const double pace = 1.0 + hand.unevenness * std::sin(2.0 * PI * walked / wave + wavePhase);
        at[i] = at[i - 1] + step / (hand.fingerSpeed * corner * std::max(0.2, pace));
    }
    const double natural = at.back() * (1.0 + 0.1 * noise.gaussian());
    const double seconds = std::clamp(natural, hand.strokeMinSeconds, hand.strokeMaxSeconds);
    const int frames = std::max(2, int(std::lround(seconds * FRAMES_PER_SECOND)) + 1);

    std::vector<Vec2> out;
    out.reserve(size_t(frames));
    size_t segment = 1;
    for (int frame = 0; frame < frames; ++frame) {
        const double t = at.back() * double(frame) / double(frames - 1);
        while (segment + 1 < at.size() && at[segment] < t) ++segment;
        const double span = at[segment] - at[segment - 1];
        const float share = span > 0.0 ? float(std::clamp((t - at[segment - 1]) / span, 0.0, 1.0)) : 1.0f;
        const Vec2 point = path[segment - 1] + (path[segment] - path[segment - 1]) * share;
        out.push_back(point + Vec2(noise.next(), noise.next()) * hand.tremor);
    }
    return out;
}

std::vector<Vec2> drawSymbol(GestureRecognizer::GestureSymbolType symbol, const SkillProfile& hand, SeededNoise& noise) {
    // A sloppy stroke leans further and wanders much more than the hand's usual.
    const bool sloppy = noise.chance(hand.sloppyChance);
    strokemaker::StrokeStyle style;
    style.spacing = DENSE_SPACING;
    style.jitter = 0.0f;  // the finger's own shake comes with the frames
    style.tilt = hand.tiltDegrees * (sloppy ? SLOPPY_TILT : 1.0f);
    style.seed = uint32_t(noise.unit() * 4294967295.0);
    std::vector<Vec2> path = strokemaker::makeStroke(symbol, handBox(hand, noise), style);
    if (path.empty()) return path;
    addWobble(path, hand.wobble * (sloppy ? SLOPPY_WOBBLE : 1.0f), noise);
    std::vector<Vec2> frames = walkPath(path, hand, noise);
    if (noise.chance(hand.liftEarlyChance) && frames.size() > 4) {
        frames.resize(std::max<size_t>(2, size_t(double(frames.size()) * noise.between(0.6, 0.85))));
    }
    return frames;
}

}  // namespace handstroke
