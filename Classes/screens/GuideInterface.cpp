// The tutorial's screen and lessons: the scenery, the demonstrating hand and its red trail, the orc of
// each lesson with its one balloon, the burst and the fall, and the hand-over to play.

#include "screens/GuideInterface.h"

#include <nlohmann/json.hpp>

#include <engine/action/Actions.h>
#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/event/EventListener.h>
#include <engine/platform/Log.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/ParticleSystem.h>
#include <engine/scene/Sprite.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "common/RandomUtils.h"
#include "gameplay/PlayAnimations.h"
#include "gesture/GeometricRecognizer.h"
#include "gesture/SymbolPictures.h"
#include "objects/GameSprite.h"
#include "objects/ObjectDescription.h"
#include "objects/OneShotEffect.h"
#include "objects/PlayField.h"
#include "screens/FrontEndRules.h"
#include "screens/GuideInterfaceRules.h"

using namespace engine;

namespace {

const char* const TAG = "GUIDE";
const char* const BG_SCROLL_KEY = "bgScroll";
// Names the demonstration's schedule: startDemonstration registers timer under this key and
// stopDemonstration cancels it by the same key, so the two must agree.
const char* const TIMER_KEY = "timer";

const Vec2 GROUND_POSITION(360.0f, 640.0f);
constexpr float GROUND_SCALE = 2.0f;
const Vec2 SKY_POSITION(360.0f, 420.0f);
const Vec2 INSTRUCTION_POSITION(360.0f, 640.0f);
constexpr float CLOUD_Y = 1040.0f;
constexpr int CLOUD_Z = 1;
/// The lesson's orc, its balloon and their burst hang in front of the clouds, as orcs do in play: the
/// orc hangs just below the clouds' band and comes down through it.
constexpr int ORC_Z = 2;
// Counted among the hand's own children, not the layer's, since the sparkles are added to the
// hand.
constexpr int HAND_PARTICLES_Z = 1;

// The lesson's orc: it comes down in 4 s to hang where the player can reach its balloon.
constexpr int ORC_MIN_X = 80;
constexpr int ORC_MAX_X = 640;
constexpr float ORC_HANG_Y = 853.0f;
constexpr float ORC_ENTRY_SECONDS = 4.0f;
constexpr float ORC_FALL_SECONDS = 1.0f;
// Counted inside the orc node: the balloon is added there without a z of its own, so the body is
// drawn in front of the string and the ball.
constexpr int ORC_BODY_Z = 2;
constexpr float BALLOON_KNOT_DROP = 90.0f;  ///< below the top of the body, where the string is tied
// Measured from the balloon's own origin, where the foot of the rope sits, to the bottom edge of
// the ball.
constexpr float BALL_HEIGHT_ON_ROPE = 145.0f;

// The thin orc's movements.
constexpr int MOVEMENT_HANGING = 0;
constexpr int MOVEMENT_DEATH = 1;
constexpr int MOVEMENT_FALLING = 3;
constexpr int MOVEMENT_START_FALL = 4;
// orcDrop starts movements by index but recognises their end by name, so each name must be that of
// the movement at its index: this one of MOVEMENT_START_FALL, the next of MOVEMENT_DEATH. With a
// pair that disagrees, the lesson would never reach finishLesson.
const char* const START_FALL_NAME = "kaishidiaoluo";
const char* const DEATH_NAME = "Animation2";

// Returns null, after logging, when the picture cannot be read. Callers must test the result
// before using it.
Sprite* spriteOf(const char* name) {
    Sprite* sprite = Sprite::create(getFilePath(name, SUFFIX_PNG));
    if (!sprite) log::error(TAG, "the picture \"%s\" is missing; the tutorial shows it blank", name);
    return sprite;
}

}  // namespace

GuideInterface* GuideInterface::create() { return makeAutoreleased<GuideInterface>(); }

// Constructor and destructor are defined here because the header only forward-declares
// GeometricRecognizer, and the unique_ptr needs the full type to delete it.
GuideInterface::GuideInterface() = default;

GuideInterface::~GuideInterface() = default;

bool GuideInterface::init() { return Layer::init(); }

// The base call runs on every entry, the rest only on the first, so entering again neither doubles
// the nodes and the listener nor sends the player back to the first lesson.
void GuideInterface::onEnter() {
    Layer::onEnter();
    if (built) return;
    built = true;
    // Opened without the loading overlay before it (a test), the orc must still have a body.
    registerMissingAnimations();
    // Must come before addHand, which already asks `looks` for the fingertip's sparkles.
    looks.load(getFilePath("huafuhao", SUFFIX_PLIST), getFilePath("guesturepath", SUFFIX_PNG));
    addScenery();
    addHand();
    if (Sprite* instruction = spriteOf("jiaoxue")) {
        instruction->setPosition(INSTRUCTION_POSITION);
        addChild(instruction);
    }
    canBurst = true;
    step = guide::FIRST_LESSON;
    addTouchListener();
    // onTouchEnded dereferences the recognizer without a test, so it has to exist before the first
    // stroke can end.
    recognizer = std::make_unique<GestureRecognizer::GeometricRecognizer>();
    recognizer->loadTemplates();
    scheduleUpdate();

    const frontend::SkyPositions start;
    const float startX[2] = {start.a, start.b};
    for (int i = 0; i < 2; ++i) {
        clouds[i] = spriteOf("yun_baitian");
        // A missing picture leaves its slot null, and bgScroll then keeps the other copy still as
        // well.
        if (!clouds[i]) continue;
        clouds[i]->setPosition(startX[i], CLOUD_Y);
        addChild(clouds[i], CLOUD_Z);
    }
    schedule([this](float dt) { bgScroll(dt); }, BG_SCROLL_KEY);
}

void GuideInterface::addScenery() {
    if (Sprite* ground = spriteOf("di_biantian")) {
        ground->setScale(GROUND_SCALE);
        ground->setPosition(GROUND_POSITION);
        addChild(ground);
    }
    if (Sprite* sky = spriteOf("baitian")) {
        sky->setPosition(SKY_POSITION);
        addChild(sky);
    }
}

void GuideInterface::addHand() {
    hand = spriteOf("hand");
    // From here on the hand is never null, which getFingertip, timer and the demonstration methods
    // rely on. A blank hand with no size has its fingertip at its own origin.
    if (!hand) hand = Sprite::create();  // the demonstration still runs, only unseen
    hand->setPosition(guide::HAND_REST);
    addChild(hand);
    // The fingertip is the picture's top left corner.
    if (ParticleSystemQuad* sparkles = looks.addSparkles(*hand, Vec2(0.0f, hand->getContentSize().height), HAND_PARTICLES_Z, 1.0f))
        sparkles->setTag(HAND_PARTICLES_TAG);
}

// Goes through world space so that the hand's position and anchor are counted. The result is in
// the layer's coordinates, which the red trail needs as a child of the layer.
Vec2 GuideInterface::getFingertip() const {
    return convertToNodeSpace(hand->convertToWorldSpace(Vec2(0.0f, hand->getContentSize().height)));
}

void GuideInterface::addTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void GuideInterface::update(float) {
    // Tested before the orc, because finishLesson leaves no orc after the last lesson too. The
    // counter runs 0, 2, 4: at 4 it has passed the finishing step of 3, and no third orc is made.
    if (guide::lessonsDone(step)) {
        // Stops the frame step first, so the hand-over is asked for once only.
        unscheduleUpdate();
        log::debug(TAG, "both lessons done; play begins");
        GameController* game = GameController::getInstance();
        game->setPreGameStatus(STATUS_GUIDE);
        game->switchGameStatus(STATUS_PLAYING);
        return;
    }
    // An orc that hangs, falls or dies keeps its lesson going. Once finishLesson clears the
    // pointer, the next frame step starts the following lesson.
    if (orc) return;
    createGameSprite(step);
    startDemonstration();
}

void GuideInterface::bgScroll(float) {
    // scrollSky moves the copies as a pair, so both must be there.
    if (!clouds[0] || !clouds[1]) return;
    // The clouds wrap exactly as the title's sky does, one screen apart.
    const frontend::SkyPositions next = frontend::scrollSky({clouds[0]->getPositionX(), clouds[1]->getPositionX()});
    clouds[0]->setPositionX(next.a);
    clouds[1]->setPositionX(next.b);
}

// --- the demonstration ---------------------------------------------------------------------------

// The hand and its trail move in the same call, from the same clock, so that the trail is drawn exactly
// where the fingertip goes, at its pace.
void GuideInterface::startDemonstration() {
    hand->stopAllActions();
    demonstrationStart();
    schedule([this](float dt) { timer(dt); }, TIMER_KEY);
}

void GuideInterface::demonstrationStart() {
    demoSeconds = 0.0f;
    // The hand goes to its rest before the trail is made, because the trail starts at the
    // fingertip's position at that moment.
    hand->setPosition(guide::HAND_REST);
    removeDemoTrail();
    demoTrail = looks.addTrail(*this, getFingertip(), Color3B::RED);
}

void GuideInterface::demonstrationEnd() {
    hand->setPosition(guide::HAND_REST);
    removeDemoTrail();
}

void GuideInterface::stopDemonstration() {
    removeDemoTrail();
    hand->stopAllActions();
    unschedule(TIMER_KEY);
}

void GuideInterface::removeDemoTrail() { FingerTrail::remove(demoTrail); }

// Adds up frame time and places the hand by the total, so the pace does not depend on the frame
// rate. In lesson 0 the hand is at (360, 240) after 1 s, and at 2 s the pass starts over. Time
// beyond the end of a pass is dropped, not carried into the next.
void GuideInterface::timer(float dt) {
    demoSeconds += dt;
    if (demoSeconds >= guide::demoPassSeconds(step)) {
        demonstrationEnd();
        demonstrationStart();
        return;
    }
    hand->setPosition(guide::handAt(step, demoSeconds));
    // Follows the hand's move above, since getFingertip reads the hand's new position.
    if (demoTrail) demoTrail->setPosition(getFingertip());
}

// --- the lesson's orc ----------------------------------------------------------------------------

void GuideInterface::createGameSprite(int lesson) {
    const int x = getRandomNum(ORC_MIN_X, ORC_MAX_X);
    orc = GameSprite::create();
    addChild(orc, ORC_Z);
    if (Armature* body = Armature::create("shouren1")) {
        orc->setArmature(body);
        orc->setSpriteType(ThinOrc);
        orc->addChild(body, ORC_BODY_Z);
        body->setScale(1.0f);
        orc->setArmatureScale(1.0f);
        body->getAnimation()->playWithIndex(MOVEMENT_HANGING);
    } else {
        orc->setSpriteType(ThinOrc);
        log::error(TAG, "the orc's animation \"shouren1\" is missing; lesson %d shows its balloon alone", lesson);
    }
    orc->setPosition(float(x), playfield::TOP);
    // Needs the body already attached: the balloon's height is worked out from the armature's size
    // and scale.
    createBalloon(orc, lesson);
    // The orc hangs there until its balloon bursts; its own frame step never runs in the tutorial.
    orc->runAction(MoveTo::create(ORC_ENTRY_SECONDS, Vec2(float(x), ORC_HANG_Y)));
}

void GuideInterface::createBalloon(GameSprite* sprite, int lesson) {
    // The lesson number is used directly as the symbol, so the lesson counter may only take values
    // that are symbols with a demonstration pass.
    const auto symbol = static_cast<GestureRecognizer::GestureSymbolType>(lesson);
    balloon = Balloon::create();
    balloon->setSymbolType(symbol);
    const float bodyHeight = sprite->getArmature() ? sprite->getArmature()->getContentSize().height : 0.0f;
    // A body 200 units high at scale 1 puts the knot at 200 - 90 = 110. Without a body the height
    // counts as 0 and the knot lies at -90.
    balloon->setPosition(0.0f, bodyHeight * sprite->getArmatureScale() - BALLOON_KNOT_DROP);
    balloon->setName("Balloon" + std::to_string(lesson));
    sprite->addChild(balloon);
    // The balloon is now linked twice, as a child and in the orc's list; balloonCrack undoes both.
    sprite->balloons.pushBack(balloon);

    if (Sprite* rope = spriteOf("rope")) {
        rope->setAnchorPoint(Vec2(0.5f, 0.0f));
        rope->setPosition(0.0f, 0.0f);
        rope->setName("rope");
        balloon->addChild(rope);
        balloon->setRope(rope);
    }
    const char* picture = GestureRecognizer::balloonPicture(symbol);
    // Without a picture the balloon has no ball but keeps its symbol, so the right stroke still
    // bursts it.
    if (Sprite* ball = picture ? spriteOf(picture) : nullptr) {
        ball->setAnchorPoint(Vec2(0.5f, 0.0f));
        ball->setPosition(0.0f, BALL_HEIGHT_ON_ROPE);
        ball->setName("ball");
        balloon->addChild(ball);
        balloon->setBall(ball);
    }
}

void GuideInterface::balloonCrack(Balloon* burst) {
    if (!burst) return;
    const Sprite* ball = burst->findBall();
    // Taken while the balloon still hangs on its orc, as the world position depends on its
    // parents. Without a ball the burst appears at the balloon's origin.
    const Vec2 world = burst->convertToWorldSpace(ball ? ball->getPosition() : Vec2());
    addOneShotEffect(this, "qiqiubaozha", convertToNodeSpace(world), ORC_Z);
    if (GameSprite* carrier = dynamic_cast<GameSprite*>(burst->getParent())) carrier->balloons.eraseObject(burst);
    if (balloon == burst) balloon = nullptr;
    // Comes last: the parent is needed above to find the carrier, and `burst` must not be used
    // after this.
    burst->removeFromParent();
}

void GuideInterface::orcDrop(GameSprite* sprite) {
    // The entry may still be bringing the orc down; it must not pull the falling orc back up.
    sprite->stopAllActions();
    sprite->setDropSpeed(0.0f);
    sprite->dropping = true;
    const Vec2 ground(sprite->getPositionX(), playfield::GROUND_Y);
    Armature* body = sprite->getArmature();
    // With no body there are no movements to wait for, so the end of the fall itself finishes the
    // lesson.
    if (!body) {
        sprite->runAction(Sequence::create(MoveTo::create(ORC_FALL_SECONDS, ground),
                                           CallFunc::create([this, sprite] { finishLesson(sprite); })));
        return;
    }
    // The fall is a chain: the end of the start movement begins the falling one and a 1 s move to
    // the ground, the landing plays the death, and the end of the death finishes the lesson.
    // Breaking a link leaves `orc` set, and update then waits for ever.
    body->getAnimation()->setMovementEventCallFunc([this, sprite, ground](Armature* armature, MovementEventType type,
                                                                  const std::string& movement) {
        if (!playfield::movementEnded(type)) return;
        if (movement == START_FALL_NAME) {
            armature->getAnimation()->playWithIndex(MOVEMENT_FALLING);
            sprite->runAction(Sequence::create(MoveTo::create(ORC_FALL_SECONDS, ground), CallFunc::create([armature] {
                armature->getAnimation()->playWithIndex(MOVEMENT_DEATH);
            })));
        } else if (movement == DEATH_NAME && armature->getAnimation()->getCurrentMovementIndex() == MOVEMENT_DEATH) {
            finishLesson(sprite);
        }
    });
    // Played only after the callback is set, so that the end of this movement is heard.
    body->getAnimation()->playWithIndex(MOVEMENT_START_FALL);
}

// The one way out of a lesson, with or without a body. It clears `orc`, allows bursting again and
// moves the counter on together, so update finds a consistent state when it builds the next orc.
void GuideInterface::finishLesson(GameSprite* sprite) {
    sprite->landed = true;
    sprite->deathFinished = true;
    if (orc == sprite) orc = nullptr;
    sprite->removeFromParent();
    canBurst = true;
    step += guide::LESSON_STEP;
    log::debug(TAG, "lesson done; the counter is now %d", step);
}

void GuideInterface::describeState(nlohmann::json& state) const {
    nlohmann::json objects = nlohmann::json::array();
    // Between lessons `objects` is an empty array rather than a missing key.
    if (orc) objects.push_back(describeObject(orc));
    state["guide"] = {{"step", step}, {"objects", std::move(objects)}};
}
