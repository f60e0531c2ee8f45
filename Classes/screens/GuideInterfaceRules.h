#pragma once
// The tutorial's arithmetic, apart from its nodes so a test can check it without a scene: which lesson
// comes next, how the hand's red demonstration trail moves, how a finger move is sampled into the
// stroke, and which strokes burst the lesson's balloon.
//
// The tutorial is kinder than play: a weak stroke still bursts the balloon when its best template
// carries the balloon's symbol, and only a confident stroke is told "Line" by its direction.

#include <vector>

#include <engine/math/Color.h>
#include <engine/math/Vec2.h>

#include "gesture/GestureSymbolType.h"
#include "gesture/RecognitionResult.h"

namespace guide {

/// The lessons: the lesson counter is also the balloon's symbol, horizontal line (0) then V (2).
inline constexpr int FIRST_LESSON = 0;
inline constexpr int LESSON_STEP = 2;
/// A counter at or above this means both lessons are done and play comes next.
inline constexpr int FINISHED_STEP = 3;

inline bool lessonsDone(int step) { return step >= FINISHED_STEP; }

/// Where the hand rests, and where each demonstration starts again.
inline constexpr engine::Vec2 HAND_REST{270.0f, 240.0f};

/// Where the red trail starts, for a hand picture `handHeight` high: level with the fingertip.
engine::Vec2 demoTrailStart(float handHeight);
/// One frame of the red trail in lesson `step`: a line drifts right; a V dips until x passes 280 and
/// then rises. The trail of any other step stands still.
engine::Vec2 demoTrailStep(int step, engine::Vec2 at);

/// The points one finger move from `previous` to `current` adds to the stroke: every 2 units from
/// `current` back toward `previous`, which itself is not repeated. A move of 2 units or less adds none.
std::vector<engine::Vec2> strokeSamples(engine::Vec2 previous, engine::Vec2 current);

/// A stroke counts as vertical when it rises or falls at least as far as it goes across (a tie is
/// vertical).
bool isVerticalStroke(engine::Vec2 first, engine::Vec2 last);
/// A score the tutorial trusts: strictly above 0.6.
bool isConfident(double score);
/// The symbol a stroke stands for: the best template's, except that a confident "Line" is decided by
/// the stroke's direction (vertical line 1, else horizontal line 0).
GestureRecognizer::GestureSymbolType strokeSymbol(const GestureRecognizer::RecognitionResult& result, bool vertical);
/// Whether a stroke of symbol `drawn` bursts a balloon of symbol `balloon`: the symbols match and the
/// lesson's orc is not already falling.
bool burstsBalloon(GestureRecognizer::GestureSymbolType drawn, GestureRecognizer::GestureSymbolType balloon,
                   bool canBurst);

/// The tint of a confident stroke's trail from one draw of the C library's lrand48: pink to white,
/// (255, 128 + draw mod 127, 255).
engine::Color3B confidentTrailTint(long draw);

}  // namespace guide
