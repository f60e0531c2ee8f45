#include "screens/GuideInterfaceRules.h"

#include <cmath>

#include "gameplay/StrokeRules.h"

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

// The tutorial samples and judges a stroke exactly as play does.
std::vector<engine::Vec2> strokeSamples(engine::Vec2 previous, engine::Vec2 current) {
    std::vector<engine::Vec2> points;
    playrules::appendMoveSamples(points, previous, current);
    return points;
}

bool isVerticalStroke(engine::Vec2 first, engine::Vec2 last) {
    return std::fabs(last.y - first.y) >= std::fabs(last.x - first.x);
}

bool isConfident(double score) { return playrules::strokeAccepted(score); }

GestureRecognizer::GestureSymbolType strokeSymbol(const GestureRecognizer::RecognitionResult& result, bool vertical) {
    if (isConfident(result.score) && result.name == "Line")
        return vertical ? GestureRecognizer::VerticalLine : GestureRecognizer::HorizontalLine;
    return result.symbolType;
}

bool burstsBalloon(GestureRecognizer::GestureSymbolType drawn, GestureRecognizer::GestureSymbolType balloon,
                   bool canBurst) {
    return canBurst && drawn != GestureRecognizer::Unknown && drawn == balloon;
}

engine::Color3B confidentTrailTint(long draw) { return {255, playrules::trailGreen(draw), 255}; }

}  // namespace guide
