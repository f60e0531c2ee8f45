// The player's strokes in the tutorial. Every touch is taken: a white trail and sparkles follow the
// finger, the path is sampled every 2 units, and at the lift the tutorial's own recognizer judges it.
// A confident stroke fades out tinted, any other red; whatever the score, a stroke whose symbol is the
// balloon's bursts it, once per lesson.

#include <cstdlib>

#include <engine/action/Actions.h>
#include <engine/event/Touch.h>
#include <engine/platform/Log.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/ParticleSystem.h>
#include <engine/scene/Sprite.h>

#include "app/ResourcePaths.h"
#include "gesture/GeometricRecognizer.h"
#include "objects/GameSprite.h"
#include "screens/GuideInterface.h"
#include "screens/GuideInterfaceRules.h"

using namespace engine;

namespace {
const char* const TAG = "GUIDE";
constexpr float STROKE_FADE = 600.0f;
constexpr float STROKE_MIN_SEGMENT = 1.0f;
constexpr float STROKE_WIDTH = 10.0f;
constexpr float PARTICLE_SCALE = 0.5f;
constexpr int PARTICLE_Z = 2;
constexpr float FADE_OUT_SECONDS = 0.5f;
}  // namespace

bool GuideInterface::onTouchBegan(Touch* touch, Event*) {
    removeStrokeTrail();
    // A touch the system cancelled without telling may have left its sparkles behind.
    removeTouchParticles();
    strokePoints.clear();
    const Vec2 at = touch->getLocation();
    strokeTrail = MotionStreak::create(STROKE_FADE, STROKE_MIN_SEGMENT, STROKE_WIDTH, Color3B::WHITE,
                                       getFilePath("guesturepath", SUFFIX_PNG));
    if (strokeTrail) {
        strokeTrail->setPosition(at);
        addChild(strokeTrail);
    }
    touchParticles = ParticleSystemQuad::create(getFilePath("huafuhao", SUFFIX_PLIST));
    if (touchParticles) {
        touchParticles->setPosition(at);
        touchParticles->setScale(PARTICLE_SCALE);
        addChild(touchParticles, PARTICLE_Z);
    }
    return true;
}

// A stroke is under way while its trail exists. The sparkles are only looks: a pack without them still
// lets the player through the lessons.
void GuideInterface::onTouchMoved(Touch* touch, Event*) {
    if (!strokeTrail) return;
    const Vec2 at = touch->getLocation();
    strokeTrail->setPosition(at);
    if (touchParticles) touchParticles->setPosition(at);
    const std::vector<Vec2> samples = guide::strokeSamples(touch->getPreviousLocation(), at);
    strokePoints.insert(strokePoints.end(), samples.begin(), samples.end());
}

void GuideInterface::onTouchEnded(Touch*, Event*) {
    if (!strokeTrail) return;
    removeTouchParticles();
    judgeStroke();
}

void GuideInterface::onTouchCancelled(Touch*, Event*) {
    // Nothing the finger drew counts: no burst, and no trail left on the field.
    removeTouchParticles();
    removeStrokeTrail();
    strokePoints.clear();
}

void GuideInterface::judgeStroke() {
    bool confident = false;
    if (strokePoints.size() >= 2) {
        const bool vertical = guide::isVerticalStroke(strokePoints.front(), strokePoints.back());
        const GestureRecognizer::RecognitionResult result = recognizer->recognize(strokePoints);
        log::debug(TAG, "name:%s,result.score::%f", result.name.c_str(), result.score);
        confident = guide::isConfident(result.score);
        if (confident) strokeTrail->tintWithColor(guide::confidentTrailTint(lrand48()));
        const GestureRecognizer::GestureSymbolType drawn = guide::strokeSymbol(result, vertical);
        if (balloon && orc && guide::burstsBalloon(drawn, balloon->getSymbolType(), canBurst)) {
            canBurst = false;
            balloonCrack(balloon);
            orcDrop(orc);
            stopDemonstration();
        }
    }
    // A tap (fewer than two points) or a weak stroke fades red, whatever it burst.
    if (!confident) strokeTrail->setColor(Color3B::RED);
    fadeOutStrokeTrail();
}

void GuideInterface::fadeOutStrokeTrail() {
    MotionStreak* fading = strokeTrail;
    fading->runAction(Sequence::create(FadeOut::create(FADE_OUT_SECONDS), CallFunc::create([this, fading] {
        fading->reset();
        if (strokeTrail == fading) strokeTrail = nullptr;
        fading->removeFromParent();
    })));
}

void GuideInterface::removeStrokeTrail() {
    if (!strokeTrail) return;
    strokeTrail->reset();
    strokeTrail->removeFromParent();
    strokeTrail = nullptr;
}

void GuideInterface::removeTouchParticles() {
    if (!touchParticles) return;
    touchParticles->removeFromParent();
    touchParticles = nullptr;
}
