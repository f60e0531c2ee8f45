/*
 * Keeps each lesson's demonstration as a table of timed straight legs, from which both the length
 * of a pass and the hand's position are worked out, so changing a table changes both. A separate
 * test decides whether a stroke bursts the balloon.
 */
#include "screens/GuideInterfaceRules.h"

namespace guide {

namespace {
constexpr engine::Vec2 LINE_END(450.0f, 240.0f);
constexpr float LINE_SECONDS = 2.0f;
constexpr engine::Vec2 V_BOTTOM(360.0f, 80.0f);
constexpr engine::Vec2 V_END(450.0f, 240.0f);
constexpr float V_LEG_SECONDS = 1.0f;
// Fixed tables: the hand asks for its pass every frame of the demonstration.
constexpr DemoLeg LINE_PASS[] = {{LINE_SECONDS, LINE_END}};
constexpr DemoLeg V_PASS[] = {{V_LEG_SECONDS, V_BOTTOM}, {V_LEG_SECONDS, V_END}};
}  // namespace

std::span<const DemoLeg> demoPass(int step) {
    switch (step) {
    case GestureRecognizer::HorizontalLine: return LINE_PASS;
    case GestureRecognizer::V: return V_PASS;
    default: return {};
    }
}

float demoPassSeconds(int step) {
    float total = 0.0f;
    for (const DemoLeg& leg : demoPass(step)) total += leg.seconds;
    return total;
}

// Uses up the time leg by leg. In lesson 2 at 1.5 s, the first leg takes 1 s; the remaining 0.5 s
// is half the second, giving (405, 160).
engine::Vec2 handAt(int step, float seconds) {
    engine::Vec2 from = HAND_REST;
    if (!(seconds > 0.0f)) return from;
    for (const DemoLeg& leg : demoPass(step)) {
        if (seconds < leg.seconds) return from + (leg.to - from) * (seconds / leg.seconds);
        seconds -= leg.seconds;
        from = leg.to;
    }
    return from;
}

bool burstsBalloon(GestureRecognizer::GestureSymbolType drawn, GestureRecognizer::GestureSymbolType balloon,
                   bool canBurst) {
    return canBurst && drawn != GestureRecognizer::Unknown && drawn == balloon;
}

}  // namespace guide
