#pragma once
// A one-shot effect: a skeletal animation that plays its movement 0 once and takes itself off its parent
// when that movement reports complete (or loop complete). Nearly every burst, puff and flash of the play
// field is one. The caller places it and adds it where it belongs; the parent then owns it.

#include <string>

#include <engine/math/Vec2.h>

namespace engine {
class Armature;
class Node;
}

/// The effect, already playing at `speed` times its pace; it is autoreleased until the caller adds it to
/// a parent.
engine::Armature* createOneShotEffect(const std::string& animationName, float speed = 1.0f);

/// The effect placed at `at` in `parent` and added to it at `z`; nothing when the animation is missing.
void addOneShotEffect(engine::Node* parent, const std::string& animationName, const engine::Vec2& at, int z = 0,
                      float speed = 1.0f);
