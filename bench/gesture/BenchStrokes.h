#pragma once
// The strokes the recognizer is timed on: the long, the hand-drawn and the trivial.

#include <string>
#include <vector>

#include "gesture/GestureTemplate.h"

namespace GestureBench {

struct BenchStroke {
    std::string name;
    GestureRecognizer::Path points;
};

/// A 500-point straight line, a 200-point hand-like star (a star template with jitter),
/// a 600-point spiral, a 2-point stroke and a 300-point scribble that matches nothing well.
std::vector<BenchStroke> benchStrokes();

}  // namespace GestureBench
