#pragma once
// The arithmetic of bursting and of the seven spells, apart from any node: when a carrier is still too
// high to be hit and a flyer too far off the screen, where the combo's count goes, how long the timed
// spells last, how fast a frog rises and how the broken bottle's spell flies off. The symbol
// application and conjure apply the answers.

#include <engine/math/Vec2.h>

namespace playrules {

/// A carrier whose first ball (its foot at world height `ballWorldY`, `ballHeight` tall) still reaches
/// within 15 units of the top edge or beyond it cannot be hit yet.
bool carrierAboveScreen(float ballWorldY, float ballHeight);
/// A flyer counts only while the player can see its symbol: once no more than those same 15 units of the
/// symbol's box (in world coordinates) lie beyond any edge of the screen.
bool flyerSymbolOnScreen(const engine::Rect& symbolBox);

/// The pace of the field's time while the time spell runs: everything that moves goes at half speed.
inline constexpr float SLOW_TIME_PACE = 0.5f;
/// Seconds of the time spell: ten, raised by the spell-time buff (percent).
float slowSpellSeconds(int spellTimeBuff);
/// Seconds of the coin spell: ten, plus a tenth of a second per buff percent.
float doubleCoinSeconds(int spellTimeBuff);
/// Pixels per frame a frog rises at: the fall speed's size, so the slow-fall buff slows it too.
float frogRiseSpeed(int slowFallBuff);

/// Where the combo's count is drawn, in screen units: its left edge and its scale.
struct ComboCountPlace {
    float left = 0.0f;
    float scale = 1.0f;
};
/// The count goes just right of the combo word whose right edge is at `wordRight`; a count `countWidth`
/// wide that would pass the right edge moves left until it fits, and one wider than the screen is
/// shrunk to fit, so every count is drawn whole.
ComboCountPlace comboCountPlace(float wordRight, float countWidth);

/// Degrees the broken bottle's spell is turned by, atan(|y| / |720 - x|) of where the bottle was; 90 for
/// a bottle on the right edge.
float bottleSpellRotation(engine::Vec2 bottle);

}  // namespace playrules
