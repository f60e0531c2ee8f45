// What a recognized symbol hits: in the battle, the airship's next window; in the wave and the bomb rain,
// every balloon that shows it (a carrier left without balloons falls, a magic bottle breaks and gives a
// spell), the magic ball, the helicopter and the bombs that show it, then the pending spell and the combo.

#include <memory>
#include <string>
#include <vector>

#include <engine/action/Actions.h>
#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/armature/Bone.h>
#include <engine/platform/Log.h>
#include <engine/scene/Label.h>
#include <engine/scene/Sprite.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "common/RandomUtils.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/PlayRules.h"
#include "gameplay/PlayUiLookup.h"
#include "gameplay/SpellRules.h"
#include "objects/OneShotEffect.h"
#include "objects/PlayField.h"

using namespace engine;
using GestureRecognizer::GestureSymbolType;

namespace {

constexpr float SMOKE_SPEED = 0.5f;
constexpr float SPELL_FLIGHT = 1.0f;
// The pending spell's icon (120 units square) stands low on the right, inside what a 20:9 phone shows
// (x 72 to 648) and above the princess, who walks the whole ground with her fire spirit hovering over
// her head to about y 140; the bottle's spell flies there and becomes it.
const Vec2 SPELL_ICON_AT(575, 225);
const char* const SPELL_ICON_NAME = "pendingSpell";  ///< found by that name in the scene
constexpr float COIN_FLIGHT = 1.0f;
constexpr int MOVEMENT_HIT = 1;
constexpr int MOVEMENT_BAG_DROPPED = 3;
constexpr float BAG_DROP_SPEED_UP = 4.0f;

}  // namespace

void MainInterface::applySymbol(GestureSymbolType symbol) {
    if (playPhase == PHASE_AIRSHIP_BATTLE) {
        drawAirshipWindow(symbol);
        return;
    }
    if (playPhase != PHASE_SPAWNING && playPhase != PHASE_BOMB_RAIN) return;
    // No balloon, flyer or spell shows "no symbol"; a spent bomb does, and must not be hit again.
    if (symbol == GestureRecognizer::Unknown) return;

    bool magicBallHit = false;
    // A copy: a breaking bottle leaves the list during the pass.
    const std::vector<GameSprite*> field(activeSprites.begin(), activeSprites.end());
    for (GameSprite* object : field) {
        if (object->landed) continue;
        auto* flyer = dynamic_cast<NoneBalloonSprite*>(object);
        switch (object->getSpriteType()) {
        case ThinOrc:
        case Warlock:
        case FatOrc:
        case MagicBottle:
        case Frog:
            hitCarrier(object, symbol);
            break;
        case MagicBall:
            if (flyer && flyer->getSymbolType() == symbol && flyerOnScreen(flyer)) {
                hitMagicBall(flyer, symbol);
                magicBallHit = true;
            }
            break;
        case Helicopter:
            if (flyer && flyerOnScreen(flyer)) hitHelicopter(flyer, symbol);
            break;
        case Bomb:
            if (flyer && flyer->getSymbolType() == symbol) {
                ++touch.strokeHitCount;
                bombExplode(flyer);
                playSound("bomedispear");
            }
            break;
        default:
            break;  // the airship is hit through its windows only
        }
    }

    // The magic ball casts its own spell: the same stroke does not cast the pending one too.
    if (!magicBallHit && effects.spellIcon && int(symbol) == effects.pendingSpell) {
        conjure(symbol);
        effects.spellIcon->removeFromParent();
        effects.spellIcon = nullptr;
    }
    if (touch.strokeHitCount >= 2) {
        showCombo(touch.strokeHitCount);
        touch.strokeHitCount = 0;
    }
}

// --- balloon carriers --------------------------------------------------------------------------------

bool MainInterface::carrierAboveScreen(GameSprite* carrier) const {
    const Balloon* first = carrier->balloons.at(0);
    const Sprite* ball = first->findBall();
    if (!ball) return false;
    return playrules::carrierAboveScreen(first->convertToWorldSpace(ball->getPosition()).y, ball->getContentSize().height);
}

void MainInterface::hitCarrier(GameSprite* carrier, GestureSymbolType symbol) {
    if (carrier->balloons.empty() || carrierAboveScreen(carrier)) return;
    bool burst = false;
    for (size_t i = 0; i < carrier->balloons.size();) {
        Balloon* balloon = carrier->balloons.at(i);
        if (balloon->getSymbolType() != symbol) {
            ++i;
            continue;
        }
        burst = true;
        ++touch.strokeHitCount;
        balloonCrack(balloon, false, 0.0f);
        log::debug("PLAY", "a balloon showing symbol %d burst", int(symbol));
        if (carrier->getSpriteType() == Frog) {
            addOneShotEffect(this, "yanwu", carrier->getPosition(), playlooks::EFFECT_Z, SMOKE_SPEED);
        }
        if (carrier->balloons.size() >= 2) arrangeBalloon(carrier, balloon->getName());
        carrier->balloons.erase(i);  // may delete the balloon: nothing touches it after this
    }
    if (!burst || !carrier->balloons.empty()) return;
    if (carrier->getSpriteType() == MagicBottle) {
        breakMagicBottle(carrier);  // the bottle goes: last
    } else {
        orcDrop(carrier, DROP_POPPED);
    }
}

void MainInterface::breakMagicBottle(GameSprite* bottle) {
    if (effects.spellIcon) effects.spellIcon->removeFromParent();
    effects.spellIcon = nullptr;
    if (Armature* body = bottle->getArmature()) body->getAnimation()->playWithIndex(MOVEMENT_HIT);
    const Vec2 at = bottle->getPosition();
    GameController* game = GameController::getInstance();
    const std::vector<GestureSymbolType>& library = game->gestureLibrary;
    effects.pendingSpell = library.empty() ? int(GestureRecognizer::Spiral)
                                           : int(library[size_t(getRandomNum(0, static_cast<int>(library.size()) - 1))]);

    // The bottle leaves the field at once, so that nothing (a stroke, the state) sees it any more.
    forgetObject(bottle);
    bottle->removeFromParent();
    activeSprites.eraseObject(bottle);  // may delete it: nothing touches it after this

    Armature* spell = Armature::create("mofapinxiaoshi");
    spell->setPosition(at);
    spell->setRotation(playrules::bottleSpellRotation(at));
    addChild(spell);
    // It flies to where the icon of the spell appears; it goes once it has played out.
    auto landed = std::make_shared<bool>(false);
    spell->getAnimation()->setMovementEventCallFunc([landed](Armature* effect, MovementEventType type, const std::string&) {
        if (playfield::movementEnded(type) && *landed) effect->removeFromParent();
    });
    spell->getAnimation()->playWithIndex(0);
    spell->runAction(Sequence::create(MoveTo::create(SPELL_FLIGHT, SPELL_ICON_AT), CallFunc::create([this, spell, landed] {
                                          *landed = true;
                                          showPendingSpellIcon();
                                          if (spell->getAnimation()->isComplete()) spell->removeFromParent();
                                      })));
}

void MainInterface::showPendingSpellIcon() {
    // A second bottle's spell replaces the first one's.
    if (effects.spellIcon) effects.spellIcon->removeFromParent();
    Armature* icon = Armature::create("shandianmofashu");
    icon->setName(SPELL_ICON_NAME);
    icon->setPosition(SPELL_ICON_AT);
    addChild(icon, playlooks::FRONT_Z);
    icon->getAnimation()->playWithIndex(effects.pendingSpell - int(GestureRecognizer::Spiral));
    effects.spellIcon = icon;
}

// --- flyers ------------------------------------------------------------------------------------------

bool MainInterface::flyerOnScreen(const NoneBalloonSprite* flyer) const {
    // One coming in from beyond an edge is not there yet for the player: no stroke touches it, not even
    // the one that would drop a helicopter's bag.
    return playrules::flyerSymbolOnScreen(flyer->symbolWorldBox());
}

void MainInterface::hitMagicBall(NoneBalloonSprite* ball, GestureSymbolType symbol) {
    ++touch.strokeHitCount;
    auto cast = [this, ball, symbol] {
        const RefPtr<NoneBalloonSprite> keep(ball);  // alive until the spell is cast
        forgetObject(ball);
        ball->removeFromParent();
        activeSprites.eraseObject(ball);
        conjure(symbol);
    };
    Armature* body = ball->getArmature();
    if (!body) {
        cast();
        return;
    }
    body->getAnimation()->setMovementEventCallFunc([cast](Armature*, MovementEventType type, const std::string&) {
        if (playfield::movementEnded(type)) cast();
    });
    body->getAnimation()->playWithIndex(MOVEMENT_HIT);
}

void MainInterface::hitHelicopter(NoneBalloonSprite* helicopter, GestureSymbolType symbol) {
    Armature* body = helicopter->getArmature();
    const int bagAfter = stage.stageData ? stage.stageData->getGoldSymbolChangeAmount() : 0;
    if (body && helicopter->getGoldSymbolChangeCount() == bagAfter && body->getAnimation()->getCurrentMovementID() == "正常飞") {
        // Its last symbol is on: any stroke drops the bag, and the helicopter flies off faster.
        body->getAnimation()->setMovementEventCallFunc([helicopter](Armature* armature, MovementEventType type, const std::string& name) {
            if (!playfield::movementEnded(type) || name != "袋子掉落") return;
            armature->getAnimation()->playWithIndex(MOVEMENT_BAG_DROPPED);
            helicopter->setFlySpeed(helicopter->getFlySpeed() * BAG_DROP_SPEED_UP);
        });
        body->getAnimation()->playWithIndex(MOVEMENT_HIT);
        if (Bone* bag = body->getBone("fuhao")) body->removeBone(bag, true);
        // Its symbol hung on the bag: it shows none now, and no stroke can hit it again.
        helicopter->setSymbolType(GestureRecognizer::Unknown);
        return;
    }
    if (helicopter->gestureSet.empty() || helicopter->getSymbolType() != symbol) return;
    // A second stroke behind the smoke would repaint twice, skip a symbol and overshoot the count at
    // which the bag drops, so the bag could never be had.
    if (helicopter->isRepainting()) return;
    ++touch.strokeHitCount;
    Armature* smoke = Armature::create("yanwu");
    smoke->setName(NoneBalloonSprite::REPAINT_SMOKE);
    smoke->setPosition(-2.0f, -150.0f * helicopter->getArmatureScale());
    // Behind the smoke the helicopter shows its next symbol.
    smoke->getAnimation()->setMovementEventCallFunc([this, helicopter](Armature* effect, MovementEventType type, const std::string&) {
        if (!playfield::movementEnded(type)) return;
        effect->removeFromParent();
        createSpriteSymbol(helicopter, "fuhao");
        playSound("change");
    });
    smoke->getAnimation()->playWithIndex(0);
    helicopter->addChild(smoke, playlooks::ON_OBJECT_Z);
}

// --- the airship's windows and the combo ---------------------------------------------------------------

void MainInterface::drawAirshipWindow(GestureSymbolType symbol) {
    AirShip* ship = battle.airship;
    const int window = battle.airshipSymbolCount;
    if (!ship || ship->symbols.empty() || window > 3 || window >= static_cast<int>(ship->symbols.size()) ||
        ship->symbols[size_t(window)] != int(symbol))
        return;
    Armature* body = ship->getArmature();
    Bone* bone = body ? body->getBone(playrules::airshipWindowBone(window + 1)) : nullptr;
    const Vec2 at = bone ? ship->convertToNodeSpace(bone->getWorldPosition()) : Vec2();

    // Coins spill from the window; the first one's flight takes all six away.
    const float x = at.x;
    const float y = at.y;
    const BezierConfig curves[6] = {
        {Vec2(x - 100, y + 200), Vec2(x - 250, y - 100), Vec2(x - 200, y - 400)},
        {Vec2(x + 100, y + 200), Vec2(x + 250, y - 100), Vec2(x + 200, y - 400)},
        {Vec2(x + 75, y + 100), Vec2(x + 100, y - 50), Vec2(x + 125, y - 400)},
        {Vec2(x - 75, y + 100), Vec2(x - 100, y - 50), Vec2(x - 125, y - 400)},
        {Vec2(x + 50, y), Vec2(x + 35, y - 100), Vec2(x + 75, y - 400)},
        {Vec2(x - 50, y), Vec2(x - 35, y - 100), Vec2(x - 75, y - 400)},
    };
    std::vector<Armature*> coins;
    for (int i = 0; i < 6; ++i) {
        Armature* coin = Armature::create("jinbizhua_xiao");
        coin->getAnimation()->playWithIndex(0);
        coin->setPosition(at);
        ship->addChild(coin, playlooks::ON_OBJECT_Z);
        coins.push_back(coin);
    }
    // The six are the airship's children: should it go first, they go with it, and so does the flight
    // that would have taken them away.
    coins[0]->runAction(Sequence::create(BezierTo::create(COIN_FLIGHT, curves[0]), CallFunc::create([coins] {
                                             for (Armature* coin : coins) coin->removeFromParent();
                                         })));
    for (size_t i = 1; i < coins.size(); ++i) coins[i]->runAction(BezierTo::create(COIN_FLIGHT, curves[i]));

    if (Sprite* check = Sprite::create(getFilePath("duihao", SUFFIX_PNG))) {
        check->setPosition(at);
        ship->addChild(check, playlooks::ON_OBJECT_Z, "trueSymbol" + std::to_string(window));
    }
    addOneShotEffect(this, "baozhatexiao", at + ship->getPosition());
    playSound("change");
    ++battle.airshipSymbolCount;
    log::debug("PLAY", "airship window %d drawn", window + 1);
}

void MainInterface::showCombo(int hits) {
    Armature* combo = createOneShotEffect("combo");  // takes its count with it when it has played
    if (!combo) return;
    combo->setPosition(playfield::MIDDLE);
    addChild(combo, playlooks::EFFECT_Z);
    if (Label* count = playui::makeDigits("num_3", 45, 62, std::to_string(hits))) {
        count->setAlignment(TextHAlignment::LEFT);
        count->setVisible(true);
        // Beside the word, whole on the screen however many digits it has; it shrinks toward its left edge.
        count->setAnchorPoint(Vec2(0.0f, 0.5f));
        const float wordRight = combo->convertToWorldSpace(Vec2(combo->getContentSize().width, 0.0f)).x;
        const playrules::ComboCountPlace place = playrules::comboCountPlace(wordRight, count->getContentSize().width);
        const Vec2 middle = combo->getAnchorPointInPoints();
        count->setPosition(combo->convertToNodeSpace(Vec2(place.left, 0.0f)).x, middle.y);
        count->setScale(place.scale);
        combo->addChild(count);
        count->runAction(Sequence::create(ScaleTo::create(1.0f, place.scale), ScaleTo::create(0.5f, place.scale * 0.5f)));
    }
}
