#pragma once
// The strokes the recognizer is timed on: single synthetic strokes (the long, the
// hand-drawn and the trivial) and sets of realistic ones (template strokes as a finger
// draws them in the game, and the shared logs of strokes drawn by people).

#include <filesystem>
#include <string>
#include <vector>

#include "gesture/GestureTemplate.h"

namespace GestureBench {

/// Strokes timed together; a recognize is reported as the set's time over its size.
struct BenchSet {
    std::string name;
    std::vector<GestureRecognizer::Path> strokes;
};

/// A 500-point straight line, a 200-point hand-like star (a star template with jitter),
/// a 600-point spiral, a 2-point stroke and a 300-point scribble that matches nothing well,
/// each a set of its own.
std::vector<BenchSet> syntheticSets();

/// Eight finger-drawn strokes of each of the 42 templates, twice: as the play layer
/// records them ("finger-templates", a point every 2 units) and as the finger passed
/// ("finger-frames", a point a frame, unevenly spaced).
std::vector<BenchSet> fingerSets();

/// The logs of human strokes in the folder: the game's V, its star, and the shapes the
/// game does not use. Empty when the folder holds no logs.
std::vector<BenchSet> humanSets(const std::filesystem::path& folder);

}  // namespace GestureBench
