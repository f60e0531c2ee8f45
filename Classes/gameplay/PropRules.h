#pragma once
// The arithmetic of the props, apart from any node: the fireball's flight, the black hole's spiral, the
// turn of an orc it pulls in, and when it closes. The play layer applies the answers.

#include <vector>

#include <engine/math/Vec2.h>

namespace playrules {

/// Units the fireball flies per frame, and how near it must come to burst its target.
inline constexpr double FIREBALL_STEP = 35.0;
inline constexpr double FIREBALL_REACH = 10.0;

struct FireballStep {
    engine::Vec2 position;  ///< where the fireball is after this frame
    bool arrived = false;   ///< it is within reach: the target bursts, the fireball goes
};
/// One frame of the fireball at `ball` flying at `aim`: within 10 units it has arrived; otherwise it
/// flies 35 units toward the aim, or onto the aim when that is nearer, so that it can never overshoot
/// and swing about a target it would then never reach.
FireballStep fireballStep(engine::Vec2 ball, engine::Vec2 aim);

/// The points an orc is pulled through into the black hole in a window of `window`: from where it is
/// around an inward spiral (offsets 0.5 W times 0.6^n, alternating sides) into the hole.
std::vector<engine::Vec2> blackHoleSpiral(engine::Vec2 orc, engine::Vec2 hole, engine::Size window);

/// The rotation (degrees) of an orc being pulled in: b = acos(|dy| / distance) to the hole, then by the
/// window quarter it is in: above the middle 360 - b on the left and b on the right; at or below it
/// b + 180 on the left and 180 - b on the right (b is 0 for an orc on the hole itself).
float blackHoleRotation(engine::Vec2 orc, engine::Vec2 hole, engine::Size window);

/// Whether the black hole closes with this removal, `removedBefore` orcs of a stage of `quota` having
/// gone before it: at the tenth removal, or earlier at the stage's last one (a stage of fewer than ten
/// orcs would otherwise keep it open with nothing left to pull in).
bool blackHoleCloses(int removedBefore, int quota);

}  // namespace playrules
