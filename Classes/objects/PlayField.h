#pragma once
// The play field every object moves in: the 720 x 1280 design area, y up, with the ground line the
// landed objects stand on; and when an animation's movement counts as ended for the objects and the
// play layer, which wait for a movement to finish before they go on.

#include <engine/armature/ArmatureAnimation.h>
#include <engine/math/Vec2.h>

namespace playfield {

inline constexpr float WIDTH = 720.0f;
inline constexpr float TOP = 1280.0f;
/// The middle of the screen, where the field-wide effects and signs show.
inline constexpr engine::Vec2 MIDDLE(WIDTH / 2, TOP / 2);
/// Where the feet of every landed object stand.
inline constexpr float GROUND_Y = 20.0f;

/// A movement has ended when it completes, or, for a repeating one, each time it starts over.
inline bool movementEnded(engine::MovementEventType type) {
    return type == engine::MovementEventType::COMPLETE || type == engine::MovementEventType::LOOP_COMPLETE;
}

}  // namespace playfield
