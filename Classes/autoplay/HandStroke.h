#pragma once
// HandStroke: a symbol as the autoplay player's finger draws it, one reported point per frame. The
// recognizer's template of the symbol is fitted into a hand-sized square somewhere in the middle of
// the field (the stroke maker), tilted, and drawn by a hand that drifts a little, slows down in the
// corners, hurries on the straights unevenly and shakes at every point; now and then the hand is
// sloppy or lifts too early. Nothing here knows whether the game will read the stroke right: that is
// for the game's own recognizer to say.

#include <vector>

#include <engine/math/Vec2.h>

#include "autoplay/AutoplaySkill.h"
#include "gesture/GestureSymbolType.h"

class SeededNoise;

namespace handstroke {

/// Where strokes are drawn: the open middle of the play field, clear of the bars at the top and the
/// bottom and of the panels' buttons.
inline constexpr float FIELD_LEFT = 120.0f;
inline constexpr float FIELD_RIGHT = 600.0f;
inline constexpr float FIELD_BOTTOM = 330.0f;
inline constexpr float FIELD_TOP = 930.0f;

/// The finger's position in each frame of the stroke, from the frame it comes down to the frame it
/// lifts (at least two); empty for a symbol without a template.
std::vector<engine::Vec2> drawSymbol(GestureRecognizer::GestureSymbolType symbol, const SkillProfile& hand, SeededNoise& noise);

/// The same path walked at `hand`'s pace: the frames of a finger that follows `path` (design units,
/// densely sampled) with the skill's speed, unevenness and shake. Exposed for tests.
std::vector<engine::Vec2> walkPath(const std::vector<engine::Vec2>& path, const SkillProfile& hand, SeededNoise& noise);

}  // namespace handstroke
