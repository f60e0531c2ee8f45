// The player's finger on the play field: the stroke capture (stroke/StrokeCapture.h) takes one touch at
// a time through the gate and keeps the stroke's points; this file shows its sparkles and trail
// (stroke/FingerTrail.h) and, at the lift, applies the verdict: a trail that fades in colour or in red,
// and the symbol applied in the same frame.

#include <engine/event/Touch.h>
#include <engine/platform/Log.h>
#include <engine/scene/MotionStreak.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"

using namespace engine;

bool ableToTouch = false;

namespace {

const char* const TAG = "TOUCH";

}  // namespace

void MainInterface::loadStrokeResources() {
    touch.looks.load(getFilePath("huafuhao", SUFFIX_PLIST), getFilePath("guesturepath", SUFFIX_PNG));
}

bool MainInterface::onTouchBegan(Touch* finger, Event*) {
    const Vec2 at = convertToNodeSpace(finger->getLocation());
    if (!touch.capture.begin(at, touch.strokeInputEnabled)) return false;
    removeStrokeTrail();
    if (touch.capture.drawing()) touch.strokeTrail = touch.looks.addTrail(*this, at, Color3B::WHITE, playlooks::BACKGROUND_Z);
    removeTouchParticles();
    touch.touchParticles = touch.looks.addSparkles(*this, at, playlooks::OVER_FIELD_Z);
    return true;
}

void MainInterface::onTouchMoved(Touch* finger, Event*) {
    // While strokes are not taken (the settings panel is open, or the run is lost) the sparkles stay
    // where the finger came down.
    if (!touch.capture.drawing()) return;
    const Vec2 at = convertToNodeSpace(finger->getLocation());
    if (touch.strokeTrail) touch.strokeTrail->setPosition(at);
    if (touch.touchParticles) touch.touchParticles->setPosition(at);
    touch.capture.move(at);
}

void MainInterface::onTouchEnded(Touch*, Event*) {
    touch.strokeHitCount = 0;
    removeTouchParticles();
    const strokerules::StrokeVerdict verdict = touch.capture.end(*touch.recognizer);
    using Kind = strokerules::StrokeVerdict::Kind;
    // A tap is no stroke; its trail stays until the next touch takes it away.
    if (verdict.kind == Kind::NO_STROKE || verdict.kind == Kind::TAP) return;

    GameController::getInstance()->runStatistics.countStroke(verdict.confident());
    FingerTrail::fadeOut(touch.strokeTrail, verdict.confident());
    if (!verdict.confident()) {
        log::debug(TAG, "weak stroke of %zu points: \"%s\" scores only %.3f", verdict.points, verdict.recognized->name.c_str(),
                   verdict.recognized->score);
        return;
    }
    if (verdict.flat) {
        log::debug(TAG, "stroke of %zu points recognized as symbol %d (a flat line)", verdict.points, int(verdict.symbol));
    } else {
        log::debug(TAG, "stroke of %zu points recognized as symbol %d (\"%s\", score %.3f)", verdict.points, int(verdict.symbol),
                   verdict.recognized->name.c_str(), verdict.recognized->score);
    }
    applySymbol(verdict.symbol);
}

void MainInterface::onTouchCancelled(Touch*, Event*) {
    touch.strokeHitCount = 0;
    touch.capture.cancel();
    removeTouchParticles();
    removeStrokeTrail();
    log::debug(TAG, "touch cancelled: the stroke is dropped");
}

void MainInterface::removeStrokeTrail() { FingerTrail::remove(touch.strokeTrail); }

void MainInterface::removeTouchParticles() { FingerTrail::remove(touch.touchParticles); }
