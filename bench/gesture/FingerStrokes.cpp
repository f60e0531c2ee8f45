/*
 * Turns template shapes into strokes as a finger would draw them, repeatable from a seed.
 * fingerPath places the shape at screen size and walks it by arc length, one point a frame, slower
 * at the ends and corners, with drift and tremor added; capturedStroke fills that uneven path with
 * closely spaced points, and noisyTemplateStrokes runs both over the template catalogue. One Dice
 * feeds a whole stroke, so adding, removing or moving a draw changes what a given seed produces.
 */
#include "FingerStrokes.h"

#include <algorithm>
#include <cmath>

#include "gesture/SampleGestures.h"

namespace GestureBench {

namespace {

using engine::Vec2;
using GestureRecognizer::Path;

constexpr float kPi = 3.14159265f;

/// A small generator of its own, so the strokes do not hang on a library's distributions.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    /// Uniform in [low, high).
    float uniform(float low, float high) {
        state_ = state_ * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the fraction stays below 1.
        return low + (high - low) * static_cast<float>(state_ >> 8) / 16777216.0f;
    }

private:
    std::uint32_t state_;
};

/// A polyline walked by arc length.
class Walk {
public:
    explicit Walk(const Path& path) : path_(path), at_(path.size(), 0.0f) {
        for (std::size_t i = 1; i < path_.size(); ++i) at_[i] = at_[i - 1] + path_[i - 1].distance(path_[i]);
    }
    float length() const { return at_.empty() ? 0.0f : at_.back(); }
    Vec2 pointAt(float s) const {
        if (path_.size() < 2) return path_.empty() ? Vec2{} : path_[0];
        s = std::clamp(s, 0.0f, length());
        const std::size_t i = segmentAt(s);
        const float span = at_[i + 1] - at_[i];
        const float t = span > 0.0f ? (s - at_[i]) / span : 0.0f;
        return path_[i] + (path_[i + 1] - path_[i]) * t;
    }
    /// How sharply the path turns around s, from 0 (straight on) to 1 (straight back).
    float turnAt(float s, float reach) const {
        const Vec2 before = pointAt(s) - pointAt(s - reach);
        const Vec2 after = pointAt(s + reach) - pointAt(s);
        const float a = before.length(), b = after.length();
        // At either end of the path pointAt clamps, one side has no length, and the end counts as
        // straight.
        if (a <= 0.0f || b <= 0.0f) return 0.0f;
        const float cosine = std::clamp((before.x * after.x + before.y * after.y) / (a * b), -1.0f, 1.0f);
        return std::acos(cosine) / kPi;
    }

private:
    std::size_t segmentAt(float s) const {
        const auto it = std::upper_bound(at_.begin(), at_.end(), s);
        const std::size_t i = it == at_.begin() ? 0 : static_cast<std::size_t>(it - at_.begin()) - 1;
        // Past the last point the index would leave no segment to interpolate in; at s == length
        // this picks the last segment and pointAt gets t = 1.
        return std::min(i, path_.size() - 2);
    }
    // Not a copy: the path must outlive the Walk, so never pass a temporary.
    const Path& path_;
    std::vector<float> at_;  // arc length at each point
};

/// The shape at hand size on the screen, stretched a little unevenly and turned.
Path placed(const Path& shape, Dice& dice) {
    float minX = shape[0].x, maxX = minX, minY = shape[0].y, maxY = minY;
    for (const Vec2& p : shape) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // At least 1, so a shape that is a single point does not divide by zero. A 100 x 50 box with a
    // draw of 300 gets scale 3.
    const float size = std::max({maxX - minX, maxY - minY, 1.0f});
    const float scale = dice.uniform(160.0f, 520.0f) / size;
    const float scaleX = scale * dice.uniform(0.85f, 1.15f);
    const float scaleY = scale * dice.uniform(0.85f, 1.15f);
    const float turn = dice.uniform(-0.2f, 0.2f);
    const float c = std::cos(turn), s = std::sin(turn);
    const Vec2 middle{(minX + maxX) / 2.0f, (minY + maxY) / 2.0f};
    const Vec2 centre{dice.uniform(220.0f, 500.0f), dice.uniform(380.0f, 900.0f)};
    Path out;
    for (const Vec2& p : shape) {
        const float x = (p.x - middle.x) * scaleX;
        const float y = (p.y - middle.y) * scaleY;
        out.push_back(centre + Vec2(x * c - y * s, x * s + y * c));
    }
    return out;
}

}  // namespace

Path fingerPath(const Path& shape, std::uint32_t seed) {
    Path finger;
    // placed reads the first point, so an empty shape has to leave here.
    if (shape.empty()) return finger;
    Dice dice(seed);
    const Path onScreen = placed(shape, dice);
    const Walk walk(onScreen);
    const float length = walk.length();

    // A slow drift of the whole hand, and a pace that wavers along the way.
    const float drift = length * dice.uniform(0.004f, 0.015f);
    const float driftX = dice.uniform(0.5f, 2.0f), driftY = dice.uniform(0.5f, 2.0f);
    const float phaseX = dice.uniform(0.0f, 2.0f * kPi), phaseY = dice.uniform(0.0f, 2.0f * kPi);
    const float pace = dice.uniform(5.0f, 28.0f);  // design units per frame on a straight
    const float waver = dice.uniform(1.0f, 4.0f);
    auto at = [&](float s) {
        const float t = length > 0.0f ? s / length : 0.0f;
        const Vec2 wobble{drift * std::sin(2.0f * kPi * driftX * t + phaseX),
                          drift * std::cos(2.0f * kPi * driftY * t + phaseY)};
        // Braces fix the order of the two draws, x before y; as arguments in parentheses their
        // order would be up to the compiler.
        const Vec2 tremor{dice.uniform(-0.8f, 0.8f), dice.uniform(-0.8f, 0.8f)};
        return walk.pointAt(s) + wobble + tremor;
    };

    // The finger rests a moment where it lands.
    const int rest = static_cast<int>(dice.uniform(0.0f, 4.0f));
    // One to four points, differing only by their tremor; a shape without length yields just
    // these.
    for (int i = 0; i <= rest; ++i) finger.push_back(at(0.0f));
    float s = 0.0f;
    while (s < length) {
        // Speed grows from 15% to full over the first 10.2% of the length, and falls to 30% over
        // the last 7%.
        const float start = std::min(1.0f, 0.15f + s / (0.12f * length));
        const float end = std::min(1.0f, 0.3f + (length - s) / (0.1f * length));
        // A right-angled corner has turnAt 0.5 and leaves 62.5% of the pace; a full reversal
        // leaves 25%.
        const float turning = 1.0f - 0.75f * walk.turnAt(s, std::max(4.0f, 0.03f * length));
        const float wave = 1.0f + 0.25f * std::sin(waver * 2.0f * kPi * s / std::max(length, 1.0f));
        // The minimum step bounds the number of frames, and the clamp below puts the last point at
        // the path's end.
        s += std::max(0.5f, pace * start * end * turning * wave);
        finger.push_back(at(std::min(s, length)));
    }
    return finger;
}

Path capturedStroke(const Path& finger) {
    Path points;
    for (std::size_t i = 1; i < finger.size(); ++i) {
        const Vec2 previous = finger[i - 1];
        const Vec2 current = finger[i];
        const float d = current.distance(previous);
        // The next pair starts from this frame's point, not from the last one kept, so a run of
        // small steps adds nothing however far it leads.
        if (d <= 2.0f) continue;
        // Filled from the newer point back towards the older, which is left out: a move from x = 0
        // to x = 5 gives 5, 3, 1.
        for (float t = 0.0f; t < d; t += 2.0f) points.push_back(current + (previous - current) * (t / d));
    }
    return points;
}

std::vector<Path> noisyTemplateStrokes(int perTemplate, std::uint32_t seed) {
    std::vector<Path> strokes;
    const GestureRecognizer::SampleGestures samples;
    std::uint32_t next = seed;
    for (const GestureRecognizer::SampleGesture& sample : GestureRecognizer::SampleGestures::catalogue()) {
        const Path shape = (samples.*sample.make)();
        // The seed runs on across templates: with 8 strokes each from 2024, the second template
        // starts at 2032. fingerSets counts the same way to get matching fingers.
        for (int k = 0; k < perTemplate; ++k) strokes.push_back(capturedStroke(fingerPath(shape, next++)));
    }
    return strokes;
}

}  // namespace GestureBench
