#include "objects/GameSprite.h"

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/platform/Log.h>
#include <engine/scene/Sprite.h>

#include "app/StageData.h"
#include "app/ResourcePaths.h"
#include "gesture/SymbolPictures.h"
#include "objects/GestureSets.h"
#include "objects/OneShotEffect.h"
#include "objects/PlayFieldHost.h"
#include "objects/PlayField.h"

using namespace engine;
using GestureRecognizer::GestureSymbolType;

namespace {

const char* const TAG = "OBJECTS";
/// Below its ceiling, the band a frog bobs in.
constexpr float FROG_BOB_BAND = 50.0f;
constexpr int MOVEMENT_IDLE = 0;
constexpr int MOVEMENT_DEATH = 1;
constexpr int MOVEMENT_CAST = 2;

unsigned nextSerialNumber = 0;

/// Entry `index` of the symbol picture table: the twelve balloon pictures, then the seventeen icons.
const char* symbolPictureEntry(int index) {
    const int balloons = static_cast<int>(GestureRecognizer::kBalloonPictures.size());
    if (index >= 0 && index < balloons) return GestureRecognizer::kBalloonPictures[size_t(index)];
    if (index >= balloons && index < balloons + GestureRecognizer::kGestureSymbolCount)
        return GestureRecognizer::kSymbolIcons[size_t(index - balloons)];
    return nullptr;
}

}  // namespace

GameSprite* GameSprite::create() { return makeAutoreleased<GameSprite>(); }

GameSprite::GameSprite() : serialNumber(++nextSerialNumber) {}

GameSprite::~GameSprite() = default;

bool GameSprite::init() { return Node::init(); }

void GameSprite::setStageRecord(StageData* record) { stageRecord.reset(record); }

float GameSprite::bodyWidth() const { return armature ? armature->getContentSize().width * armatureScale : 0.0f; }

float GameSprite::fieldPace() const {
    auto* field = dynamic_cast<const PlayFieldHost*>(getParent());
    return field ? field->timeScale() : 1.0f;
}

void GameSprite::update(float dt) {
    const float pace = fieldPace();
    switch (spriteType) {
    case ThinOrc:
    case Warlock:
    case FatOrc:
        if (balloons.empty() && armature && armature->getAnimation()->getCurrentMovementID() == "diaoluozhong") {
            dropSpeed -= 1.0f;  // gravity: the fall gains one pixel per frame every frame
        } else if (spriteType == Warlock && !symbolChangeStopped && !balloons.empty() && !dropping) {
            // Only a warlock still hanging from its balloon casts: the casting movement would replace the
            // fall's movement call-back and leave a dropped warlock hanging in the air.
            stepWarlockTimer(dt, pace);
        }
        break;
    case MagicBall:
        setPositionX(getPositionX() + flySpeed * pace);
        if (getPositionX() > playfield::WIDTH + bodyWidth() * 0.5f + 10.0f) offScreen = true;
        break;
    case Helicopter:
        setPositionX(getPositionX() + flySpeed * pace);
        if (getPositionX() + bodyWidth() * 0.5f < 0.0f) offScreen = true;
        break;
    default:
        break;
    }

    if (landed || dropSpeed == 0.0f) return;
    const float step = dropSpeed * pace;
    if (spriteType == Frog) {
        hoverAsFrog(step);
        return;
    }
    if (getPositionY() + step >= playfield::GROUND_Y) {
        setPositionY(getPositionY() + step);
    } else {
        land();
    }
}

void GameSprite::land() {
    landed = true;
    setPositionY(playfield::GROUND_Y);
    if (spriteType == Bomb) {
        reachedGround = true;
    } else if (balloons.empty() || dropping) {
        if (!armature) {
            deathFinished = true;  // nothing to play: it is dead at once
            return;
        }
        armature->getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& name) {
            if (playfield::movementEnded(type) && name == "Animation2") deathFinished = true;
        });
        armature->getAnimation()->playWithIndex(MOVEMENT_DEATH);
    } else {
        reachedGround = true;
    }
}

std::optional<float> GameSprite::highestBalloonTop() const {
    std::optional<float> highest;
    for (const Balloon* balloon : balloons) {
        const Sprite* ball = balloon->findBall();
        if (!ball) continue;
        // The top of the ball as drawn, its picture's own size and the ball's and balloon's scales included.
        const Rect box = ball->getBoundingBox();
        const Vec2 inSprite = balloon->getNodeToParentTransform().apply(Vec2(box.getMidX(), box.getMaxY()));
        const float top = getNodeToParentTransform().apply(inSprite).y;
        if (!highest || top > *highest) highest = top;
    }
    return highest;
}

void GameSprite::hoverAsFrog(float step) {
    float ceiling = playfield::TOP;
    if (auto* field = dynamic_cast<const PlayFieldHost*>(getParent())) ceiling = field->ceiling();
    // Without a balloon (never for long: the frog turns back as its last one bursts) its feet count.
    const float top = highestBalloonTop().value_or(getPositionY());
    const float limit = ceiling - step;
    if (rising) {
        if (top <= limit) {
            setPositionY(getPositionY() + step);
        } else {
            rising = false;
        }
    }
    if (!rising) {
        if (top >= limit - FROG_BOB_BAND) {
            setPositionY(getPositionY() + step * -0.5f);  // sinks at half speed
        } else {
            rising = true;
        }
    }
}

void GameSprite::stepWarlockTimer(float dt, float pace) {
    StageData* stage = stageRecord.get();
    if (!stage || !armature) return;
    // Slowed time stretches the interval (twice as long at half pace) rather than the clock, so the
    // timer counts the same seconds either way.
    float interval = stage->getSymbolChangeInterval();
    if (pace > 0.0f && pace < 1.0f) interval /= pace;
    if (symbolChangeTimer < interval) {
        symbolChangeTimer += dt;
        return;
    }
    symbolChangeTimer = 0.0f;
    // The refill comes from the record read when the cast began.
    const std::string refill = stage->getWarlockGestureSet();
    armature->getAnimation()->setMovementEventCallFunc(
        [this, refill](Armature*, MovementEventType type, const std::string& name) {
            if (playfield::movementEnded(type) && name == "Animation1_Copy1") repaintAfterCast(refill);
        });
    armature->getAnimation()->playWithIndex(MOVEMENT_CAST);
}

void GameSprite::repaintAfterCast(const std::string& warlockGestureSet) {
    armature->getAnimation()->playWithIndex(MOVEMENT_IDLE);
    if (balloons.empty()) return;
    Balloon* balloon = balloons.at(0);
    GestureSymbolType symbol;
    // An empty set cannot give a symbol (the data check refuses such stages): the balloon keeps its own.
    if (!drawSymbolFrom(gestureSet, symbol)) return;
    if (gestureSet.empty()) gestureSet = splitGestureSet(warlockGestureSet);

    Vec2 puffAt = balloon->getPosition();
    if (Sprite* ball = balloon->findBall()) puffAt += ball->getPosition() + Vec2(0.0f, ball->getContentSize().height * 0.5f);
    addOneShotEffect(this, "yanwu", puffAt, 12);
    changeBalloonSymbol(balloon, symbol);
}

void GameSprite::changeBalloonSymbol(Balloon* balloon, GestureSymbolType symbol) {
    if (!balloon) return;
    balloon->setSymbolType(symbol);
    // The heart spell's balloon of symbol 0 is the heart with the horizontal line, so that it still says
    // which stroke bursts it.
    const char* picture = symbol == GestureRecognizer::HorizontalLine ? "taoxinqiqiu_hengxian" : symbolPictureEntry(symbol);
    Sprite* ball = picture ? Sprite::create(getFilePath(picture, SUFFIX_PNG)) : nullptr;
    if (!ball) {
        log::error(TAG, "no balloon picture for symbol %d; the balloon keeps its picture", int(symbol));
        return;
    }
    Vec2 at;
    if (Sprite* old = balloon->findBall()) {
        at = old->getPosition();
        old->removeFromParentAndCleanup(true);
    }
    ball->setName("ball");
    ball->setAnchorPoint(Vec2(0.5f, 0.0f));
    ball->setPosition(at);
    balloon->addChild(ball);
    balloon->setBall(ball);
}
