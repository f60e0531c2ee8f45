/*
 * Builds animations that start at once and remove themselves from their parent through a movement
 * callback, so a caller keeps no pointer and does no cleanup.
 */
#include "objects/OneShotEffect.h"
#include "objects/PlayField.h"

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>

using namespace engine;

Armature* createOneShotEffect(const std::string& animationName, float speed) {
    Armature* effect = Armature::create(animationName);
    if (!effect) return nullptr;
    effect->getAnimation()->setSpeedScale(speed);
    // Set before playing starts, so no movement event is missed. The callback uses the armature it
    // is handed and captures nothing.
    effect->getAnimation()->setMovementEventCallFunc([](Armature* armature, MovementEventType type, const std::string&) {
        if (playfield::movementEnded(type)) armature->removeFromParent();
    });
    effect->getAnimation()->playWithIndex(0);
    return effect;
}

void addOneShotEffect(Node* parent, const std::string& animationName, const Vec2& at, int z, float speed) {
    if (!parent) return;
    if (Armature* effect = createOneShotEffect(animationName, speed)) {
        effect->setPosition(at);
        parent->addChild(effect, z);
    }
}
