// The UI animation steps: each plays a frame range of the "mainUI" timeline; its last frame calls
// onFrameFinishedCallF, which moves the play-through on (the prop panel, the start, the countdown, play,
// the stage transition, defeat, results, settings). Also the per-second timer of the countdowns and the
// banner's scroll.

#include <engine/action/Actions.h>
#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/scene/Label.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/ActionTimeline.h>
#include <engine/ui/Button.h>

#include "app/GameController.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/PlayUiLookup.h"
#include "objects/PlayField.h"

using namespace engine;
using playui::shownNumber;
using playui::showNumber;

namespace {

constexpr float STAGE_CLEAR_PAUSE = 1.0f;
constexpr float BANNER_SLIDE = 60.0f;  ///< pixels per slide of the banner's strips
// Seconds per slide: 60 pixels in 0.4 s moves a strip at 150 pixels per second.
constexpr float BANNER_SLIDE_TIME = 0.4f;
constexpr int REVIVE_FRAME = 61;       ///< the bare play field, where a revive pauses the timeline

// First and last frame of a step, handed to the timeline as they stand.
struct FrameRange {
    int start;
    int end;
};

// Ties each step to its stretch of the "mainUI" timeline, so the numbers must follow the layout's
// frames. A step not listed gets the single frame 61, which is also where STEP_START ends.
FrameRange framesOf(MainInterface::AnimationStep step) {
    switch (step) {
    case MainInterface::STEP_READY: return {1, 30};
    case MainInterface::STEP_START: return {31, 61};
    case MainInterface::STEP_STAGE_CLEAR: return {62, 82};
    case MainInterface::STEP_NEXT_STAGE: return {83, 103};
    case MainInterface::STEP_COUNTDOWN: return {104, 134};
    case MainInterface::STEP_PLAY: return {135, 165};
    case MainInterface::STEP_DEFEAT: return {166, 226};
    case MainInterface::STEP_RESULT: return {227, 288};
    case MainInterface::STEP_SETTINGS_OPEN: return {351, 381};
    case MainInterface::STEP_SETTINGS_CLOSE: return {382, 412};
    case MainInterface::STEP_PROP_SETTINGS_OPEN: return {413, 443};
    case MainInterface::STEP_PROP_SETTINGS_CLOSE: return {444, 474};
    default: return {REVIVE_FRAME, REVIVE_FRAME};
    }
}

/// The countdown number pops: from small, past full size, back to it, then gone until the next.
void popCountdown(Label* label) {
    if (!label) return;
    // The zero-length actions set the starting look: a tenth of full size and opaque. The whole
    // pop lasts 0.6 + 0.1 + 0.1 = 0.8 s, less than the second each number stands, so it has ended
    // before the next one begins. It leaves the label transparent.
    label->runAction(Sequence::create(ScaleTo::create(0.0f, 0.1f), FadeIn::create(0.0f), ScaleTo::create(0.6f, 1.4f),
                                      ScaleTo::create(0.1f, 0.8f), ScaleTo::create(0.1f, 1.0f), FadeOut::create(0.0f)));
}

}  // namespace

// Records the step before playing it, because onFrameFinishedCallF and timer choose their branch
// by animationStep; playAnimation alone leaves that field as it was.
void MainInterface::switchAnimation(AnimationStep step) {
    animationStep = step;
    playAnimation(step);
}

void MainInterface::playAnimation(AnimationStep step) {
    menus.stepEnded = false;
    switch (step) {
    case STEP_READY:
        playPhase = PHASE_OPENING;
        showNumber(ui.moneyLabel, GameController::getInstance()->getMoney());
        break;
    case STEP_STAGE_CLEAR:
    // A stroke may be under way when the stage ends, so its trail goes along with the input.
    // beginPlay turns ableToTouch on again.
    case STEP_DEFEAT:
        ableToTouch = false;
        removeStrokeTrail();
        break;
    case STEP_COUNTDOWN:
        // Hidden by opacity while the step's frames play; the FadeIn in popCountdown brings it
        // back.
        if (ui.startCountdownLabel) ui.startCountdownLabel->setOpacity(0);
        break;
    // Nothing is played here: the timeline is parked and the method returns before setting the
    // callback, so stepEnded stays false.
    case STEP_REVIVED:
        if (ui.playUITimeline) ui.playUITimeline->gotoFrameAndPause(REVIVE_FRAME);
        refreshSettingsButton();
        return;
    default:
        break;
    }
    refreshSettingsButton();
    if (!ui.playUITimeline) {
        // Without its timeline (a damaged layout) the flow must still go on: the step ends next frame.
        if (step != STEP_READY) scheduleOnce([this](float) { onFrameFinishedCallF(); }, 0.0f, "stepEnd");
        return;
    }
    // STEP_READY leaves the timeline's callback as it finds it: nothing follows that step by
    // itself, since the prop panel waits for the player.
    if (step != STEP_READY) ui.playUITimeline->setLastFrameCallFunc(frameFinishedCallback);
    const FrameRange frames = framesOf(step);
    ui.playUITimeline->gotoFrameAndPlay(frames.start, frames.end, false);
}

// Chooses what follows the step that has just ended. Where a case calls switchAnimation, the new
// step has already cleared stepEnded again by the time the settings button is refreshed at the
// bottom.
void MainInterface::onFrameFinishedCallF() {
    menus.stepEnded = true;
    switch (animationStep) {
    case STEP_START:
        if (scenery.princess) scenery.princess->setVisible(true);
        switchAnimation(STEP_COUNTDOWN);
        break;
    case STEP_STAGE_CLEAR:
        // A pause between stages: scheduled, so the window, the sound and input stay alive.
        scheduleOnce([this](float) { switchAnimation(STEP_NEXT_STAGE); }, STAGE_CLEAR_PAUSE, "stageClearPause");
        break;
    case STEP_NEXT_STAGE:
        switchAnimation(STEP_COUNTDOWN);
        break;
    case STEP_COUNTDOWN:
        beginStartCountdown();
        break;
    case STEP_PLAY:
        beginPlay();
        break;
    case STEP_DEFEAT:
        // The defeat panel is up: the revive countdown starts (10 s, then the results).
        if (ui.reviveCountdownLabel) ui.reviveCountdownLabel->setVisible(true);
        // Both countdowns gather their time in this field; a leftover fraction would cut the first
        // second short.
        stage.countdownTimer = 0.0f;
        schedule([this](float dt) { timer(dt); }, "timer");
        break;
    case STEP_RESULT:
        if (effects.spellIcon) effects.spellIcon->setVisible(false);
        if (ui.reviveCountdownLabel) ui.reviveCountdownLabel->setVisible(false);
        results.resultRow = 0;
        showNumber(ui.moneyLabel, GameController::getInstance()->getMoney());
        computeResults();
        stage.countdownTimer = 0.0f;
        schedule([this](float dt) { scoreAddSE(dt); }, "scoreAddSE");
        break;
    case STEP_SETTINGS_OPEN:
    case STEP_PROP_SETTINGS_OPEN:
        addReturnButton();
        break;
    case STEP_SETTINGS_CLOSE:
        removeReturnButton();
        break;
    case STEP_PROP_SETTINGS_CLOSE:
        removeReturnButton();
        // Set directly, since switchAnimation would replay frames 1 to 30, put the phase back to
        // PHASE_OPENING and clear stepEnded.
        animationStep = STEP_READY;  // the prop panel as it was, its step ended
        break;
    default:
        break;
    }
    refreshSettingsButton();
}

void MainInterface::beginStartCountdown() {
    if (ui.scoreLabel) ui.scoreLabel->setVisible(true);
    // The two strips slide in opposite directions without end; inComingScrolls puts them back and
    // beginPlay stops them.
    if (ui.bannerTiao[0]) ui.bannerTiao[0]->runAction(RepeatForever::create(MoveBy::create(BANNER_SLIDE_TIME, Vec2(BANNER_SLIDE, 0))));
    if (ui.bannerTiao[1]) ui.bannerTiao[1]->runAction(RepeatForever::create(MoveBy::create(BANNER_SLIDE_TIME, Vec2(-BANNER_SLIDE, 0))));
    if (ui.bannerTimeline) ui.bannerTimeline->gotoFrameAndPlay(0, true);
    schedule([this](float dt) { inComingScrolls(dt); }, "inComingScrolls");
    // The number already on the label pops at once; the timer brings only the later ones.
    popCountdown(ui.startCountdownLabel);
    stage.countdownTimer = 0.0f;
    schedule([this](float dt) { timer(dt); }, "timer");
}

void MainInterface::beginPlay() {
    ableToTouch = true;
    if (ui.moneyLabel) ui.moneyLabel->setVisible(true);
    if (ui.scoreLabel) ui.scoreLabel->setVisible(true);
    if (ui.startCountdownLabel) {
        // Ready for the next stage's banner.
        ui.startCountdownLabel->setString("3");
        ui.startCountdownLabel->setVisible(true);
    }
    for (Sprite* strip : ui.bannerTiao) {
        if (strip) strip->stopAllActions();
    }
    if (props.fireSpirit) props.fireSpirit->setVisible(true);
    if (props.shield) {
        // Movement 1 plays first, then gives way to movement 0. The index check keeps the end of
        // movement 0 from starting it over.
        props.shield->getAnimation()->setMovementEventCallFunc([](Armature* armature, MovementEventType type, const std::string&) {
            if (playfield::movementEnded(type) && armature->getAnimation()->getCurrentMovementIndex() == 1) armature->getAnimation()->playWithIndex(0);
        });
        props.shield->getAnimation()->playWithIndex(1);
        props.shield->setVisible(true);
    }
    unschedule("inComingScrolls");
    // Without a black hole the phase is left unchanged here.
    if (props.blackHole) {
        props.blackHole->setVisible(true);
        playPhase = PHASE_BLACK_HOLE;
    }
    touch.strokeInputEnabled = true;
    scheduleUpdate();
    if (props.blackHole) schedule([this](float dt) { adjustAnggle(dt); }, "adjustAnggle");
}

// One scheduled callback serves both countdowns; in any other step a tick does nothing.
void MainInterface::timer(float dt) {
    if (animationStep == STEP_COUNTDOWN) {
        stepStartCountdown(dt);
    } else if (animationStep == STEP_DEFEAT) {
        stepReviveCountdown(dt);
    }
}

// Ticks add up to a second, and the tick after that changes the number. From "3", the changes give
// 2 and 1, which pop, then 0, which starts play.
void MainInterface::stepStartCountdown(float dt) {
    if (stage.countdownTimer < 1.0f) {
        stage.countdownTimer += dt;
        return;
    }
    stage.countdownTimer = 0.0f;
    Label* label = ui.startCountdownLabel;
    const int left = shownNumber(label) - 1;
    showNumber(label, left);
    if (left > 0) {
        popCountdown(label);
        return;
    }
    // The last pop left the label transparent. Its actions are stopped before the scale is reset,
    // so that none can overwrite it, and the label is made opaque again while hidden.
    if (label) {
        label->setVisible(false);
        label->stopAllActions();
        label->setScale(1.0f);
        label->runAction(FadeIn::create(0.0f));
    }
    unschedule("timer");
    switchAnimation(STEP_PLAY);
}

// The money is read on every tick, so the countdown can also end early if it falls below the price
// on the way.
void MainInterface::stepReviveCountdown(float dt) {
    Label* label = ui.reviveCountdownLabel;
    if (stage.countdownTimer < 1.0f) {
        stage.countdownTimer += dt;
    } else {
        stage.countdownTimer = 0.0f;
        showNumber(label, shownNumber(label) - 1);
        playSound("deathCountDown");
    }
    const int shown = shownNumber(label);
    // A player who can pay for a revive gets the whole countdown; one who cannot, only its first second.
    if (shown > 0 && GameController::getInstance()->getMoney() >= playlooks::REVIVE_PRICE) return;
    // Starting from 10, the first change shows 9 and ends the wait for a player who cannot pay;
    // one who can waits until 0.
    if (shown > 9) return;
    unschedule("timer");
    // The results follow only if the play-through is still defeated; in another phase the timer
    // just stops.
    if (playPhase == PHASE_DEFEATED) switchAnimation(STEP_RESULT);
}

// Only the second strip, the one moving left, is tested. Once its centre is half its width left of
// zero, both strips return to half that width: for a strip 720 wide, at -360 both go to 360.
void MainInterface::inComingScrolls(float) {
    Sprite* first = ui.bannerTiao[0];
    Sprite* second = ui.bannerTiao[1];
    if (!first || !second) return;
    const float half = second->getContentSize().width / 2;
    if (second->getPositionX() + half <= 0.0f) {
        first->setPositionX(half);
        second->setPositionX(half);
    }
}
