#pragma once
// A one-shot effect: a skeletal animation that plays its movement 0 once and takes itself off its parent
// when that movement reports complete (or loop complete). Nearly every burst, puff and flash of the play
// field is one. The caller places it and adds it where it belongs; the parent then owns it.

#include <string>

namespace engine {
class Armature;
}

/// The effect, already playing at `speed` times its pace; it is autoreleased until the caller adds it to
/// a parent.
engine::Armature* createOneShotEffect(const std::string& animationName, float speed = 1.0f);
