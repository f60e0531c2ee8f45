#include "screens/GuideInterfaceRules.h"

#include <cmath>

namespace guide {

namespace {
constexpr float TRAIL_START_X = 190.0f;
/// The trail's height above the hand's resting centre is half the hand: the fingertip's row.
constexpr float TRAIL_BASE_Y = 640.0f - 400.0f;
constexpr float LINE_DRIFT = 1.0f;
constexpr float V_DRIFT = 1.2f;
constexpr float V_CLIMB = 2.2f;
/// Where the V's trail turns from going down to going up.
constexpr float V_TURN_X = 280.0f;
constexpr float SAMPLE_SPACING = 2.0f;
constexpr double CONFIDENT_SCORE = 0.6;
}  // namespace

engine::Vec2 demoTrailStart(float handHeight) { return {TRAIL_START_X, TRAIL_BASE_Y + handHeight * 0.5f}; }

engine::Vec2 demoTrailStep(int step, engine::Vec2 at) {
    switch (step) {
    case GestureRecognizer::HorizontalLine:
        return {at.x + LINE_DRIFT, at.y};
    case GestureRecognizer::V: {
        const float x = at.x + V_DRIFT;
        return {x, x > V_TURN_X ? at.y + V_CLIMB : at.y - V_CLIMB};
    }
    default:
        return at;
    }
}

std::vector<engine::Vec2> strokeSamples(engine::Vec2 previous, engine::Vec2 current) {
    std::vector<engine::Vec2> points;
    const float distance = previous.distance(current);
    if (!(distance > SAMPLE_SPACING)) return points;
    for (float t = 0.0f; t < distance; t += SAMPLE_SPACING) points.push_back(current + (previous - current) * (t / distance));
    return points;
}

bool isVerticalStroke(engine::Vec2 first, engine::Vec2 last) {
    return std::fabs(last.y - first.y) >= std::fabs(last.x - first.x);
}

bool isConfident(double score) { return score > CONFIDENT_SCORE; }

GestureRecognizer::GestureSymbolType strokeSymbol(const GestureRecognizer::RecognitionResult& result, bool vertical) {
    if (isConfident(result.score) && result.name == "Line")
        return vertical ? GestureRecognizer::VerticalLine : GestureRecognizer::HorizontalLine;
    return result.symbolType;
}

bool burstsBalloon(GestureRecognizer::GestureSymbolType drawn, GestureRecognizer::GestureSymbolType balloon,
                   bool canBurst) {
    return canBurst && drawn != GestureRecognizer::Unknown && drawn == balloon;
}

engine::Color3B confidentTrailTint(long draw) {
    // lrand48 never answers below 0; the guard keeps a stand-in generator from giving a colour above 255.
    const long rest = draw >= 0 ? draw % 127 : 0;
    return {255, static_cast<uint8_t>(128 + rest), 255};
}

}  // namespace guide
