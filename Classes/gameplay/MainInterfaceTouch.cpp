// The player's finger on the play field: one touch at a time through the gate, sparkles under the finger,
// a trail behind it and a point every 2 units; at the lift the recognizer's verdict, a trail that fades
// in colour or in red, and the symbol applied in the same frame.

#include <cstdlib>

#include <engine/action/Actions.h>
#include <engine/event/Touch.h>
#include <engine/platform/Log.h>
#include <engine/render/Texture2D.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/ParticleSystem.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/StrokeRules.h"

using namespace engine;

bool ableToTouch = false;

namespace {

const char* const TAG = "TOUCH";
constexpr float TRAIL_FADE = 600.0f;  ///< seconds a trail point lives: the trail stays until it is faded out
constexpr float TRAIL_SEGMENT = 1.0f;
constexpr float TRAIL_WIDTH = 10.0f;
constexpr float TRAIL_FADE_OUT = 0.5f;
constexpr float PARTICLES_SCALE = 0.5f;

}  // namespace

void MainInterface::loadStrokeResources() {
    // Read once: every touch makes its sparkles from these settings, picture found.
    touch.fingerParticles = ParticleConfig::loadFromFile(getFilePath("huafuhao", SUFFIX_PLIST));  // logs a missing or damaged file
    touch.trailTexture.reset(TextureCache::getInstance().addImage(getFilePath("guesturepath", SUFFIX_PNG)));
}

bool MainInterface::onTouchBegan(Touch* finger, Event*) {
    if (!ableToTouch) return false;
    ableToTouch = false;
    removeStrokeTrail();
    const Vec2 at = convertToNodeSpace(finger->getLocation());
    if (touch.strokeInputEnabled) {
        touch.strokePoints.clear();
        startTrail(at);
    }
    removeTouchParticles();
    if (touch.fingerParticles) {
        if (ParticleSystemQuad* sparkles = ParticleSystemQuad::createWithConfig(*touch.fingerParticles)) {
            sparkles->setPosition(at);
            sparkles->setScale(PARTICLES_SCALE);
            addChild(sparkles, playlooks::OVER_FIELD_Z);
            touch.touchParticles = sparkles;
        }
    }
    return true;
}

void MainInterface::startTrail(const Vec2& at) {
    MotionStreak* trail = MotionStreak::create(TRAIL_FADE, TRAIL_SEGMENT, TRAIL_WIDTH, Color3B::WHITE, touch.trailTexture.get());
    if (!trail) return;
    trail->setFastMode(false);
    trail->setPosition(at);
    addChild(trail, playlooks::BACKGROUND_Z);
    touch.strokeTrail = trail;
}

void MainInterface::onTouchMoved(Touch* finger, Event*) {
    // Without a trail strokes are not taken (the settings panel is open, or the run is lost): the
    // sparkles stay where the finger came down.
    if (!touch.strokeTrail) return;
    const Vec2 current = convertToNodeSpace(finger->getLocation());
    const Vec2 previous = convertToNodeSpace(finger->getPreviousLocation());
    touch.strokeTrail->setPosition(current);
    if (touch.touchParticles) touch.touchParticles->setPosition(current);
    playrules::appendMoveSamples(touch.strokePoints, previous, current);
}

void MainInterface::onTouchEnded(Touch*, Event*) {
    ableToTouch = true;
    touch.strokeHitCount = 0;
    removeTouchParticles();
    if (!touch.strokeTrail) return;
    // A tap is no stroke; its trail stays until the next touch takes it away.
    if (touch.strokePoints.size() < 2) return;

    const Vec2 first = touch.strokePoints.front();
    const Vec2 last = touch.strokePoints.back();
    const GestureRecognizer::RecognitionResult result = touch.recognizer->recognize(touch.strokePoints);
    const bool accepted = playrules::strokeAccepted(result.score);
    GameController::getInstance()->runStatistics.countStroke(accepted);
    if (!accepted) {
        log::debug(TAG, "weak stroke of %zu points: \"%s\" scores only %.3f", touch.strokePoints.size(), result.name.c_str(),
                   result.score);
        fadeStrokeTrail(Color3B::RED);
        return;
    }
    fadeStrokeTrail(Color3B(255, playrules::trailGreen(lrand48()), 255));
    const GestureRecognizer::GestureSymbolType symbol = playrules::strokeSymbol(result.name, result.symbolType, first, last);
    log::debug(TAG, "stroke of %zu points recognized as symbol %d (\"%s\", score %.3f)", touch.strokePoints.size(),
               int(symbol), result.name.c_str(), result.score);
    applySymbol(symbol);
}

void MainInterface::onTouchCancelled(Touch*, Event*) {
    ableToTouch = true;
    touch.strokeHitCount = 0;
    touch.strokePoints.clear();
    removeTouchParticles();
    removeStrokeTrail();
    log::debug(TAG, "touch cancelled: the stroke is dropped");
}

void MainInterface::fadeStrokeTrail(const Color3B& colour) {
    MotionStreak* trail = touch.strokeTrail;
    trail->setColor(colour);
    trail->runAction(Sequence::create(FadeOut::create(TRAIL_FADE_OUT), CallFunc::create([this, trail] {
        trail->reset();
        if (touch.strokeTrail == trail) touch.strokeTrail = nullptr;
        trail->removeFromParent();
    })));
}

void MainInterface::removeTouchParticles() {
    if (!touch.touchParticles) return;
    touch.touchParticles->removeFromParent();
    touch.touchParticles = nullptr;
}
