#include "stroke/StrokeRules.h"

#include <algorithm>
#include <cmath>

#include "gesture/GeometricRecognizer.h"

namespace strokerules {

bool appendMoveSamples(std::vector<engine::Vec2>& points, engine::Vec2 kept, engine::Vec2 current) {
    const float d = current.distance(kept);  // infinite for a move across the float range
    if (!(d > SAMPLE_SPACING)) return false;  // also refuses a NaN distance
    if (d < SAMPLE_SPACING * MAX_MOVE_SAMPLES) {
        // t counts in whole samples: a float that keeps adding 2 stops growing at 2^25, and the loop with it.
        const engine::Vec2 back = kept - current;
        for (int k = 0; float(k) * SAMPLE_SPACING < d; ++k) points.push_back(current + back * (float(k) * SAMPLE_SPACING / d));
        return true;
    }
    // In double, so that neither the distance nor the way back overflows; every point lies between the
    // two places, so it is a finite float again.
    const double backX = double(kept.x) - double(current.x);
    const double backY = double(kept.y) - double(current.y);
    for (int k = 0; k < MAX_MOVE_SAMPLES; ++k) {
        const double share = double(k) / MAX_MOVE_SAMPLES;
        points.emplace_back(float(double(current.x) + backX * share), float(double(current.y) + backY * share));
    }
    return true;
}

bool strokeAccepted(double score) { return score > SCORE_NEEDED; }

namespace {

/// The sides of the stroke's box: width and height.
engine::Size boxSides(const GestureRecognizer::Path& points) {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const engine::Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {maxX - minX, maxY - minY};
}

/// The shorter side over the longer; nothing for a box without extent.
std::optional<float> flatnessOf(engine::Size sides) {
    const float longer = std::max(sides.width, sides.height);
    const float shorter = std::min(sides.width, sides.height);
    if (!(longer > 0.0f)) return std::nullopt;
    // A stroke across the whole float range has an infinite side: flat when only one side is.
    if (std::isinf(longer)) return std::isinf(shorter) ? 1.0f : 0.0f;
    return shorter / longer;
}

}  // namespace

std::optional<float> boxFlatness(const GestureRecognizer::Path& points) {
    if (points.empty()) return std::nullopt;
    return flatnessOf(boxSides(points));
}

std::optional<GestureRecognizer::GestureSymbolType> flatLine(const GestureRecognizer::Path& points, float ratio) {
    if (points.empty()) return std::nullopt;
    // One pass over the points gives the box for both questions: how flat, and which way it lies.
    const engine::Size sides = boxSides(points);
    const std::optional<float> flatness = flatnessOf(sides);
    if (!flatness || !(*flatness <= ratio)) return std::nullopt;
    return sides.width > sides.height ? GestureRecognizer::HorizontalLine : GestureRecognizer::VerticalLine;
}

GestureRecognizer::GestureSymbolType strokeSymbol(const std::string& templateName, GestureRecognizer::GestureSymbolType matched,
                                                  engine::Vec2 first, engine::Vec2 last) {
    if (templateName != "Line") return matched;
    const bool vertical = std::fabs(last.y - first.y) >= std::fabs(last.x - first.x);
    return vertical ? GestureRecognizer::VerticalLine : GestureRecognizer::HorizontalLine;
}

StrokeVerdict judgeStroke(const GestureRecognizer::Path& points, const GestureRecognizer::GeometricRecognizer& recognizer) {
    StrokeVerdict verdict;
    verdict.points = points.size();
    if (points.size() < 2) {
        verdict.kind = StrokeVerdict::Kind::TAP;
        return verdict;
    }
    if (const std::optional<GestureRecognizer::GestureSymbolType> line = flatLine(points)) {
        verdict.kind = StrokeVerdict::Kind::CONFIDENT;
        verdict.symbol = *line;
        verdict.flat = true;
        return verdict;
    }
    const GestureRecognizer::RecognitionResult result = recognizer.recognize(points);
    if (strokeAccepted(result.score)) {
        verdict.kind = StrokeVerdict::Kind::CONFIDENT;
        verdict.symbol = strokeSymbol(result.name, result.symbolType, points.front(), points.back());
    } else {
        verdict.kind = StrokeVerdict::Kind::WEAK;
        verdict.symbol = result.symbolType;
    }
    verdict.recognized = result;
    return verdict;
}

uint8_t trailGreen(long random) {
    long step = random % 127;
    if (step < 0) step += 127;
    return static_cast<uint8_t>(128 + step);
}

engine::Color3B goodTrailTint(long random) { return {255, trailGreen(random), 255}; }

}  // namespace strokerules
