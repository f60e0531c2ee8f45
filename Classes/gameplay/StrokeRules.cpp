#include "gameplay/StrokeRules.h"

#include <cmath>

namespace playrules {

void appendMoveSamples(std::vector<engine::Vec2>& points, engine::Vec2 previous, engine::Vec2 current) {
    const float d = current.distance(previous);
    if (!(d > STROKE_SAMPLE_SPACING)) return;  // also refuses a NaN distance
    const engine::Vec2 back = previous - current;
    for (float t = 0.0f; t < d; t += STROKE_SAMPLE_SPACING) points.push_back(current + back * (t / d));
}

bool strokeAccepted(double score) { return score > STROKE_SCORE_NEEDED; }

GestureRecognizer::GestureSymbolType strokeSymbol(const std::string& templateName, GestureRecognizer::GestureSymbolType matched,
                                                  engine::Vec2 first, engine::Vec2 last) {
    if (templateName != "Line") return matched;
    const bool vertical = std::fabs(last.y - first.y) >= std::fabs(last.x - first.x);
    return vertical ? GestureRecognizer::VerticalLine : GestureRecognizer::HorizontalLine;
}

uint8_t trailGreen(long random) {
    long step = random % 127;
    if (step < 0) step += 127;
    return static_cast<uint8_t>(128 + step);
}

}  // namespace playrules
