#pragma once
// Where a play-through is: the value of MainInterface::playPhase. The numbers are the game's own; the
// remote-control state reports them, and the autoplay player reads them without the play layer.

enum PlayPhase : int {
    PHASE_SPAWNING = 0,          ///< the wave: orcs and the scheduled extras come until the quota is spawned
    PHASE_PAUSED = 1,            ///< the settings panel or the back key paused play
    PHASE_AIRSHIP_ARRIVING = 2,  ///< the quota is met on an airship stage; the airship flies in
    PHASE_BOMB_RAIN = 3,         ///< the airship hovers and drops batches of bombs
    PHASE_AIRSHIP_BATTLE = 4,    ///< its four windows show their symbols for a limited time
    PHASE_AIRSHIP_LEAVING = 5,   ///< the battle is over; it flies away, then the next stage starts
    PHASE_DEFEATED = 6,          ///< something reached the ground; the defeat panel waits
    PHASE_BLACK_HOLE = 7,        ///< the black-hole prop is sucking in the first orcs of a stage
    PHASE_SHOP = 8,              ///< the magic-house shop is open over the prop panel
    PHASE_OPENING = 10,          ///< the prop panel is shown; play has not begun
};

/// Live play: the field moves and strokes count. Only these phases pause under the settings panel.
inline bool isLivePhase(int phase) {
    switch (phase) {
    case PHASE_SPAWNING:
    case PHASE_AIRSHIP_ARRIVING:
    case PHASE_BOMB_RAIN:
    case PHASE_AIRSHIP_BATTLE:
    case PHASE_AIRSHIP_LEAVING:
    case PHASE_BLACK_HOLE:
        return true;
    default:
        return false;
    }
}
