#pragma once
// The tutorial's arithmetic, apart from its nodes so a test can check it without a scene: which lesson
// comes next, where the demonstrating hand is during its pass, and which strokes burst the lesson's
// balloon. How a stroke is sampled and judged is the play field's own (stroke/StrokeRules.h).
//
// The tutorial is kinder than play: a weak stroke still bursts the balloon when its best template
// carries the balloon's symbol.

#include <span>

#include <engine/math/Vec2.h>

#include "gesture/GestureSymbolType.h"

namespace guide {

/// The lessons: the lesson counter is also the balloon's symbol, horizontal line (0) then V (2).
inline constexpr int FIRST_LESSON = 0;
inline constexpr int LESSON_STEP = 2;
/// A counter at or above this means both lessons are done and play comes next.
inline constexpr int FINISHED_STEP = 3;

inline bool lessonsDone(int step) { return step >= FINISHED_STEP; }

/// Where the hand rests, and where each demonstration starts again.
inline constexpr engine::Vec2 HAND_REST{270.0f, 240.0f};

/// One straight move of the demonstrating hand: to `to`, in `seconds`.
struct DemoLeg {
    float seconds;
    engine::Vec2 to;
};

/// The hand's pass in lesson `step`, from HAND_REST: the line slides right to (450, 240) in 2 s; the V
/// dips to (360, 80) in 1 s and rises to (450, 240) in 1 s, as even on both sides as the letter. Any
/// other step has no pass.
std::span<const DemoLeg> demoPass(int step);
/// How long the pass of lesson `step` takes.
float demoPassSeconds(int step);
/// Where the hand is `seconds` into the pass of lesson `step`: along each leg at an even pace, at the
/// last leg's end once the pass is over, and at HAND_REST before it begins or without a pass.
engine::Vec2 handAt(int step, float seconds);

/// Whether a stroke of symbol `drawn` bursts a balloon of symbol `balloon`: the symbols match and the
/// lesson's orc is not already falling.
bool burstsBalloon(GestureRecognizer::GestureSymbolType drawn, GestureRecognizer::GestureSymbolType balloon,
                   bool canBurst);

}  // namespace guide
