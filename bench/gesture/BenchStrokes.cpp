#include "BenchStrokes.h"

#include <cmath>
#include <cstdint>

#include "FingerStrokes.h"
#include "HumanStrokeLog.h"
#include "gesture/SampleGestures.h"

namespace GestureBench {

namespace {

using engine::Vec2;
using GestureRecognizer::Path;

/// A fixed jitter in [-amount, amount], the same on every machine.
float jitter(std::uint32_t& state, float amount) {
    state = state * 1664525u + 1013904223u;
    return amount * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
}

/// The path walked at an even pace and cut into `count` points.
Path evenly(const Path& path, int count) {
    float total = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) total += path[i - 1].distance(path[i]);
    Path out;
    std::size_t segment = 1;
    float before = 0.0f;  // length up to the start of the current segment
    for (int k = 0; k < count; ++k) {
        const float at = total * static_cast<float>(k) / static_cast<float>(count - 1);
        while (segment + 1 < path.size() && before + path[segment - 1].distance(path[segment]) < at) {
            before += path[segment - 1].distance(path[segment]);
            ++segment;
        }
        const Vec2 from = path[segment - 1];
        const Vec2 to = path[segment];
        const float length = from.distance(to);
        const float t = length > 0.0f ? std::fmin(1.0f, (at - before) / length) : 0.0f;
        out.push_back(from + (to - from) * t);
    }
    return out;
}

}  // namespace

std::vector<BenchSet> syntheticSets() {
    std::vector<BenchSet> strokes;

    Path line;
    for (int i = 0; i < 500; ++i) line.emplace_back(110.0f + static_cast<float>(i), 400.0f + 0.8f * static_cast<float>(i));
    strokes.push_back({"line500", {line}});

    Path star = evenly(GestureRecognizer::SampleGestures().getGestureStar(), 200);
    std::uint32_t state = 12345u;
    for (Vec2& p : star) p = {p.x * 0.7f + 90.0f + jitter(state, 6.0f), p.y * 0.7f + 150.0f + jitter(state, 6.0f)};
    strokes.push_back({"star200", {star}});

    // Two clockwise turns from the inside out, the way the Spiral symbol is drawn.
    Path spiral;
    for (int i = 0; i < 600; ++i) {
        const float t = static_cast<float>(i) / 599.0f;
        const float angle = -4.0f * 3.14159265f * t;
        const float r = 20.0f + 280.0f * t;
        spiral.emplace_back(360.0f + r * std::cos(angle), 640.0f + r * std::sin(angle));
    }
    strokes.push_back({"spiral600", {spiral}});

    strokes.push_back({"twoPoint", {Path{{200.0f, 300.0f}, {420.0f, 700.0f}}}});

    // A wandering scribble that looks like no symbol: every template stays in the race
    // longest, so this is the slow end of recognition.
    Path scribble{{360.0f, 640.0f}};
    float heading = 0.0f;
    std::uint32_t turns = 777u;
    for (int i = 1; i < 300; ++i) {
        heading += jitter(turns, 0.5f) + 0.05f;
        scribble.push_back(scribble.back() + Vec2(std::cos(heading), std::sin(heading)) * 5.0f);
    }
    strokes.push_back({"scribble300", {scribble}});
    return strokes;
}

std::vector<BenchSet> fingerSets() {
    BenchSet frames{"finger-frames", {}};
    const GestureRecognizer::SampleGestures samples;
    std::uint32_t seed = 2024u;  // the same fingers as noisyTemplateStrokes(8, 2024) draws
    for (const GestureRecognizer::SampleGesture& sample : GestureRecognizer::SampleGestures::catalogue())
        for (int k = 0; k < 8; ++k) frames.strokes.push_back(fingerPath((samples.*sample.make)(), seed++));
    return {{"finger-templates", noisyTemplateStrokes(8, 2024u)}, frames};
}

std::vector<BenchSet> humanSets(const std::filesystem::path& folder) {
    BenchSet v{"human-v", {}}, star{"human-star", {}}, other{"human-other", {}};
    for (const std::filesystem::path& log : GestureTool::humanStrokeLogs(folder)) {
        const auto strokes = GestureTool::readHumanStrokeLog(log);
        if (!strokes) continue;
        const std::string shape = log.stem().string();
        BenchSet& into = shape == "v" ? v : shape == "star" ? star : other;
        for (const GestureTool::HumanStroke& stroke : *strokes) into.strokes.push_back(stroke.points);
    }
    std::vector<BenchSet> sets;
    for (BenchSet* set : {&v, &star, &other})
        if (!set->strokes.empty()) sets.push_back(std::move(*set));
    return sets;
}

}  // namespace GestureBench
