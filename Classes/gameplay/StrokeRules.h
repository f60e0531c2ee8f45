#pragma once
// The arithmetic of the player's finger, apart from any node: which points a move of the finger adds to
// the stroke, when the recognizer's verdict is good enough, which of the two lines a "Line" stroke is,
// and the colour a good stroke's trail takes. The touch handlers apply the answers.

#include <cstdint>
#include <string>
#include <vector>

#include <engine/math/Vec2.h>

#include "gesture/GestureSymbolType.h"

namespace playrules {

/// Units between two points of a stroke.
inline constexpr float STROKE_SAMPLE_SPACING = 2.0f;
/// A stroke counts only when the recognizer scores it above this.
inline constexpr double STROKE_SCORE_NEEDED = 0.6;

/// The most points one move adds. No finger moves 32768 units between two reports on any screen (the
/// remote-control interface's touches stay within 10000 of the origin, so its moves are shorter too); a
/// longer move comes from a platform that lost track of the finger or from a damaged record.
inline constexpr int MAX_MOVE_SAMPLES = 16384;

/// Appends the points one move of the finger adds: with d the distance moved, current + (previous -
/// current) * t / d for t = 0, 2, 4, ... while t < d, that is from the new place back toward the old one,
/// without the old one itself. A move of 2 units or less adds nothing. A move longer than
/// MAX_MOVE_SAMPLES * 2 units (up to the float limits) adds MAX_MOVE_SAMPLES points spread evenly over
/// it the same way, so that one move can neither stall the frame nor fill the memory.
void appendMoveSamples(std::vector<engine::Vec2>& points, engine::Vec2 previous, engine::Vec2 current);

/// Whether a stroke with this score bursts anything (strictly above 0.6).
bool strokeAccepted(double score);

/// The symbol of a recognized stroke. The two line templates share the name "Line": such a stroke is
/// the vertical line when it runs at least as far up or down as sideways (a tie counts as vertical),
/// else the horizontal one. Any other template keeps its own symbol.
GestureRecognizer::GestureSymbolType strokeSymbol(const std::string& templateName, GestureRecognizer::GestureSymbolType matched,
                                                  engine::Vec2 first, engine::Vec2 last);

/// The green of a good stroke's trail, (255, g, 255): 128 + random mod 127, so 128 to 254 for any
/// non-negative random number.
uint8_t trailGreen(long random);

}  // namespace playrules
