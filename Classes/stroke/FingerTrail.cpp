/*
 * Draws what follows a finger: a coloured streak and sparkles. load comes first, since it keeps
 * the sparkle configuration and both pictures that addTrail and addSparkles use for each touch.
 * Those two return a pointer for the caller to hold while the parent node owns the object; fadeOut
 * and the remove methods take that pointer by reference and null it when the node goes.
 */
#include "stroke/FingerTrail.h"

#include <cstdlib>

#include <engine/action/Actions.h>
#include <engine/render/Texture2D.h>
#include <engine/scene/MotionStreak.h>

#include "stroke/StrokeRules.h"

using namespace engine;

void FingerTrail::load(const std::string& sparklesFile, const std::string& trailPicture) {
    m_sparkles = ParticleConfig::loadFromFile(sparklesFile);  // logs a missing or damaged file
    // The sparkles' own picture too: held here, every touch's sparkles find it in the cache.
    m_sparklesPicture.reset(m_sparkles && !m_sparkles->textureFileName.empty()
                                ? TextureCache::getInstance().addImage(m_sparkles->textureFileName)
                                : nullptr);
    m_trailPicture.reset(TextureCache::getInstance().addImage(trailPicture));
}

MotionStreak* FingerTrail::addTrail(Node& parent, Vec2 at, const Color3B& colour, int z) const {
    MotionStreak* trail = MotionStreak::create(TRAIL_FADE, TRAIL_SEGMENT, TRAIL_WIDTH, colour, m_trailPicture.get());
    if (!trail) return nullptr;
    trail->setFastMode(false);
    trail->setPosition(at);
    parent.addChild(trail, z);
    return trail;
}

ParticleSystemQuad* FingerTrail::addSparkles(Node& parent, Vec2 at, int z, float scale) const {
    // Without a loaded configuration a touch simply gets no sparkles; addTrail does not depend on
    // it.
    if (!m_sparkles) return nullptr;
    ParticleSystemQuad* sparkles = ParticleSystemQuad::createWithConfig(*m_sparkles);
    if (!sparkles) return nullptr;
    sparkles->setPosition(at);
    sparkles->setScale(scale);
    parent.addChild(sparkles, z);
    return sparkles;
}

void FingerTrail::fadeOut(MotionStreak*& trail, bool good) {
    MotionStreak* fading = trail;
    if (!fading) return;
    fading->setColor(good ? strokerules::goodTrailTint(lrand48()) : Color3B::RED);
    // The field lives in the layer that holds the trail as a child, so it outlives the trail's actions.
    MotionStreak** field = &trail;
    fading->runAction(Sequence::create(FadeOut::create(FADE_OUT_SECONDS), CallFunc::create([field, fading] {
        fading->reset();
        // A new touch may have put another trail in the field during the fade, so it is cleared
        // only if it still points to this one. Removal comes last, as it may destroy the trail.
        if (*field == fading) *field = nullptr;
        fading->removeFromParent();
    })));
}

void FingerTrail::remove(MotionStreak*& trail) {
    if (!trail) return;
    trail->reset();
    trail->removeFromParent();
    trail = nullptr;
}

void FingerTrail::remove(ParticleSystemQuad*& sparkles) {
    if (!sparkles) return;
    sparkles->removeFromParent();
    sparkles = nullptr;
}
