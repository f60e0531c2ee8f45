// The player's strokes in the tutorial, taken by the play field's own stroke capture: every touch is
// taken, one at a time, with a white trail and sparkles under the finger, and at the lift the verdict of
// the stroke rules is applied. A confident stroke fades out tinted, any other red; whatever the score, a
// stroke whose symbol is the balloon's bursts it, once per lesson.

#include <engine/event/Touch.h>
#include <engine/platform/Log.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/ParticleSystem.h>

#include "objects/GameSprite.h"
#include "screens/GuideInterface.h"
#include "screens/GuideInterfaceRules.h"

using namespace engine;

namespace {
const char* const TAG = "GUIDE";
/// Over the clouds (1), which drift where the player draws; the sparkles, added after it, above it.
constexpr int TRAIL_Z = 2;
constexpr int PARTICLE_Z = 2;
}  // namespace

bool GuideInterface::onTouchBegan(Touch* touch, Event*) {
    const Vec2 at = touch->getLocation();
    if (!capture.begin(at, true)) return false;
    FingerTrail::remove(strokeTrail);
    // A touch the system cancelled without telling may have left its sparkles behind.
    FingerTrail::remove(touchParticles);
    strokeTrail = looks.addTrail(*this, at, Color3B::WHITE, TRAIL_Z);
    touchParticles = looks.addSparkles(*this, at, PARTICLE_Z);
    return true;
}

void GuideInterface::onTouchMoved(Touch* touch, Event*) {
    if (!capture.drawing()) return;
    const Vec2 at = touch->getLocation();
    if (strokeTrail) strokeTrail->setPosition(at);
    if (touchParticles) touchParticles->setPosition(at);
    capture.move(at);
}

void GuideInterface::onTouchEnded(Touch*, Event*) {
    FingerTrail::remove(touchParticles);
    const strokerules::StrokeVerdict verdict = capture.end(*recognizer);
    if (verdict.kind == strokerules::StrokeVerdict::Kind::NO_STROKE) return;
    if (verdict.kind != strokerules::StrokeVerdict::Kind::TAP) applyVerdict(verdict);
    // A tap (fewer than two points) or a weak stroke fades red, whatever it burst.
    FingerTrail::fadeOut(strokeTrail, verdict.confident());
}

void GuideInterface::onTouchCancelled(Touch*, Event*) {
    // Nothing the finger drew counts: no burst, and no trail left on the field.
    capture.cancel();
    FingerTrail::remove(touchParticles);
    FingerTrail::remove(strokeTrail);
}

void GuideInterface::applyVerdict(const strokerules::StrokeVerdict& verdict) {
    if (verdict.recognized) {
        log::debug(TAG, "name:%s,result.score::%f", verdict.recognized->name.c_str(), verdict.recognized->score);
    } else {
        log::debug(TAG, "a flat stroke of %zu points: the line %d", verdict.points, int(verdict.symbol));
    }
    if (balloon && orc && guide::burstsBalloon(verdict.symbol, balloon->getSymbolType(), canBurst)) {
        canBurst = false;
        balloonCrack(balloon);
        orcDrop(orc);
        stopDemonstration();
    }
}
