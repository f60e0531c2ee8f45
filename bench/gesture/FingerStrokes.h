#pragma once
// Template strokes as a player's finger draws them in the game: a template shrunk to a
// hand-sized shape somewhere on the screen, slightly turned and wobbling, traced at an
// uneven pace (slow to start, slower in the turns, faster on the straights) with a
// touch event every frame, and captured by the play layer's rule: each move of more than
// 2 units adds points 2 units apart, running from the new finger position back toward
// the previous one. The benchmark times the recognizer on them and the equivalence tests
// check it on them, so neither depends on outside data.

#include <cstdint>
#include <vector>

#include "gesture/GestureTemplate.h"

namespace GestureBench {

/// The finger positions of one touch, one per frame, in design coordinates (y up).
GestureRecognizer::Path fingerPath(const GestureRecognizer::Path& shape, std::uint32_t seed);

/// The points the play layer records for those finger positions.
GestureRecognizer::Path capturedStroke(const GestureRecognizer::Path& finger);

/// `perTemplate` strokes of every built-in template, in catalogue order; the same seed
/// gives the same strokes on every machine.
std::vector<GestureRecognizer::Path> noisyTemplateStrokes(int perTemplate, std::uint32_t seed);

}  // namespace GestureBench
