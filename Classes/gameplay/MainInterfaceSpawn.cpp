// Spawning: the orcs of the wave with the extras scheduled by spawn number, the airship and its bombs,
// and the balloons with their symbols, ropes and layout.

#include <algorithm>
#include <cstdlib>

#include <engine/action/Actions.h>
#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/platform/Log.h>
#include <engine/scene/Sprite.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "common/RandomUtils.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/PlayRules.h"
#include "gesture/SymbolPictures.h"
#include "objects/FieldPacedAction.h"
#include "objects/GestureSets.h"
#include "objects/PlayField.h"

using namespace engine;
using GestureRecognizer::GestureSymbolType;

namespace {

// Brings orcs, extras, the airship and its bombs onto the field. createGameSprite numbers a spawn,
// chooses the orc's kind and adds the extras scheduled for that number. A carrier's kind,
// armature, scale and gestureSet have to be set before createBalloon, which reads them to choose
// the number of balloons, their symbols and where they hang. Objects in ordinary play go into
// activeSprites, and orcs and falling bombs also into targetableOrcs, where the fire spirit picks;
// orcs for the black hole go into blackHoleSprites alone. arrangeBalloon lays the remaining
// balloons out again after a pop.
const char* const TAG = "PLAY";
constexpr float FLYER_HEIGHT = 1080.0f;      ///< where the helicopter and the magic ball cross
constexpr float BALLOON_KNOT_DROP = 90.0f;   ///< below the top of the body, where the strings are tied
constexpr float HELICOPTER_SPEED = -0.8f;
constexpr float MAGIC_BALL_LEG = 3.0f;       ///< seconds per curve of the magic ball's flight
constexpr float AIRSHIP_ARRIVAL = 3.0f;
constexpr float BALLOON_SWING = 0.5f;
constexpr int MOST_BALLOONS = 6;             ///< the layout's two rows of three

// Returns a reference into the stage's lists. The caller copies it into the orc's gestureSet, so
// drawing symbols for the orc leaves the stage's list whole.
const std::vector<std::string>& orcSymbols(const StageLists& lists, SpriteType kind) {
    switch (kind) {
    case Warlock: return lists.warlockSymbols;
    case FatOrc: return lists.fatOrcSymbols;
    default: return lists.thinOrcSymbols;
    }
}

/// Takes the first entry of the schedule that names spawn number n; false when none does.
bool takeScheduled(std::vector<std::string>& schedule, int n) {
    // atoi reads the leading number, so "12" and "12 x" both name spawn 12, and text without one
    // reads as 0. One entry goes per call: a number listed twice still gives one extra for that
    // spawn.
    auto found = std::find_if(schedule.begin(), schedule.end(), [n](const std::string& e) { return std::atoi(e.c_str()) == n; });
    if (found == schedule.end()) return false;
    schedule.erase(found);
    return true;
}

GestureSymbolType drawSymbolOrFallback(GameSprite* sprite) {
    GestureSymbolType symbol = GestureRecognizer::HorizontalLine;
    if (!drawSymbolFrom(sprite->gestureSet, symbol)) {
        // The data check refuses a set smaller than the symbols drawn from it; damaged data gets lines.
        log::error(TAG, "the gesture set of a %d ran out; using symbol 0", int(sprite->getSpriteType()));
    }
    return symbol;
}

/// The ball picture of a balloon symbol; the icon for a symbol that has no balloon of its own.
const char* ballPicture(GestureSymbolType symbol) {
    if (const char* picture = GestureRecognizer::balloonPicture(symbol)) return picture;
    if (const char* icon = GestureRecognizer::symbolIcon(symbol)) return icon;
    return GestureRecognizer::kBalloonPictures[0];
}

float ropeImageHeight(const Balloon* balloon) {
    const Sprite* rope = balloon->getChildByName<Sprite>("rope");
    return rope ? rope->getContentSize().height : 0.0f;
}

}  // namespace

// In black hole mode the orc joins neither activeSprites nor targetableOrcs; blackHoleSprites
// holds it, where adjustAnggle turns it and the end of its suction removes it.
void MainInterface::createGameSprite(bool blackHoleMode) {
    StageData* data = stage.stageData;
    if (!data) return;
    // Taken once and used for both the spacing of kinds and the schedules, so kind and extras go
    // by the same number. Spacing decides first; the odds are rolled only when it names no kind.
    const int n = ++stage.spawnedCount;
    SpriteType kind = ThinOrc;
    if (auto bySpacing = playrules::orcKindBySpacing(n, data->getFatOrcInterval(), data->getWarlockInterval())) {
        kind = *bySpacing;
    } else {
        kind = playrules::orcKindByOdds(stage.lists.refreshOdds, getRandomNum(0, 99));
    }
    const playlooks::OrcLook look = playlooks::orcLook(kind);

    const int x = getRandomNum(80, 640);
    GameSprite* orc = GameSprite::create();
    Armature* body = Armature::create(look.animation);
    orc->setArmature(body);
    orc->addChild(body, playlooks::BODY_Z);
    orc->setPosition(float(x), playfield::TOP);
    body->getAnimation()->playWithIndex(0);
    orc->setSpriteType(kind);
    orc->setStageRecord(stage.warlockRecord);
    orc->gestureSet = orcSymbols(stage.lists, kind);
    body->setScale(look.scale);
    // The body's content size does not include its scale, so createBalloon multiplies by this
    // recorded value to find the top.
    orc->setArmatureScale(look.scale);
    createBalloon(orc);
    if (!blackHoleMode) activeSprites.pushBack(orc);
    addChild(orc, playlooks::ORC_Z);

    if (playPhase != PHASE_BLACK_HOLE) {
        // Lowered after createBalloon has run, as that reads the count to speed up the fall. With
        // 1 left, this orc falls at four times the speed and bursts on entry; a bottle spawned
        // with it finds 0 and falls as usual.
        if (effects.autoBurstCount >= 1) {
            --effects.autoBurstCount;
            orc->burstOnEntry = true;
        }
        // Each extra at most once per spawn, in this order; several may come with the same orc.
        if (takeScheduled(stage.helicopterSchedule, n)) spawnHelicopter(look.scale, blackHoleMode);
        if (takeScheduled(stage.magicBallSchedule, n)) spawnMagicBall(blackHoleMode);
        if (takeScheduled(stage.magicBottleSchedule, n)) spawnMagicBottle(blackHoleMode);
    }
    if (blackHoleMode) {
        blackHoleSprites.pushBack(orc);
    } else {
        targetableOrcs.pushBack(orc);
    }
}

void MainInterface::spawnHelicopter(float orcScale, bool blackHoleMode) {
    NoneBalloonSprite* helicopter = NoneBalloonSprite::create();
    Armature* body = Armature::create("zhishengji");
    // Drawn at 0.8 of the orc's scale but recorded at the full one, and the start uses the full
    // one too: at scale 1 and width 200 the helicopter starts 100 past the edge, while half its
    // drawn width is 80.
    body->setScale(0.8f * orcScale);
    body->getAnimation()->playWithIndex(0);
    helicopter->addChild(body);
    helicopter->setArmature(body);
    helicopter->setArmatureScale(orcScale);
    // Just beyond the right edge; it flies leftward.
    helicopter->setPosition(playfield::WIDTH + 0.5f * orcScale * body->getContentSize().width, FLYER_HEIGHT);
    helicopter->setFlySpeed(HELICOPTER_SPEED);
    if (!blackHoleMode) activeSprites.pushBack(helicopter);
    addChild(helicopter, playlooks::EXTRA_Z);
    helicopter->setSpriteType(Helicopter);
    helicopter->gestureSet = stage.lists.goldSymbols;
    createSpriteSymbol(helicopter, "fuhao");
}

void MainInterface::spawnMagicBall(bool blackHoleMode) {
    NoneBalloonSprite* ball = NoneBalloonSprite::create();
    Armature* body = Armature::create("mofaqiu");
    ball->addChild(body);
    ball->setArmature(body);
    ball->setPosition(-body->getContentSize().width, FLYER_HEIGHT);
    body->getAnimation()->playWithIndex(0);
    // The second leg is the first moved 240 to the right; the third moves on likewise, but its
    // last point is at 1120 instead of 720. Three legs of 3 seconds make 9 at full pace.
    const BezierConfig legs[3] = {
        {Vec2(60, 980), Vec2(180, 1180), Vec2(240, 1080)},
        {Vec2(300, 980), Vec2(420, 1180), Vec2(480, 1080)},
        {Vec2(540, 980), Vec2(660, 1180), Vec2(1120, 1080)},
    };
    // Along its curves at the field's pace: the time spell slows it too.
    ball->runAction(FieldPacedAction::create(Sequence::create(
        BezierTo::create(MAGIC_BALL_LEG, legs[0]), BezierTo::create(MAGIC_BALL_LEG, legs[1]), BezierTo::create(MAGIC_BALL_LEG, legs[2]))));
    ball->setScale(0.6f);
    if (!blackHoleMode) activeSprites.pushBack(ball);
    addChild(ball, playlooks::EXTRA_Z);
    ball->setSpriteType(MagicBall);
    // The ball draws from the spells in the controller's gestureLibrary, written as numbers
    // because gestureSet holds strings. If no symbol can be drawn, createSpriteSymbol logs it and
    // changes nothing.
    for (GestureSymbolType spell : GameController::getInstance()->gestureLibrary) ball->gestureSet.push_back(std::to_string(int(spell)));
    createSpriteSymbol(ball, "Layer1");
}

void MainInterface::spawnMagicBottle(bool blackHoleMode) {
    GameSprite* bottle = GameSprite::create();
    Armature* body = Armature::create("mofayaoshui");
    bottle->addChild(body, playlooks::BODY_Z);
    bottle->setArmature(body);
    bottle->setPosition(float(getRandomNum(80, 640)), playfield::TOP);
    body->getAnimation()->playWithIndex(0);
    bottle->setArmatureScale(0.8f);  // recorded only: the bottle's strings are tied lower
    bottle->setSpriteType(MagicBottle);
    bottle->gestureSet = stage.lists.thinOrcSymbols;
    createBalloon(bottle);
    // Active but not added to targetableOrcs, so the fire spirit does not pick it; the same goes
    // for the helicopter and the magic ball.
    if (!blackHoleMode) activeSprites.pushBack(bottle);
    addChild(bottle, playlooks::EXTRA_Z);
}

void MainInterface::createBalloon(GameSprite* sprite) {
    StageData* data = stage.stageData;
    int count = 1;
    if (sprite->getSpriteType() == FatOrc && data && !data->balloonCountOdds.empty()) {
        count = playrules::fatOrcBalloonCount(data->balloonCounts, data->balloonCountOdds, getRandomNum(0, 99));
        count = std::clamp(count, 1, MOST_BALLOONS);  // balloon names carry their slot in one digit
    }
    float speed = playrules::carrierDropSpeed(count, buff(BUFF_SLOW_FALL), data ? data->getDropSpeedScale() : 0.0f);
    if (effects.autoBurstCount >= 1) speed *= 4.0f;
    sprite->setDropSpeed(speed);  // the time spell slows it where it is used, not here

    const float bodyHeight = sprite->getArmature() ? sprite->getArmature()->getContentSize().height : 0.0f;
    for (int i = 0; i < count; ++i) {
        const int x = playrules::balloonOffsetX(i, count);
        const GestureSymbolType symbol = drawSymbolOrFallback(sprite);
        Balloon* balloon = Balloon::create();
        balloon->setSymbolType(symbol);
        // The balloon's origin is the knot. A body 200 high at scale 0.8 ends at 160, so the knot
        // sits at 70.
        balloon->setPosition(0.0f, bodyHeight * sprite->getArmatureScale() - BALLOON_KNOT_DROP);
        balloon->setName("Balloon" + std::to_string(i));
        sprite->addChild(balloon);
        sprite->balloons.pushBack(balloon);

        float rise = 0.0f;
        if (Sprite* rope = Sprite::create(getFilePath("rope", SUFFIX_PNG))) {
            rope->setAnchorPoint(Vec2(0.5f, 0.0f));
            rope->setName("rope");
            const int length = playrules::ropeLength(int(rope->getContentSize().height), i);
            // The rope's length and the offset x give the rise, which the angle and the ball both
            // need. A rise of 150 puts the ball's foot at 145; with no rope picture it stays 0 and
            // the foot is at -5.
            rise = playrules::ropeRise(length, x);
            rope->setRotation(playrules::ropeRotation(rise, float(x)));
            balloon->addChild(rope);
            balloon->setRope(rope);
        }
        if (Sprite* ball = Sprite::create(getFilePath(ballPicture(symbol), SUFFIX_PNG))) {
            ball->setName("ball");
            ball->setAnchorPoint(Vec2(0.5f, 0.0f));
            ball->setPosition(float(x), rise - 5.0f);
            balloon->addChild(ball);
            balloon->setBall(ball);
        }
    }
}

void MainInterface::createSpriteSymbol(NoneBalloonSprite* sprite, const std::string& boneName) {
    // There is no fallback symbol here, unlike for a balloon: a failed draw returns before
    // changeSymbol is reached.
    GestureSymbolType symbol = GestureRecognizer::Unknown;
    if (!drawSymbolFrom(sprite->gestureSet, symbol)) {
        log::error(TAG, "no symbol left for bone \"%s\" of a %d; it keeps its symbol", boneName.c_str(),
                   int(sprite->getSpriteType()));
        return;
    }
    sprite->changeSymbol(boneName, symbol);
}

// The popped balloon must still be in the carrier's list, and the caller erases it afterwards;
// this method only leaves it out. Popping Balloon1 of three leaves Balloon0 as it is and turns
// Balloon2 into Balloon1.
void MainInterface::arrangeBalloon(GameSprite* sprite, const std::string& poppedBalloonName) {
    std::vector<Balloon*> remaining;
    bool found = false;
    for (Balloon* balloon : sprite->balloons) {
        if (!found && balloon->getName() == poppedBalloonName) {
            found = true;
        } else {
            remaining.push_back(balloon);
        }
    }
    if (!found) {
        log::error(TAG, "arrangeBalloon: \"%s\" is not on its carrier", poppedBalloonName.c_str());
        return;
    }
    // Walking the carrier's own list keeps the numbering right even while the popped balloon, still
    // named as it was, swings on its rope.
    for (size_t j = 0; j < remaining.size(); ++j) remaining[j]->setName("Balloon" + std::to_string(j));
    const int n = static_cast<int>(remaining.size());
    if (n == 0) return;

    // castFrogs gave a frog its rising speed, which a carrier's drop speed would overwrite. Others
    // get the speed for the smaller count.
    if (sprite->getSpriteType() != Frog) {
        StageData* data = stage.stageData;
        sprite->setDropSpeed(playrules::carrierDropSpeed(n, buff(BUFF_SLOW_FALL), data ? data->getDropSpeedScale() : 0.0f));
    }
    for (int j = 0; j < n; ++j) {
        Balloon* balloon = remaining[size_t(j)];
        const int x = playrules::balloonOffsetX(j, n);
        // Uses the same rules as createBalloon, so a shrunken bunch ends up where a new one of
        // that size would hang.
        const float rise = playrules::ropeRise(playrules::ropeLength(int(ropeImageHeight(balloon)), j), x);
        if (Sprite* rope = balloon->getChildByName<Sprite>("rope"))
            rope->runAction(RotateTo::create(BALLOON_SWING, playrules::ropeRotation(rise, float(x))));
        if (Sprite* ball = balloon->findBall()) ball->runAction(MoveTo::create(BALLOON_SWING, Vec2(float(x), rise - 5.0f)));
    }
}

void MainInterface::createAirship() {
    AirShip* ship = AirShip::create();
    ship->setSpriteType(Airship);
    Armature* body = Armature::create("feiting");
    ship->setArmature(body);
    ship->addChild(body, playlooks::BODY_Z);
    const Size size = body->getContentSize();
    ship->setPosition(size.width + playfield::WIDTH, playfield::TOP - size.height);
    body->getAnimation()->playWithIndex(0);
    ship->gestureSet = stage.lists.airshipSymbols;
    // The phase changes only at the end of the flight, so the bomb rain phase waits 3 seconds,
    // until the ship is at the middle.
    ship->runAction(Sequence::create(MoveTo::create(AIRSHIP_ARRIVAL, Vec2(playfield::WIDTH / 2, playfield::TOP - size.height)),
                                     CallFunc::create([this] { playPhase = PHASE_BOMB_RAIN; })));
    addChild(ship, playlooks::BACKGROUND_Z);
    battle.airship = ship;
}

void MainInterface::createBomb() {
    if (!battle.airship) return;
    stage.spawnTimer = 0.0f;
    ++stage.bombsInBatch;
    NoneBalloonSprite* bomb = NoneBalloonSprite::create();
    Armature* body = Armature::create("zhdan");
    bomb->addChild(body);
    const float shipHeight = battle.airship->getArmature() ? battle.airship->getArmature()->getContentSize().height : 0.0f;
    bomb->setPosition(float(360 + getRandomNum(-150, 100)), battle.airship->getPositionY() + 0.5f * shipHeight);
    bomb->setDropSpeed(0.0f);
    bomb->setSpriteType(Bomb);
    bomb->setArmature(body);
    addChild(bomb, playlooks::BACKGROUND_Z);
    // Active from the start, so the star blast reaches a bomb that is still hopping, though the
    // fire spirit cannot aim at it yet.
    activeSprites.pushBack(bomb);

    const float speed = playrules::fallSpeed(buff(BUFF_SLOW_FALL)) * (stage.stageData ? stage.stageData->getDropSpeedScale() : 0.0f);
    // It hops off the airship first, then falls and becomes a target.
    body->getAnimation()->setMovementEventCallFunc([this, bomb, speed](Armature* armature, MovementEventType type, const std::string& name) {
        // The handler hears of other movements too; the name test lets only the end of the hop
        // through, so the falling movement does not list the bomb as a target again.
        if (!playfield::movementEnded(type) || name != "tiao") return;
        armature->getAnimation()->playWithIndex(1);
        playSound("bomedrop");
        bomb->setDropSpeed(speed);
        targetableOrcs.pushBack(bomb);
    });
    // Started after the handler is set, so the end of the hop is not missed.
    body->getAnimation()->playWithIndex(0);
    bomb->gestureSet = stage.lists.thinOrcSymbols;
    createSpriteSymbol(bomb, "Layer24");
}
