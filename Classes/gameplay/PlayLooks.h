#pragma once
// How the play layer stacks and dresses what it shows, in one place: the z-orders of the layer's
// children and of the few nodes it hangs inside them, how each orc kind looks, and what a revive costs.
// Children of the same z-order are drawn in the order they were added; among the falling objects the
// frame step keeps the lower ones in front (sortGameSprite).

#include "objects/SpriteType.h"

namespace playlooks {

// --- the play layer's children, back to front ---------------------------------------------------------

/// The period's pictures and clouds; the airship, its bombs and the finger's trail come in among them.
inline constexpr int BACKGROUND_Z = 0;
/// The helicopter, the magic ball and the magic bottle; the lightning's flash.
inline constexpr int EXTRA_Z = 1;
/// Bursts, puffs and the spells' animations, the combo, the black hole, the airship's battle bar and the
/// princess walking on the ground.
inline constexpr int EFFECT_Z = 2;
/// The orcs, and the shield they run into.
inline constexpr int ORC_Z = 3;
/// What flies over the field: the fireball, and the sparkles under the finger.
inline constexpr int OVER_FIELD_Z = 4;
/// The one shade over the whole field: the timed spells' dark overlay and the shade under the settings
/// panel. Above everything that moves, the fireball and the sparkles too, so that a paused field shows
/// nothing bright through it; below the layout, whose panels stand over it.
inline constexpr int OVERLAY_Z = 5;
/// The "mainUI" layout: the in-play bar and every panel.
inline constexpr int UI_Z = 6;
/// In front of the layout: the pending spell's icon and the coins a finished orc spills (and the bar's
/// counters where a damaged layout has no bar to write them on).
inline constexpr int FRONT_Z = 7;
/// The magic house, over everything while it is open.
inline constexpr int SHOP_Z = 8;

// --- inside the nodes the layer makes -----------------------------------------------------------------

/// An object's animation inside it, in front of its balloons.
inline constexpr int BODY_Z = 1;
/// What the layer hangs on an object: a puff on a balloon or a helicopter, the airship's coins, check
/// marks and ring.
inline constexpr int ON_OBJECT_Z = 2;
/// The fire spirit on the princess (on the layer, among the orcs, when there is no princess).
inline constexpr int ON_PRINCESS_Z = 3;
/// The digit labels and pictures the layer adds inside the layout's panels, in front of what the
/// layout put there: the in-play bar's coins and score among them.
inline constexpr int ON_PANEL_Z = 7;

// --- looks -------------------------------------------------------------------------------------------

/// How an orc of a kind looks: its animation and the scale it is drawn at.
struct OrcLook {
    const char* animation;
    float scale;
};
/// A thin orc for any kind that is no orc.
OrcLook orcLook(SpriteType kind);
/// An orc turned into a frog.
inline constexpr const char* FROG_ANIMATION = "qingwadong";

/// Coins a revive costs.
inline constexpr int REVIVE_PRICE = 10000;

}  // namespace playlooks
