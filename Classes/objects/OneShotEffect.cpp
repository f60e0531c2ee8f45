#include "objects/OneShotEffect.h"

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>

using namespace engine;

Armature* createOneShotEffect(const std::string& animationName) {
    Armature* effect = Armature::create(animationName);
    if (!effect) return nullptr;
    effect->getAnimation()->setMovementEventCallFunc([](Armature* armature, MovementEventType type, const std::string&) {
        if (type == MovementEventType::COMPLETE || type == MovementEventType::LOOP_COMPLETE) armature->removeFromParent();
    });
    effect->getAnimation()->playWithIndex(0);
    return effect;
}
