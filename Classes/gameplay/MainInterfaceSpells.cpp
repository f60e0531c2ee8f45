// Bursting balloons (for strokes, spells, the props, the burst on entry and revive) and the seven spells
// conjure casts: slow time, the star blast, lightning, heart balloons, frogs, double coins and the drop.

#include <engine/action/Actions.h>
#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/platform/Log.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>

#include "app/GameController.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/PlayRules.h"
#include "gameplay/SpellRules.h"
#include "objects/OneShotEffect.h"
#include "objects/PlayField.h"

using namespace engine;

using GestureRecognizer::GestureSymbolType;

namespace {

// Bursts balloons and casts spells. balloonCrack handles the balloon's nodes and leaves the
// carrier's list to its caller, so dropping an orc goes in a fixed order: crack each balloon,
// clear the list, then orcDrop. conjure picks the cast method by symbol and counts the cast. The
// lasting spells keep their state and nodes in effects, and casting one again resets it instead of
// adding to it. Several spells walk activeSprites, the list that spawning fills.
constexpr float ROPE_SWING = 0.5f;
constexpr int SECOND_ROW_ROPE_CUT = 55;
const Vec2 CLOCK_AT(360, 840);
const Vec2 COINS_AT(360, 920);
constexpr float CLOCK_SPEED = 0.1f;
constexpr int AUTO_BURST_ORCS = 10;
constexpr float FROG_BALLOON_DROP = 30.0f;  ///< a frog's balloons hang from this far below its top
constexpr float SMOKE_SPEED = 0.5f;

/// The orcs a spell may work on: the three kinds and orcs turned into frogs.
bool carriesAnOrc(const GameSprite* object) {
    const SpriteType kind = object->getSpriteType();
    return isOrcKind(kind) || kind == Frog;
}

/// Still hanging in the air by its own balloons: neither falling nor about to lose them on entry.
bool hanging(const GameSprite* object) { return !object->dropping && !object->burstOnEntry && !object->balloons.empty(); }

}  // namespace

void MainInterface::balloonCrack(Balloon* balloon, bool ropeMode, float offsetX) {
    if (!balloon) return;
    if (!props.blackHole) playSound("ballon");  // the black hole's own sound covers its bursts
    // Without this the next fireball step would aim at a removed balloon; null makes it call
    // endFireball instead.
    if (effects.fireTargetBalloon == balloon) effects.fireTargetBalloon = nullptr;
    Sprite* ball = balloon->findBall();
    const Vec2 local = ball ? ball->getPosition() : Vec2();

    if (!ropeMode) {
        // Read before the removal, while the balloon still hangs on its carrier and can be placed
        // in the world. The effect goes on the layer, so it stays put as the carrier falls.
        const Vec2 world = balloon->convertToWorldSpace(local);
        balloon->removeFromParent();
        addOneShotEffect(this, "qiqiubaozha", convertToNodeSpace(world));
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
    // Slots 3 to 5 are the second row. A string 200 high swings out with length 145 there, and
    // with 200 in the first row.
    if (balloon->slotDigit() > 2) length -= SECOND_ROW_ROPE_CUT;
    const float rise = playrules::ropeRise(length, offsetX);
    if (rope) rope->runAction(RotateTo::create(ROPE_SWING, playrules::ropeRotation(rise, offsetX)));
    pop->runAction(MoveTo::create(ROPE_SWING, Vec2(offsetX, rise - 5.0f)));
    // The balloon stays a child of its carrier until this fires, so the swing is seen even though
    // castAutoBurst has cleared the list by then. The effect goes first, being the balloon's
    // child.
    pop->getAnimation()->setMovementEventCallFunc([balloon](Armature* effect, MovementEventType type, const std::string&) {
        if (!playfield::movementEnded(type)) return;
        effect->removeFromParent();
        balloon->removeFromParent();
    });
    pop->getAnimation()->playWithIndex(0);
}

void MainInterface::burstAllBalloons(GameSprite* carrier) {
    // Copies only the pointers: the list itself holds the balloons until clear, after the last
    // crack. The carrier is not dropped here; castThunder does that next, while suckInToBlackHole
    // does not.
    const std::vector<Balloon*> burst(carrier->balloons.begin(), carrier->balloons.end());
    for (Balloon* balloon : burst) balloonCrack(balloon, false, 0.0f);
    carrier->balloons.clear();
}

void MainInterface::conjure(GestureSymbolType spell) {
    switch (spell) {
    case GestureRecognizer::Spiral: castSlowTime(); break;
    case GestureRecognizer::Star: castStarBlast(); break;
    case GestureRecognizer::Thunder: castThunder(); break;
    case GestureRecognizer::Heart: castHearts(); break;
    case GestureRecognizer::Omega: castFrogs(); break;
    case GestureRecognizer::Phi: castDoubleCoins(); break;
    case GestureRecognizer::Beta: castAutoBurst(); break;
    // Returns instead of breaking, so a symbol that is no spell is not counted as cast.
    default: return;  // not a spell
    }
    ++GameController::getInstance()->runStatistics.spellsCast;
    log::debug("PLAY", "spell %d cast", int(spell));
}

bool MainInterface::showTimedSpell(Node* (&nodes)[2], const char* animation, const Vec2& at) {
    // A filled first slot means the spell is still shown; its nodes are kept and not doubled.
    // Whatever ends the spell has to set the slot to null, or the next cast shows nothing new.
    if (nodes[0]) return false;
    Armature* shown = Armature::create(animation);
    shown->setPosition(at);
    addChild(shown, playlooks::EFFECT_Z);
    nodes[0] = shown;
    LayerColor* overlay = LayerColor::create(Color4B(0, 0, 0, 50), playfield::WIDTH, playfield::TOP);
    addChild(overlay, playlooks::OVERLAY_Z);
    nodes[1] = overlay;
    return true;
}

void MainInterface::castSlowTime() {
    playSound("cutspeed");
    effects.slowActive = true;
    effects.slowTimeLeft = playrules::slowSpellSeconds(buff(BUFF_SPELL_TIME));
    // The field's pace is halved while it runs (timeScale); cast again, it only starts its time over.
    showTimedSpell(effects.slowEffectNodes, "jishiqi", CLOCK_AT);
    if (auto* clock = dynamic_cast<Armature*>(effects.slowEffectNodes[0])) {
        clock->getAnimation()->setSpeedScale(CLOCK_SPEED);
        clock->getAnimation()->playWithIndex(0);
    }
}

void MainInterface::castStarBlast() {
    playSound("star");
    addOneShotEffect(this, "mofazhenbaozha", playfield::MIDDLE, playlooks::EFFECT_Z);
    // Goes over a copy, so the loop does not depend on what bombExplode does to activeSprites.
    const std::vector<GameSprite*> field(activeSprites.begin(), activeSprites.end());
    for (GameSprite* object : field) {
        if (object->getSpriteType() != Bomb) continue;
        if (auto* bomb = dynamic_cast<NoneBalloonSprite*>(object)) bombExplode(bomb);
    }
}

void MainInterface::castThunder() {
    playSound("thunder");
    for (GameSprite* object : activeSprites) {
        // Thunder asks for hanging as well, or a falling orc would be dropped a second time.
        if (!carriesAnOrc(object) || !hanging(object)) continue;
        burstAllBalloons(object);
        orcDrop(object, DROP_STRUCK);
    }
    addOneShotEffect(this, "shandian", playfield::MIDDLE, playlooks::EXTRA_Z);
}

void MainInterface::castHearts() {
    playSound("heart");
    addOneShotEffect(this, "taoxintexiao", playfield::MIDDLE, playlooks::EFFECT_Z);
    for (GameSprite* object : activeSprites) {
        if (!carriesAnOrc(object)) continue;
        if (object->getSpriteType() == Warlock && !object->balloons.empty()) {
            // A warlock under the spell casts no more: its balloon stays a heart.
            object->symbolChangeStopped = true;
            if (Armature* body = object->getArmature()) body->getAnimation()->playWithIndex(0);
        }
        // Each balloon gets the same symbol whatever it had, so one shape answers them all. An
        // empty list changes nothing.
        for (Balloon* balloon : object->balloons) {
            object->changeBalloonSymbol(balloon, GestureRecognizer::HorizontalLine);
            addOneShotEffect(balloon, "yanwu", balloon->getPosition(), playlooks::ON_OBJECT_Z);
        }
    }
}

void MainInterface::castFrogs() {
    playSound("changefrog");
    for (GameSprite* object : activeSprites) {
        // Frogs fail the kind test, so a second cast does not turn them again and their recorded
        // orc kind is kept.
        if (!isOrcKind(object->getSpriteType()) || !hanging(object)) continue;
        if (Armature* body = object->getArmature()) body->removeFromParent();
        Armature* frog = Armature::create(playlooks::FROG_ANIMATION);
        object->addChild(frog, playlooks::BODY_Z);
        object->setArmature(frog);
        frog->getAnimation()->playWithIndex(0);
        // Has to come before the type changes, or Frog would be recorded in place of the orc's
        // kind.
        object->setPreSpriteType(object->getSpriteType());
        object->setSpriteType(Frog);
        object->setDropSpeed(playrules::frogRiseSpeed(buff(BUFF_SLOW_FALL)));
        for (Balloon* balloon : object->balloons) {
            // The frog's height replaces the orc's for the knot: with a frog 120 high the balloons
            // hang at 90.
            balloon->setPosition(0.0f, frog->getContentSize().height - FROG_BALLOON_DROP);
            addOneShotEffect(balloon, "yanwu", balloon->getPosition(), playlooks::ON_OBJECT_Z, SMOKE_SPEED);
        }
    }
    // Nothing on the field is the fire spirit's any more until new orcs come.
    for (GameSprite* object : activeSprites) targetableOrcs.eraseObject(object);
}

void MainInterface::castDoubleCoins() {
    playSound("doublecoin");
    effects.doubleCoinActive = true;
    effects.doubleCoinTimeLeft = playrules::doubleCoinSeconds(buff(BUFF_SPELL_TIME));
    showTimedSpell(effects.doubleCoinEffectNodes, "jinbizhuan", COINS_AT);
    if (auto* coins = dynamic_cast<Armature*>(effects.doubleCoinEffectNodes[0])) coins->getAnimation()->playWithIndex(0, 1);
}

void MainInterface::castAutoBurst() {
    playSound("drop");
    // Cast again while it runs: one sign of it on the field, not two.
    if (effects.autoBurstEffectNode) effects.autoBurstEffectNode->removeFromParent();
    Armature* sign = Armature::create("xialuoxian");
    sign->setPosition(playfield::MIDDLE);
    addChild(sign, playlooks::EFFECT_Z);
    sign->getAnimation()->playWithIndex(0, 1);
    effects.autoBurstEffectNode = sign;
    // Set, not added: with 4 orcs left a new cast gives 10, not 14. createGameSprite takes one off
    // per orc and marks it to burst on entry.
    effects.autoBurstCount = AUTO_BURST_ORCS;

    const std::vector<GameSprite*> field(activeSprites.begin(), activeSprites.end());
    for (GameSprite* object : field) {
        // Only falling orcs are skipped; unlike thunder, this also takes orcs marked to burst on
        // entry.
        if (!carriesAnOrc(object) || object->dropping) continue;
        // Taken before the bursts, because each string's swing depends on its slot and on how many
        // hung there.
        const int count = static_cast<int>(object->balloons.size());
        const std::vector<Balloon*> burst(object->balloons.begin(), object->balloons.end());
        for (Balloon* balloon : burst) balloonCrack(balloon, true, float(playrules::burstOnEntryOffset(balloon->slotDigit(), count)));
        object->balloons.clear();
        targetableOrcs.eraseObject(object);
        orcDrop(object, DROP_POPPED);
    }
}
