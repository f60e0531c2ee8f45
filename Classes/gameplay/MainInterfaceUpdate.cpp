// The frame update of live play: the spell timers, the phase step, the object pass (moving, removal on
// the outcome flags, kills, stage progress, the shield, defeat), the fire spirit and the princess; and
// the sorting, dropping, exploding and scrolling it relies on.

#include <algorithm>

#include <engine/action/Actions.h>
#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/Widget.h>

#include "app/GameController.h"
#include "common/RandomUtils.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/PlayRules.h"
#include "gameplay/SpellRules.h"
#include "objects/PlayField.h"

using namespace engine;

namespace {

// Advances live play by one frame: spell timers run down, objects are put in drawing order, the
// current phase takes its step, and then the object pass moves and removes objects. Drops and
// explosions only start an animation; its end callback sets the fall speed or the deathFinished
// flag, which the object pass picks up later. Kills counted there drive the score, the background
// and the end of the stage. Plain pointers to an object are cleared before it leaves
// activeSprites, as that list may hold its last reference.
constexpr float FIRE_SPIT_INTERVAL = 10.0f;
constexpr float PRINCESS_PACE = 54.0f;  ///< pixels per second
// The same value initStageUI gives the princess; the two have to change together.
constexpr float PRINCESS_SCALE = 0.6f;
constexpr float COIN_HOP = 0.5f;
// Movement indexes in the objects' animations. The end callbacks also compare movement names: 4
// goes with "kaishidiaoluo", 5 with "shandian" and 2 with "zha". If an index and its name stop
// matching, the callback never acts, and the object hangs in the air or the bomb is never removed.
constexpr int MOVEMENT_FALLING = 3;
constexpr int MOVEMENT_START_FALL = 4;
constexpr int MOVEMENT_STRUCK = 5;
constexpr int MOVEMENT_EXPLODE = 2;

}  // namespace

void MainInterface::update(float dt) {
    if (effects.slowActive) {
        // Spell timers use the plain frame time, not timeScale, so the slow spell does not
        // lengthen itself.
        effects.slowTimeLeft -= dt;
        if (effects.slowTimeLeft <= 0.0f) endSlowSpell();
    }
    if (effects.doubleCoinActive) {
        effects.doubleCoinTimeLeft -= dt;
        if (effects.doubleCoinTimeLeft <= 0.0f) {
            // The time is refilled when the spell runs out, so the next use finds a full ten
            // seconds.
            effects.doubleCoinTimeLeft = 10.0f;
            effects.doubleCoinActive = false;
            removeEffectNodes(effects.doubleCoinEffectNodes);
        }
    }
    // Raised by burstOnEntry during the object pass of an earlier frame; the effect node is taken
    // away here, outside that pass.
    if (effects.autoBurstEnded) {
        effects.autoBurstEnded = false;
        if (effects.autoBurstEffectNode) effects.autoBurstEffectNode->removeFromParent();
        effects.autoBurstEffectNode = nullptr;
    }
    sortGameSprite();
    randomInit();

    // Runs before the object pass, so a phase set by a step already holds for this frame's kills.
    // A phase set by the object pass takes its first step on the next frame.
    switch (playPhase) {
    case PHASE_SPAWNING: stepSpawning(dt); break;
    case PHASE_AIRSHIP_ARRIVING: stepAirshipArriving(); break;
    case PHASE_BOMB_RAIN: stepBombRain(dt); break;
    case PHASE_AIRSHIP_BATTLE: stepAirshipBattle(dt); break;
    case PHASE_AIRSHIP_LEAVING: stepAirshipLeaving(); break;
    case PHASE_BLACK_HOLE: stepBlackHole(dt); break;
    default: break;  // paused, defeated, shop and opening have no phase step
    }
    runObjectPass(dt);
    stepFireSpirit(dt);

    // Time is counted from the start of a walk, and the interval set by princessMove includes the
    // walk itself, so a new walk does not begin during the old one.
    if (scenery.princessTimer < scenery.princessMoveInterval) {
        scenery.princessTimer += dt;
    } else {
        scenery.princessTimer = 0.0f;
        princessMove();
    }
}

void MainInterface::endSlowSpell() {
    // Nothing to restore: the spell only ever slowed the field's pace, never an object's own speed.
    effects.slowActive = false;
    removeEffectNodes(effects.slowEffectNodes);
}

float MainInterface::timeScale() const { return effects.slowActive ? playrules::SLOW_TIME_PACE : 1.0f; }

// The lower edge of the top bar in this layer's coordinates, or the field's top if there is no
// bar. A bounding box is given in the coordinates of the node's parent, so the conversion goes
// through the bar's parent and not through the bar.
float MainInterface::ceiling() const {
    const Node* bar = menus.mainGamePanel ? menus.mainGamePanel->getChildByName("topbar") : nullptr;
    if (!bar || !bar->getParent()) return playfield::TOP;
    const Rect box = bar->getBoundingBox();
    return convertToNodeSpace(bar->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMinY()))).y;
}

void MainInterface::stepSpawning(float dt) {
    if (!stage.stageData || stage.spawnedCount >= quota()) return;  // the stage waits for its removals
    // The threshold is drawn anew every frame, between the base and base + random.
    const int extra = getRandomNum(0, static_cast<int>(stage.refreshIntervalRandom * 100.0f));
    // With a base of 2.0 and a random part of 0.5, extra is 0 to 50 and the threshold 2.0 to 2.5
    // seconds. As it is redrawn each frame, the first low draw ends the wait, so spawns lean
    // towards the short end.
    if (stage.spawnTimer < stage.refreshIntervalBase + static_cast<float>(extra) / 100.0f) {
        stage.spawnTimer += dt;
    } else {
        stage.spawnTimer = 0.0f;
        createGameSprite(false);
    }
}

void MainInterface::stepBlackHole(float dt) {
    // Five times the normal pace and without the random part: a base of 2 seconds gives one every
    // 0.4. The stage quota still limits the number.
    if (stage.spawnTimer < stage.refreshIntervalBase / 5.0f) {
        stage.spawnTimer += dt;
    } else {
        stage.spawnTimer = 0.0f;
        if (stage.spawnedCount < quota()) createGameSprite(true);
    }
    // A copy, so that the loop stays valid if suckInToBlackHole changes the list.
    const std::vector<GameSprite*> waiting(blackHoleSprites.begin(), blackHoleSprites.end());
    for (GameSprite* orc : waiting) {
        if (!orc->suckedIn) suckInToBlackHole(orc);
    }
    // Called every frame here because the object pass updates the background only while spawning.
    stepBackgroundProgress();
}

void MainInterface::runObjectPass(float dt) {
    // The index moves on only when the object stays. After index 2 is removed, the old index 3
    // takes its place and is handled next.
    for (size_t u = 0; u < activeSprites.size();) {
        GameSprite* object = activeSprites.at(u);
        // Asked again for each object, because the first one to hit the shield clears the pointer
        // and the rest must then pass.
        if (props.shield) touchShield(object);

        // Tested after the shield: a bomb without a body is finished as soon as it explodes, and
        // is then counted in this same turn.
        if (object->deathFinished) {
            const SpriteType kind = object->getSpriteType();
            if (kind != Bomb) flyCoinBurst(object->getPosition());
            countKill(kind);
            object->killCounted = true;
            removeActiveSprite(u);
            // Kills in other phases still score but do not count towards the quota. Objects that
            // leave by the screen edge are removed below without score or quota.
            if (playPhase == PHASE_SPAWNING) {
                ++stage.removedCount;
                if (stage.removedCount == quota()) {
                    finishStageQuota();
                } else {
                    stepBackgroundProgress();
                }
            }
            continue;
        }
        if (object->offScreen || (object->landed && object->getSpriteType() == MagicBottle)) {
            removeActiveSprite(u);
            continue;
        }

        // Flags raised by this call, such as leaving the screen, are acted on in the next frame's
        // pass.
        object->update(dt);
        if (object->burstOnEntry && isOrcKind(object->getSpriteType()) && !object->balloons.empty()) {
            burstOnEntry(object);
        } else if (object->reachedGround) {
            if (object->getSpriteType() == MagicBottle) return;  // it goes on the next frame; no defeat
            GameController::getInstance()->runStatistics.defeats.push_back({stage.stageCounter, int(object->getSpriteType())});
            // The running phase is saved before it is overwritten. The pass then ends at once, so
            // a second object on the ground cannot record another defeat in the same frame.
            phaseBeforePause = playPhase;
            playPhase = PHASE_DEFEATED;
            pupLoseLayer();
            return;
        }
        ++u;
    }
}

void MainInterface::finishStageQuota() {
    stage.removedCount = quota() + 1;  // so that the quota cannot match again
    // A stage with an airship is not counted as cleared here; it goes on to the airship phases.
    // Otherwise the next stage's data is set up at once.
    if (stage.stageData && stage.stageData->getAirshipAttackableDuration() >= 1) {
        playPhase = PHASE_AIRSHIP_ARRIVING;
    } else {
        ++GameController::getInstance()->runStatistics.stagesCleared;
        initStageData();
    }
}

// The caller has checked that there is a shield. The boxes are compared as they are, which
// requires the shield and the object to share a parent. An orc without balloons, for instance one
// already falling, passes without breaking it.
void MainInterface::touchShield(GameSprite* object) {
    const Rect shieldBox = props.shield->getBoundingBox();
    const bool touching = shieldBox.intersectsRect(object->getBoundingBox());
    if (touching && !object->balloons.empty() && isOrcKind(object->getSpriteType())) {
        breakShield();
        burstAllBalloons(object);
        orcDrop(object, DROP_STRUCK);
    } else if (touching && object->getSpriteType() == Bomb) {
        bombExplode(static_cast<NoneBalloonSprite*>(object));
        breakShield();
    }
}

void MainInterface::breakShield() {
    Armature* broken = props.shield;
    // Cleared before the breaking animation starts, so one shield stops one object; the node lives
    // on as shieldHitAnimation until the movement ends.
    props.shield = nullptr;
    props.shieldHitAnimation = broken;
    broken->getAnimation()->setMovementEventCallFunc([this](Armature* armature, MovementEventType type, const std::string&) {
        if (!playfield::movementEnded(type)) return;
        // A newer shield may have broken meanwhile; its pointer must not be cleared by the older
        // animation.
        if (props.shieldHitAnimation == armature) props.shieldHitAnimation = nullptr;
        armature->removeFromParent();
    });
    broken->getAnimation()->playWithIndex(2);
}

void MainInterface::burstOnEntry(GameSprite* object) {
    Balloon* first = object->balloons.at(0);
    const Sprite* ball = first->findBall();
    const float ballTop = ball ? first->convertToWorldSpace(ball->getPosition()).y + ball->getContentSize().height
                               : first->convertToWorldSpace(Vec2()).y;
    // The top of the first balloon's ball decides. If TOP were 1280, a ball at height 1200 and 90
    // high would reach 1290 and wait for a later frame.
    if (ballTop >= playfield::TOP) return;  // not yet wholly on screen

    object->burstOnEntry = false;
    const int count = static_cast<int>(object->balloons.size());
    // Count and copy are taken before the first balloon cracks, so each offset is reckoned from
    // the full set even if cracking changes the list.
    const std::vector<Balloon*> burst(object->balloons.begin(), object->balloons.end());
    for (Balloon* balloon : burst) {
        balloonCrack(balloon, true, float(playrules::burstOnEntryOffset(balloon->slotDigit(), count)));
    }
    object->balloons.clear();
    targetableOrcs.eraseObject(object);
    orcDrop(object, DROP_BURST_ON_ENTRY);
    // The last charge is used up; update removes the effect at the start of the next frame.
    if (effects.autoBurstCount == 0) effects.autoBurstEnded = true;
}

void MainInterface::removeActiveSprite(size_t index) {
    GameSprite* object = activeSprites.at(index);
    forgetObject(object);
    object->removeFromParent();
    activeSprites.erase(index);  // may delete it: nothing touches it after this
}

void MainInterface::forgetObject(GameSprite* object) {
    if (props.fireTarget == object) props.fireTarget = nullptr;
    // A balloon is recognised by its parent, as it goes away together with the object that carries
    // it.
    if (effects.fireTargetBalloon && effects.fireTargetBalloon->getParent() == object) effects.fireTargetBalloon = nullptr;
    targetableOrcs.eraseObject(object);
}

void MainInterface::flyCoinBurst(const Vec2& from) {
    Armature* coins = Armature::create("jinbizhua_xiao");
    coins->getAnimation()->playWithIndex(0);
    coins->setPosition(from);
    addChild(coins, playlooks::FRONT_Z);
    // One side is drawn for both curves, so the coins keep their direction. The second curve is
    // half as high as the first, and after two half seconds the node removes itself, so no pointer
    // to it is kept.
    const float side = getRandomNum(0, 1) == 0 ? -1.0f : 1.0f;
    const float x = from.x;
    const float y = from.y;
    const BezierConfig hop = {Vec2(x + 25 * side, y + 200), Vec2(x + 35 * side, y + 100), Vec2(x + 50 * side, y)};
    const BezierConfig bounce = {Vec2(x + 75 * side, y + 100), Vec2(x + 85 * side, y + 50), Vec2(x + 100 * side, y)};
    coins->runAction(Sequence::create(BezierTo::create(COIN_HOP, hop), BezierTo::create(COIN_HOP, bounce), RemoveSelf::create()));
}

void MainInterface::countKill(SpriteType kind) {
    GameController* game = GameController::getInstance();
    const int index = playrules::killIndex(kind);
    long long coins = 0;
    if (index >= 0) {
        // Kills under the double coin spell go to their own table, since their pay differs: 5 gold
        // for a kind yields 5 coins normally and 10 with the spell. The points below are not
        // doubled.
        int (&kills)[5] = effects.doubleCoinActive ? results.doubleKillsByKind : results.killsByKind;
        ++kills[index];
        // What the results will pay for this kill (before the gold buff), as they reckon it.
        coins = static_cast<long long>(game->enemyGold[index]) * (effects.doubleCoinActive ? 2 : 1);
    }
    // A kind without a row of its own pays no coins but scores like the first row.
    const int tableScore = game->enemyScore[index >= 0 ? index : 0];
    const int points = playrules::killScore(tableScore, buff(BUFF_SCORE));
    setShownScore(playrules::addToTotal(results.shownScore, points));
    game->runStatistics.countKill(index, points, coins);
}

void MainInterface::stepBackgroundProgress() {
    const int total = quota();
    // Without a quota there is no share to show, and the total must not reach the progress rules
    // as zero.
    if (total <= 0) return;
    const int opacity = playrules::progressOpacity(stage.removedCount, total);
    if (scenery.nextBaseSprite) scenery.nextBaseSprite->setOpacity(uint8_t(opacity));
    if (scenery.nextSceneSprite) scenery.nextSceneSprite->setOpacity(uint8_t(opacity));
    const bool dayStage = scenery.dayClouds[0] || scenery.dayClouds[1];
    for (Sprite* cloud : scenery.duskClouds) {
        if (!cloud) continue;
        // By day the dusk clouds come in with the dusk; at dusk they fade out as the stage goes on.
        const int next = dayStage ? opacity : playrules::fadedDuskCloudOpacity(cloud->getOpacity(), total);
        cloud->setOpacity(uint8_t(next));
    }
}

void MainInterface::stepFireSpirit(float dt) {
    // In other phases the timer stands still and resumes where it stopped.
    if (!props.fireSpirit || (playPhase != PHASE_SPAWNING && playPhase != PHASE_BOMB_RAIN)) return;
    if (props.fireSpitTimer < FIRE_SPIT_INTERVAL) {
        props.fireSpitTimer += dt;
        return;
    }
    props.fireSpitTimer = 0.0f;
    if (targetableOrcs.empty()) {
        props.fireSpitTimer = FIRE_SPIT_INTERVAL;  // fires as soon as there is a target
    } else {
        fireSpiteMagic();
    }
}

// Puts objects higher on the field earlier in the child list, so lower ones are drawn in front.
// Heights 100, 300, 200 become 300, 100, 200 after the first swap and end as 300, 200, 100.
// Children that are not sorted (finished objects, the airship, anything else) have a null entry
// and keep their places.
void MainInterface::sortGameSprite() {
    const std::vector<Node*>& children = getChildren();
    if (children.size() < 2) return;
    std::vector<GameSprite*> sortable;
    auto classify = [&] {
        sortable.clear();
        for (Node* child : children) {
            auto* sprite = dynamic_cast<GameSprite*>(child);
            sortable.push_back(sprite && !sprite->deathFinished && sprite->getSpriteType() != Airship ? sprite : nullptr);
        }
    };
    classify();
    bool resorted = false;
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        GameSprite* current = sortable[i];
        if (!current) continue;
        for (size_t j = i + 1; j < children.size(); ++j) {
            GameSprite* other = sortable[j];
            // Equal heights are left alone, so two objects side by side do not change order from
            // frame to frame.
            if (!other || other->getPositionY() <= current->getPositionY()) continue;
            swapChildren(current, other);
            if (!resorted && (children[i] != other || children[j] != current)) {
                // The engine put the child list in z order first (it was not, after additions): the
                // places seen so far are stale, so start over on the ordered list.
                resorted = true;
                classify();
                // The largest size_t wraps to 0 with the loop's increment, which restarts the sort
                // at the first child.
                i = size_t(-1);
                break;
            }
            // Keeps the side list parallel to the child list, which the engine has just swapped.
            std::swap(sortable[i], sortable[j]);
            current = other;
        }
    }
}

// Starts the fall of an object that has lost its balloons or was struck. It first stops being a
// target; then the drop type decides whether it falls at once or hangs still until a movement has
// ended.
void MainInterface::orcDrop(GameSprite* sprite, DropType type) {
    if (props.fireTarget == sprite) props.fireTarget = nullptr;
    sprite->dropping = true;
    if (isOrcKind(sprite->getSpriteType())) targetableOrcs.eraseObject(sprite);

    if (sprite->getSpriteType() == Frog) {
        const SpriteType kind = sprite->getPreSpriteType();
        // A frog becomes its former kind again before it falls, so the later kill is counted for
        // that kind. The body is replaced before it is read below, or the callback would be set on
        // the removed one.
        sprite->setSpriteType(kind);
        if (isOrcKind(kind)) {
            if (sprite->getArmature()) sprite->getArmature()->removeFromParent();
            Armature* body = Armature::create(playlooks::orcLook(kind).animation);
            body->setScale(sprite->getArmatureScale());
            sprite->addChild(body, playlooks::BODY_Z);
            sprite->setArmature(body);
        }
    }

    const float fall = playrules::fallSpeed(buff(BUFF_SLOW_FALL));
    Armature* body = sprite->getArmature();
    if (!body) {
        // Without a body no movement can end and release the fall, so it starts right away.
        sprite->setDropSpeed(fall);
        return;
    }
    auto fallAfter = [sprite, fall](const char* movement) {
        return [sprite, fall, movement](Armature* armature, MovementEventType event, const std::string& name) {
            // Ends of other movements are ignored, including that of the falling movement started
            // here. The name is kept as a plain pointer, so callers must pass string literals.
            if (!playfield::movementEnded(event) || name != movement) return;
            armature->getAnimation()->playWithIndex(MOVEMENT_FALLING);
            sprite->setDropSpeed(fall);
        };
    };
    switch (type) {
    case DROP_POPPED:
        sprite->setDropSpeed(0.0f);
        body->getAnimation()->setMovementEventCallFunc(fallAfter("kaishidiaoluo"));
        body->getAnimation()->playWithIndex(MOVEMENT_START_FALL);
        break;
    case DROP_BURST_ON_ENTRY:
        // No start movement here: the orc falls in the same frame in which its balloons burst.
        body->getAnimation()->playWithIndex(MOVEMENT_FALLING);
        sprite->setDropSpeed(fall);
        break;
    case DROP_STRUCK:
        sprite->setDropSpeed(0.0f);
        // Half speed, so the struck movement takes twice as long and the orc hangs there longer
        // before falling.
        body->getAnimation()->setSpeedScale(0.5f);
        body->getAnimation()->setMovementEventCallFunc(fallAfter("shandian"));
        body->getAnimation()->playWithIndex(MOVEMENT_STRUCK);
        break;
    }
}

void MainInterface::bombExplode(NoneBalloonSprite* bomb) {
    if (props.fireTarget == bomb) props.fireTarget = nullptr;
    // The bomb gives up its symbol, speed and place among the targets before the explosion starts,
    // so it blows up on the spot and is no longer aimed at while it does.
    bomb->setSymbolType(GestureRecognizer::Unknown);
    bomb->setDropSpeed(0.0f);
    targetableOrcs.eraseObject(bomb);
    Armature* body = bomb->getArmature();
    if (!body) {
        bomb->deathFinished = true;
        return;
    }
    // Counted as a finished bomb by the object pass once the explosion is over.
    body->getAnimation()->setMovementEventCallFunc([bomb](Armature*, MovementEventType type, const std::string& name) {
        if (playfield::movementEnded(type) && name == "zha") bomb->deathFinished = true;
    });
    body->getAnimation()->playWithIndex(MOVEMENT_EXPLODE);
}

// Moves one pixel per call whatever the frame time, so the speed depends on how often it is
// scheduled. Cloud 0 runs from 360 to 1080 and cloud 1 from -360 to 360. Both ranges are 720 long,
// so a pair that starts 720 apart stays so: at 1080 and 360 they jump back to 360 and -360
// together.
void MainInterface::bgScroll(float) {
    auto scroll = [](Sprite* (&clouds)[2]) {
        if (!clouds[0] || !clouds[1]) return;
        clouds[0]->setPositionX(clouds[0]->getPositionX() + 1.0f);
        clouds[1]->setPositionX(clouds[1]->getPositionX() + 1.0f);
        if (clouds[0]->getPositionX() >= 1080.0f) clouds[0]->setPositionX(360.0f);
        if (clouds[1]->getPositionX() >= 360.0f) clouds[1]->setPositionX(-360.0f);
    };
    scroll(scenery.dayClouds);
    scroll(scenery.duskClouds);
    // Kept apart from the sprite, so the place is still known if the cloud is replaced.
    if (scenery.duskClouds[0]) scenery.cloudPosition = scenery.duskClouds[0]->getPosition();
}

void MainInterface::princessMove() {
    Armature* princess = scenery.princess;
    if (!princess) return;
    randomInit();
    const bool heads = getRandomNum(0, 1) == 1;
    const float x = princess->getPositionX();
    const bool right = playrules::princessWalksRight(x, heads);
    const float quarterWidth = 0.25f * princess->getContentSize().width;
    const int distance = getRandomNum(0, playrules::princessWalkRange(x, quarterWidth, right));
    // Mirrored when she walks right, so the artwork itself looks left.
    princess->setScaleX(right ? -PRINCESS_SCALE : PRINCESS_SCALE);  // she faces where she walks
    // A constant pace: 108 pixels take 2 seconds. The next walk then starts 5 to 10 seconds after
    // this one began, as the pause of 3 to 8 seconds is added to the walking time.
    const float duration = static_cast<float>(distance) / PRINCESS_PACE;
    princess->getAnimation()->playWithIndex(1);
    princess->runAction(Sequence::create(MoveBy::create(duration, Vec2(right ? float(distance) : -float(distance), 0.0f)),
                                         CallFunc::create([princess] { princess->getAnimation()->playWithIndex(0); })));
    scenery.princessMoveInterval = duration + static_cast<float>(getRandomNum(3, 8));
}
