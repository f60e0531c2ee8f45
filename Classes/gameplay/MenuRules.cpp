/*
 * Picks the settings button's use from phase and step alone; a pairing not named here gives NONE.
 */
#include "gameplay/MenuRules.h"

#include "app/PlayPhase.h"
#include "gameplay/MainInterface.h"

namespace menurules {

SettingsUse settingsUse(int playPhase, int animationStep, bool stepEnded) {
    if (playPhase == PHASE_OPENING) {
        return animationStep == MainInterface::STEP_READY ? SettingsUse::OVER_PROP_PANEL : SettingsUse::NONE;
    }
    if (!isLivePhase(playPhase)) return SettingsUse::NONE;
    switch (animationStep) {
    case MainInterface::STEP_PLAY: return stepEnded ? SettingsUse::PAUSE_PLAY : SettingsUse::NONE;
    // These two steps allow the pause while their frames still play; only STEP_PLAY waits for
    // stepEnded.
    case MainInterface::STEP_SETTINGS_CLOSE:
    case MainInterface::STEP_REVIVED: return SettingsUse::PAUSE_PLAY;
    default: return SettingsUse::NONE;
    }
}

}  // namespace menurules
