#pragma once
// What the in-play bar's settings button does, apart from nodes: it is shown on every screen of the
// play layer, and it acts only where it can; elsewhere it is shown disabled.

namespace menurules {

enum class SettingsUse {
    OVER_PROP_PANEL,  ///< the prop panel: the settings open over it (nothing moves, nothing to pause)
    PAUSE_PLAY,       ///< live play: play pauses under the settings
    NONE,             ///< anywhere else: shown disabled
};

/// The button's use in `playPhase` (a PlayPhase) while `animationStep` (a MainInterface::AnimationStep)
/// plays, or once it has ended (`stepEnded`). Live play begins only when the play step has ended (its
/// frames take the banner away); the countdowns, the stage transition, the defeat panel with its revive
/// countdown (which the settings must not stop) and the results have no use for it.
SettingsUse settingsUse(int playPhase, int animationStep, bool stepEnded);

}  // namespace menurules
