// Bursting balloons, which the shield, the burst-on-entry and revive need now and the player's strokes
// and spells use later; and the spells themselves, cast by conjure, which come with the player's hand.

#include <engine/action/Actions.h>
#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/scene/Sprite.h>

#include "gameplay/MainInterface.h"
#include "gameplay/PlayRules.h"
#include "objects/OneShotEffect.h"
#include "objects/PlayField.h"

using namespace engine;

namespace {
constexpr float ROPE_SWING = 0.5f;
constexpr int SECOND_ROW_ROPE_CUT = 55;
}  // namespace

void MainInterface::balloonCrack(Balloon* balloon, bool ropeMode, float offsetX) {
    if (!balloon) return;
    if (!props.blackHole) playSound("ballon");  // the black hole's own sound covers its bursts
    if (effects.fireTargetBalloon == balloon) effects.fireTargetBalloon = nullptr;
    Sprite* ball = balloon->findBall();
    const Vec2 local = ball ? ball->getPosition() : Vec2();

    if (!ropeMode) {
        const Vec2 world = balloon->convertToWorldSpace(local);
        balloon->removeFromParent();
        if (Armature* pop = createOneShotEffect("qiqiubaozha")) {
            pop->setPosition(convertToNodeSpace(world));
            addChild(pop);
        }
        return;
    }

    // Rope mode: the ball pops, and the loose string swings out before the balloon goes.
    Armature* pop = Armature::create("qiqiubie");
    pop->setPosition(local);
    if (ball) ball->removeFromParent();
    balloon->setBall(nullptr);
    balloon->addChild(pop);
    Sprite* rope = balloon->getChildByName<Sprite>("rope");
    int length = rope ? static_cast<int>(rope->getContentSize().height) : 0;
    if (balloon->slotDigit() > 2) length -= SECOND_ROW_ROPE_CUT;
    const float rise = playrules::ropeRise(length, offsetX);
    if (rope) rope->runAction(RotateTo::create(ROPE_SWING, playrules::ropeRotation(rise, offsetX)));
    pop->runAction(MoveTo::create(ROPE_SWING, Vec2(offsetX, rise - 5.0f)));
    pop->getAnimation()->setMovementEventCallFunc([balloon](Armature* effect, MovementEventType type, const std::string&) {
        if (!playfield::movementEnded(type)) return;
        effect->removeFromParent();
        balloon->removeFromParent();
    });
    pop->getAnimation()->playWithIndex(0);
}

void MainInterface::conjure(GestureRecognizer::GestureSymbolType) {
    // The seven spells come with the player's hand.
}
