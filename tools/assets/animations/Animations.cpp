/*
 * Clears the pack's armature folder once, then has the six groups write their animations in turn.
 */
#include "animations/Animations.h"

#include "animations/AnimationSet.h"

namespace animations {

void makeAll(const art::Pack& pack) {
    pack.clearFolder("armature");
    makeOrcs(pack);
    makeCritters(pack);
    makeFlyers(pack);
    makeBurstEffects(pack);
    makeSpellEffects(pack);
    makeShowpieces(pack);
}

}  // namespace animations
