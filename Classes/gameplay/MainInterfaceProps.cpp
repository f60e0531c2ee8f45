// The props of a run: the fire spirit and its fireballs, the shield (its contact is in the frame update)
// and the black hole that pulls in the first orcs of the stage; the prop counts and their check marks.

#include <string>
#include <vector>

#include <engine/action/Actions.h>
#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/base/Director.h>
#include <engine/platform/Log.h>
#include <engine/scene/Label.h>
#include <engine/scene/Sprite.h>

#include "app/GameController.h"
#include "common/RandomUtils.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/PlayRules.h"
#include "gameplay/PlayUiLookup.h"
#include "gameplay/PropRules.h"

using namespace engine;
using playui::showNumber;

namespace {

// Spends one of each owned prop as a run begins, then flies the fireballs and draws orcs into the
// black hole. fireSpiteMagic picks a target and schedules one of two step methods, which re-aims
// the ball at each tick until endFireball clears the ball, its target and its balloon together.
// Those pointers can be cleared in mid-flight, so the steps check them first. suckInToBlackHole
// starts one action per orc; the callback at its end counts the orc and may close the hole, which
// puts play back into the spawning phase.
const char* const TAG = "PLAY";
constexpr float HOVER_TIME = 1.2f;
constexpr float SUCTION_TIME = 1.6f;
constexpr float SUCKED_SCALE = 0.1f;
constexpr int MOVEMENT_SUCKED = 3;

/// A prop's animation, playing its first movement, hidden until play begins.
Armature* hiddenProp(const char* name) {
    Armature* prop = Armature::create(name);
    prop->getAnimation()->playWithIndex(0);
    prop->setVisible(false);
    return prop;
}

}  // namespace

// A count of 0 skips its prop and leaves the pointer as it was. With 3, 0 and 1 in hand the saved
// counts go to 2, 0, 1 and then to 2, 0, 0, because each call reads the other two counts afresh.
void MainInterface::initProp() {
    GameController* game = GameController::getInstance();
    const Size window = Director::getInstance()->getWinSize();
    // Each prop taken is saved at once: a run cut short by the system keeps the count it began with.
    if (game->getFire() > 0) {
        game->updateProp(game->getFire() - 1, game->getShield(), game->getBlackHole());
        ++game->runStatistics.propsUsed[0];
        if (props.fireSpirit) props.fireSpirit->removeFromParent();
        props.fireSpirit = hiddenProp("huojingling");
        props.fireSpirit->setAnchorPoint(Vec2(0.0f, 0.0f));
        if (Armature* princess = scenery.princess) {
            const Size body = princess->getContentSize();
            props.fireSpirit->setPosition(body.width / 2, body.height / 2);
            princess->addChild(props.fireSpirit, playlooks::ON_PRINCESS_Z);
        } else {
            addChild(props.fireSpirit, playlooks::ON_PRINCESS_Z);
        }
        // Up by half its height and down by the same, so the loop does not drift: a spirit 80 high
        // rises 40 in 1.2 seconds and sinks 40 in the next 1.2.
        const float hover = props.fireSpirit->getContentSize().height / 2;
        props.fireSpirit->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(HOVER_TIME, Vec2(0, hover)), MoveBy::create(HOVER_TIME, Vec2(0, -hover)))));
        props.fireSpitTimer = 0.0f;
    }
    if (game->getShield() > 0) {
        game->updateProp(game->getFire(), game->getShield() - 1, game->getBlackHole());
        ++game->runStatistics.propsUsed[1];
        if (props.shield) props.shield->removeFromParent();
        props.shield = hiddenProp("fanghuzhao");
        props.shield->setPosition(window.width * 0.5f, window.height * 0.25f);
        addChild(props.shield, playlooks::ORC_Z);
    }
    if (game->getBlackHole() > 0) {
        game->updateProp(game->getFire(), game->getShield(), game->getBlackHole() - 1);
        ++game->runStatistics.propsUsed[2];
        if (props.blackHole) props.blackHole->removeFromParent();
        props.blackHole = hiddenProp("quanpinxiaochu");
        props.blackHole->setPosition(window.width * 0.5f, window.height * 0.5f);
        addChild(props.blackHole, playlooks::EFFECT_Z);
    }
    // Runs after the props are taken, so labels and ticks show what is left: when the last shield
    // is taken, its count reads 0 and its tick goes.
    updateProp();
}

// --- the fire spirit ---------------------------------------------------------------------------------

void MainInterface::fireSpiteMagic() {
    if (!props.fireSpirit || targetableOrcs.empty()) return;
    randomInit();
    playSound("fireattack");
    GameSprite* target = targetableOrcs.at(size_t(getRandomNum(0, static_cast<int>(targetableOrcs.size()) - 1)));
    Balloon* balloon = nullptr;
    if (target->getSpriteType() != Bomb) {
        if (target->balloons.empty()) return;  // falling already: nothing to aim at
        balloon = target->balloons.at(size_t(getRandomNum(0, static_cast<int>(target->balloons.size()) - 1)));
    }

    // Comes after the early returns, so a failed pick leaves a flying ball alone, and before the
    // new fields are set, because it would clear them too.
    endFireball();  // one fireball at a time
    Sprite* ball = Sprite::create();
    Armature* fire = Armature::create("huoqiu");
    fire->setName("fire");
    fire->getAnimation()->playWithIndex(0);
    ball->addChild(fire);
    // The spirit may hang on the princess, so its origin goes through world space to reach this
    // layer's coordinates.
    ball->setPosition(convertToNodeSpace(props.fireSpirit->convertToWorldSpace(Vec2())));
    addChild(ball, playlooks::OVER_FIELD_Z);
    props.fireBall = ball;
    props.fireTarget = target;
    effects.fireTargetBalloon = balloon;
    if (balloon) {
        schedule([this](float dt) { adjustFireBallNormal(dt); }, "adjustFireBallNormal");
    } else {
        schedule([this](float dt) { adjustFireBallBomb(dt); }, "adjustFireBallBomb");
    }
}

void MainInterface::adjustFireBallNormal(float) {
    GameSprite* target = props.fireTarget;
    Balloon* balloon = effects.fireTargetBalloon;
    // balloonCrack sets the balloon pointer to null when something else bursts the balloon first,
    // and this is where the flight notices.
    if (!props.fireBall || !target || !balloon) {
        endFireball();  // the target fell or the balloon burst some other way
        return;
    }
    const Sprite* ball = balloon->findBall();
    const Vec2 aim = ball ? ball->convertToWorldSpace(Vec2(ball->getContentSize().width / 2, ball->getContentSize().height / 2))
                          : balloon->convertToWorldSpace(Vec2());
    const playrules::FireballStep step = playrules::fireballStep(convertToWorldSpace(props.fireBall->getPosition()), aim);
    if (!step.arrived) {
        props.fireBall->setPosition(convertToNodeSpace(step.position));
        return;
    }
    // The crack removes the node, but the carrier's list still holds the balloon, so the pointer
    // stays usable until eraseObject below.
    balloonCrack(balloon, false, 0.0f);
    if (target->balloons.size() == 1) {
        target->balloons.eraseObject(balloon);
        orcDrop(target, DROP_POPPED);
    } else {
        // arrangeBalloon looks the popped balloon up by name in the carrier's list, so it must run
        // before the erase. Of three balloons it lays out the other two anew.
        arrangeBalloon(target, balloon->getName());
        target->balloons.eraseObject(balloon);
    }
    endFireball();
}

void MainInterface::adjustFireBallBomb(float) {
    auto* bomb = dynamic_cast<NoneBalloonSprite*>(props.fireTarget);
    if (!props.fireBall || !bomb) {
        endFireball();
        return;
    }
    const Vec2 aim = bomb->getParent() ? bomb->getParent()->convertToWorldSpace(bomb->getPosition()) : bomb->getPosition();
    const playrules::FireballStep step = playrules::fireballStep(convertToWorldSpace(props.fireBall->getPosition()), aim);
    if (!step.arrived) {
        props.fireBall->setPosition(convertToNodeSpace(step.position));
        return;
    }
    bombExplode(bomb);
    endFireball();
}

// May be called with nothing in flight, as fireSpiteMagic and relive can do. Only one step key is
// in use at a time, and both are dropped without asking which.
void MainInterface::endFireball() {
    unschedule("adjustFireBallNormal");
    unschedule("adjustFireBallBomb");
    if (props.fireBall) props.fireBall->removeFromParent();
    props.fireBall = nullptr;
    props.fireTarget = nullptr;
    effects.fireTargetBalloon = nullptr;
}

// --- the black hole ----------------------------------------------------------------------------------

void MainInterface::suckInToBlackHole(GameSprite* orc) {
    if (!props.blackHole) return;
    playSound("blackhole");
    orc->suckedIn = true;
    // The hole is known to be open here, so balloonCrack leaves out its own pop sound. The orc
    // gets no orcDrop: the spiral below moves it instead.
    burstAllBalloons(orc);
    if (Armature* body = orc->getArmature()) body->getAnimation()->playWithIndex(MOVEMENT_SUCKED);

    const Size window = Director::getInstance()->getWinSize();
    auto* spiral = CardinalSplineTo::create(SUCTION_TIME, playrules::blackHoleSpiral(orc->getPosition(), props.blackHole->getPosition(), window), 0.0f);
    orc->runAction(Sequence::create(Spawn::create(spiral, ScaleTo::create(SUCTION_TIME, SUCKED_SCALE)), CallFunc::create([this, orc] {
        countKill(orc->getSpriteType());
        // The old value goes to blackHoleCloses while the new one is compared with the quota: for
        // the eighth orc they are 7 and 8.
        const int removedBefore = stage.removedCount++;
        // Last: the list may hold the orc's last reference.
        orc->removeFromParent();
        blackHoleSprites.eraseObject(orc);
        // Several orcs can be on their way at once; after one has closed the hole, the pointer is
        // null and the rest skip this.
        if (props.blackHole && playrules::blackHoleCloses(removedBefore, quota())) closeBlackHole();
        // An orc still on its way in when the hole closed may be the stage's last.
        if (playPhase == PHASE_SPAWNING && stage.removedCount == quota()) finishStageQuota();
    })));
}

// Needs an open hole: the pointer is used unchecked, and the callback above tests it first. Orcs
// still on their way keep the angle adjustAnggle gave them last, since its schedule stops here.
void MainInterface::closeBlackHole() {
    props.blackHole->removeFromParent();
    props.blackHole = nullptr;
    playPhase = PHASE_SPAWNING;
    phaseBeforePause = PHASE_BLACK_HOLE;
    unschedule("adjustAnggle");
    log::debug(TAG, "the black hole closes after %d orcs", stage.removedCount);
}

void MainInterface::adjustAnggle(float) {
    if (!props.blackHole) return;
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 hole = props.blackHole->getPosition();
    for (GameSprite* orc : blackHoleSprites) orc->setRotation(playrules::blackHoleRotation(orc->getPosition(), hole, window));
}

// --- the counts ----------------------------------------------------------------------------------------

void MainInterface::updateProp() {
    const GameController* game = GameController::getInstance();
    showNumber(ui.propCountLabels[0], game->getFire());
    showNumber(ui.propCountLabels[1], game->getShield());
    showNumber(ui.propCountLabels[2], game->getBlackHole());
    showCheckMarks();
}

void MainInterface::updateProp(float) {
    updateProp();
    showNumber(ui.moneyLabel, GameController::getInstance()->getMoney());
}

void MainInterface::showCheckMarks() {
    // A ticked row is a prop the next run will take along.
    const GameController* game = GameController::getInstance();
    // Fire, shield, black hole: the same order as the count labels and propsUsed, so an index
    // means one prop throughout.
    const int counts[3] = {game->getFire(), game->getShield(), game->getBlackHole()};
    for (int i = 0; i < 3; ++i) {
        if (ui.checkMarks[i]) ui.checkMarks[i]->setVisible(counts[i] > 0);
    }
}
