// Pause and resume under the settings panel. Everything that moves on the field stops where it stands:
// the frame step, the layer's timers (the fireball's steering, the black hole's turn, the countdowns),
// and every object, effect, prop and the princess with their actions and animations. The UI layout
// keeps running, since the panel itself slides in, and so do the finger's sparkles and trail.
//
// The question whether to leave the game holds live play the same way, without the panel, and the
// layout too: it may open during a countdown, whose frames would otherwise start the wave behind it.

#include <engine/base/Director.h>
#include <engine/base/Scheduler.h>
#include <engine/platform/Log.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/ParticleSystem.h>
#include <engine/scene/Scene.h>
#include <engine/ui/Widget.h>

#include "gameplay/MainInterface.h"

using namespace engine;

namespace {

const char* const TAG = "PLAY";

/// Pauses or resumes a node and everything under it: schedules, actions, listeners; an animation is
/// stepped by its node's schedule, so it stops with it.
void setTreePaused(Node* node, bool paused) {
    if (paused) {
        node->pause();
    } else {
        node->resume();
    }
    for (Node* child : node->getChildren()) setTreePaused(child, paused);
}

}  // namespace

void MainInterface::pausePlay() {
    // Only live play pauses: a second pause would lose the phase to go back to, and the defeat panel
    // and the results wait for their own buttons.
    if (!isLivePhase(playPhase)) return;
    phaseBeforePause = playPhase;
    playPhase = PHASE_PAUSED;
    touch.strokeInputEnabled = false;
    if (menus.pauseShade) menus.pauseShade->setVisible(true);
    if (menus.settingsPanel) menus.settingsPanel->setSwallowTouches(true);
    switchAnimation(STEP_SETTINGS_OPEN);
    // The layer's own timers, not its touch listener: a touch still shows the finger's sparkles.
    Director::getInstance()->getScheduler().pauseTarget(this);
    setFieldPaused(true);
    unscheduleUpdate();
}

void MainInterface::resumePlay() {
    if (playPhase != PHASE_PAUSED) return;
    playPhase = phaseBeforePause;
    phaseBeforePause = PHASE_PAUSED;
    if (menus.settingsPanel) menus.settingsPanel->setSwallowTouches(false);
    if (menus.pauseShade) menus.pauseShade->setVisible(false);
    Director::getInstance()->getScheduler().resumeTarget(this);
    setFieldPaused(false);
    switchAnimation(STEP_SETTINGS_CLOSE);
    touch.strokeInputEnabled = true;
    scheduleUpdate();
}

void MainInterface::setFieldPaused(bool paused) {
    for (Node* child : getChildren()) {
        const bool notTheField = child == ui.root || child == menus.pauseShade || child == menus.shopContainer ||
                                 child == touch.strokeTrail || child == touch.touchParticles;
        if (!notTheField) setTreePaused(child, paused);
    }
}

void MainInterface::onLeaveQuestionOpened() {
    Menus::QuestionHold& hold = menus.questionHold;
    if (hold.field || hold.timers) return;
    Scheduler& scheduler = Director::getInstance()->getScheduler();
    const bool timersRunning = !scheduler.isTargetPaused(this);
    if (isLivePhase(playPhase)) {
        hold.field = true;
        hold.phaseBeforePause = phaseBeforePause;
        hold.strokeInputEnabled = touch.strokeInputEnabled;
        phaseBeforePause = playPhase;
        playPhase = PHASE_PAUSED;
        touch.strokeInputEnabled = false;
        setFieldPaused(true);
        if (ui.root) setTreePaused(ui.root, true);
    } else if (playPhase != PHASE_DEFEATED || !timersRunning) {
        // The prop panel, the shop, the settings' pause, a revive being asked about: nothing there moves
        // on by itself.
        return;
    }
    // The frame step too: a paused target's update waits with its timers.
    hold.timers = timersRunning;
    if (timersRunning) scheduler.pauseTarget(this);
    log::debug(TAG, "the leave question holds the %s", hold.field ? "field" : "defeat panel's countdown");
}

void MainInterface::onLeaveQuestionClosed() {
    Menus::QuestionHold& hold = menus.questionHold;
    if (hold.field) {
        playPhase = phaseBeforePause;
        phaseBeforePause = hold.phaseBeforePause;
        touch.strokeInputEnabled = hold.strokeInputEnabled;
        setFieldPaused(false);
        if (ui.root) setTreePaused(ui.root, false);
    }
    if (hold.timers) Director::getInstance()->getScheduler().resumeTarget(this);
    if (hold.field || hold.timers) log::debug(TAG, "the leave question went: play goes on");
    hold = {};
}
