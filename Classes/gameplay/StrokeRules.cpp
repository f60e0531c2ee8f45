#include "gameplay/StrokeRules.h"

#include <cmath>

namespace playrules {

void appendMoveSamples(std::vector<engine::Vec2>& points, engine::Vec2 previous, engine::Vec2 current) {
    const float d = current.distance(previous);  // infinite for a move across the float range
    if (!(d > STROKE_SAMPLE_SPACING)) return;     // also refuses a NaN distance
    if (d < STROKE_SAMPLE_SPACING * MAX_MOVE_SAMPLES) {
        // t counts in whole samples: a float that keeps adding 2 stops growing at 2^25, and the loop with it.
        const engine::Vec2 back = previous - current;
        for (int k = 0; float(k) * STROKE_SAMPLE_SPACING < d; ++k) points.push_back(current + back * (float(k) * STROKE_SAMPLE_SPACING / d));
        return;
    }
    // In double, so that neither the distance nor the way back overflows; every point lies between the
    // two places, so it is a finite float again.
    const double backX = double(previous.x) - double(current.x);
    const double backY = double(previous.y) - double(current.y);
    for (int k = 0; k < MAX_MOVE_SAMPLES; ++k) {
        const double share = double(k) / MAX_MOVE_SAMPLES;
        points.emplace_back(float(double(current.x) + backX * share), float(double(current.y) + backY * share));
    }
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
