// Falling, landing and leaving the screen: each object's own frame step and the one outcome it sets.

#include <gtest/gtest.h>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/action/Actions.h>
#include <engine/armature/Bone.h>
#include <engine/scene/Sprite.h>

#include "FieldHost.h"
#include "gameplay/PlayAnimations.h"
#include "PlayFixture.h"
#include "objects/PlayField.h"
#include "objects/AirShip.h"
#include "objects/FieldPacedAction.h"
#include "objects/NoneBalloonSprite.h"

using namespace engine;

namespace {

// Builds single objects with their armature and drives them to the ground, the ceiling or the edge
// of the screen, then checks which flag that sets: landed, reachedGround, deathFinished or
// offScreen. A test either calls update() on an object by hand, for exact arithmetic frame by
// frame, or adds it to the FieldHost and steps the scene, which animations and actions need in
// order to advance. The host also supplies the field's ceiling and its slowed time.
class FallingObjects : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        registerMissingAnimations();
        host = FieldHost::addToRunningScene();
    }
    /// An object with its animation, as the spawner makes it (not yet stepped by the host).
    template <class T = GameSprite>
    T* make(SpriteType type, const char* animation, Vec2 at, float dropSpeed) {
        T* sprite = T::create();
        Armature* body = Armature::create(animation);
        sprite->addChild(body, 1);
        sprite->setArmature(body);
        // Movement 0 is running from the start, so a later index of 1 shows that the object itself
        // switched to its death.
        body->getAnimation()->playWithIndex(0);
        sprite->setSpriteType(type);
        sprite->setPosition(at);
        sprite->setDropSpeed(dropSpeed);
        return sprite;
    }
    static Balloon* hangBalloon(GameSprite* sprite, GestureRecognizer::GestureSymbolType symbol) {
        Balloon* balloon = Balloon::create();
        balloon->setSymbolType(symbol);
        // The name takes the number of balloons hung so far, so it must be set before pushBack:
        // the first is "Balloon0".
        balloon->setName("Balloon" + std::to_string(sprite->balloons.size()));
        balloon->setPosition(0, 150);
        Sprite* ball = Sprite::create("fen.png");
        ball->setName("ball");
        ball->setAnchorPoint(Vec2(0.5f, 0.0f));
        // The ball's foot is 150 + 145 = 295 above the sprite's own position.
        ball->setPosition(0, 145);
        balloon->addChild(ball);
        sprite->addChild(balloon);
        sprite->balloons.pushBack(balloon);
        return balloon;
    }

    FieldHost* host = nullptr;
};

}  // namespace

TEST_F(FallingObjects, AFallingOrcGainsAPixelPerFrameAndLandsExactlyOnTheGround) {
    // Not added to the host yet, so only the update calls below move it and the steps can be
    // compared exactly.
    GameSprite* orc = make(ThinOrc, "shouren1", Vec2(300, 100), -2.0f);
    orc->getArmature()->getAnimation()->playWithIndex(3);  // "diaoluozhong", the fall
    std::vector<float> steps;
    for (int i = 0; i < 4; ++i) {
        const float before = orc->getPositionY();
        orc->update(FRAME);
        steps.push_back(orc->getPositionY() - before);
    }
    // The speed changes before the move: from -2 the first step is already -3.
    EXPECT_EQ(steps, (std::vector<float>{-3, -4, -5, -6}));
    // 100 - 18 = 82; the next steps (-7, -8, -9, -10, -11, -12) would take it below 20 on the sixth.
    while (!orc->landed) orc->update(FRAME);
    // The orc is set on the ground itself, not left where its last step would have ended.
    EXPECT_EQ(orc->getPositionY(), playfield::GROUND_Y);
    EXPECT_FALSE(orc->reachedGround);
    EXPECT_EQ(orc->getArmature()->getAnimation()->getCurrentMovementIndex(), 1);  // its death

    // The death movement only advances with the scene, so the orc joins the host now.
    host->addChild(orc);
    ASSERT_TRUE(stepUntil([&] { return orc->deathFinished; }, 300)) << "\"Animation2\" completes";
    EXPECT_FALSE(orc->reachedGround);
    const float landedAt = orc->getPositionY();
    step(5);
    EXPECT_EQ(orc->getPositionY(), landedAt);  // a landed object moves no more
}

TEST_F(FallingObjects, AnOrcStillOnItsBalloonReachesTheGroundAliveAndNeverDies) {
    GameSprite* orc = make(ThinOrc, "shouren1", Vec2(300, 30), -3.6f);
    hangBalloon(orc, GestureRecognizer::V);
    host->addChild(orc);
    ASSERT_TRUE(stepUntil([&] { return orc->landed; }, 60));
    EXPECT_TRUE(orc->reachedGround);
    // Still the movement it was made with: landing alive starts no death.
    EXPECT_EQ(orc->getArmature()->getAnimation()->getCurrentMovementIndex(), 0);
    step(200);
    EXPECT_FALSE(orc->deathFinished);

    // The same orc made to fall (dropping) dies instead, balloon or not.
    GameSprite* dropped = make(ThinOrc, "shouren1", Vec2(200, 30), -3.6f);
    hangBalloon(dropped, GestureRecognizer::V);
    // This flag decides, not the balloon, which is still attached when the orc lands and dies.
    dropped->dropping = true;
    host->addChild(dropped);
    ASSERT_TRUE(stepUntil([&] { return dropped->deathFinished; }, 300));
    EXPECT_FALSE(dropped->reachedGround);
}

TEST_F(FallingObjects, ABombThatLandsReachesTheGroundWithoutABalloon) {
    auto* bomb = make<NoneBalloonSprite>(Bomb, "zhdan", Vec2(360, 25), -4.0f);
    host->addChild(bomb);
    step(3);
    EXPECT_TRUE(bomb->landed);
    // An orc without a balloon would die here with this flag still false; a bomb counts as having
    // reached the ground.
    EXPECT_TRUE(bomb->reachedGround);
    EXPECT_FALSE(bomb->deathFinished);
}

TEST_F(FallingObjects, ADropSpeedOfExactlyZeroFreezesEveryKind) {
    const struct { SpriteType type; const char* animation; } kinds[] = {
        {ThinOrc, "shouren1"}, {FatOrc, "shouren3"}, {MagicBottle, "mofayaoshui"}, {Bomb, "zhdan"}, {Frog, "qingwadong"},
    };
    for (const auto& kind : kinds) {
        // One unit above the ground, so the slightest fall in 30 updates would land it. Without a
        // balloon a falling orc gains speed every frame, but not from exactly zero.
        GameSprite* sprite = make(kind.type, kind.animation, Vec2(300, 21), 0.0f);
        for (int i = 0; i < 30; ++i) sprite->update(FRAME);
        EXPECT_EQ(sprite->getPositionY(), 21.0f) << kind.type;
        EXPECT_FALSE(sprite->landed) << kind.type;
    }
}

TEST_F(FallingObjects, FlyersAreOffScreenOnceTheyHaveLeftIt) {
    auto* helicopter = make<NoneBalloonSprite>(Helicopter, "zhishengji", Vec2(0, 1080), 0.0f);
    helicopter->setFlySpeed(-0.8f);
    const float half = helicopter->bodyWidth() * 0.5f;
    // With no width the edge and the centre would be the same point, and the positions below would
    // test nothing.
    ASSERT_GT(half, 0.0f);
    helicopter->setPositionX(-half + 0.5f);  // its right edge just right of x = 0
    // The edge is judged after the move: 0.5 - 0.8 puts it at -0.3, off the screen, while the next
    // helicopter ends at 0.9 - 0.8 = 0.1 and stays.
    helicopter->update(FRAME);
    EXPECT_TRUE(helicopter->offScreen);
    auto* keeps = make<NoneBalloonSprite>(Helicopter, "zhishengji", Vec2(-half + 0.9f, 1080), 0.0f);
    keeps->setFlySpeed(-0.8f);
    keeps->update(FRAME);
    EXPECT_FALSE(keeps->offScreen) << "its right edge is still on screen";

    auto* ball = make<NoneBalloonSprite>(MagicBall, "mofaqiu", Vec2(0, 1080), 0.0f);
    // The ball's left edge is exactly 10 past the right side at x = 720. That still counts as on
    // screen; half a unit more does not.
    ball->setPositionX(720 + ball->bodyWidth() * 0.5f + 10);
    ball->update(FRAME);
    EXPECT_FALSE(ball->offScreen);
    ball->setPositionX(ball->getPositionX() + 0.5f);
    ball->update(FRAME);
    EXPECT_TRUE(ball->offScreen);
}

TEST_F(FallingObjects, AFrogRisesUntilItsHighestBallMeetsTheFieldsCeilingThenBobsJustBelowIt) {
    host->top = 1182.0f;  // what covers the top of the field
    GameSprite* frog = make(Frog, "qingwadong", Vec2(300, 300), 4.0f);
    frog->setPreSpriteType(FatOrc);
    hangBalloon(frog, GestureRecognizer::V);
    Balloon* middle = hangBalloon(frog, GestureRecognizer::Z);
    middle->findBall()->setPositionY(185);  // hangs 40 higher than the first, as a fat orc's middle one
    host->addChild(frog);
    // The ball's top as drawn: its picture is 100 tall, anchored at its foot.
    auto drawnTop = [&](const Balloon* balloon) {
        // The bounding box is in the balloon's coordinates, so it is the balloon that converts it
        // to the world's.
        const Rect box = balloon->findBall()->getBoundingBox();
        return balloon->convertToWorldSpace(Vec2(box.getMidX(), box.getMaxY())).y;
    };
    // Checks the measuring itself before the loop relies on it: the top starts at 735.
    ASSERT_FLOAT_EQ(drawnTop(middle), 300 + 150 + 185 + 100);
    float highest = 0.0f, lowestAfterTop = 1e9f;
    bool topped = false;
    // The way from 735 to 1182 is 447 units, about 112 frames at 4 a frame, which leaves well over
    // 200 frames of bobbing.
    for (int i = 0; i < 400; ++i) {
        step();
        // The limit holds for whichever ball is higher at the moment, so both are measured each
        // frame.
        const float top = std::max(drawnTop(frog->balloons.at(0)), drawnTop(middle));
        highest = std::max(highest, top);
        // Set once and never cleared, so the lowest point covers every bob after the first turn,
        // even while the frog rises again.
        if (!frog->rising) topped = true;
        if (topped) lowestAfterTop = std::min(lowestAfterTop, top);
    }
    EXPECT_TRUE(topped);
    EXPECT_LE(highest, host->top);                        // the whole balloon stays below the ceiling
    EXPECT_GE(lowestAfterTop, host->top - 4.0f - 54.0f);  // it bobs in the band below it
    EXPECT_FALSE(frog->landed);
}

TEST_F(FallingObjects, AFlyersSymbolIsPaintedOnItsBoneAndAHelicopterCountsItsRepaints) {
    auto* helicopter = make<NoneBalloonSprite>(Helicopter, "zhishengji", Vec2(600, 1080), 0.0f);
    helicopter->changeSymbol("fuhao", GestureRecognizer::W);
    helicopter->changeSymbol("fuhao", GestureRecognizer::Z);
    EXPECT_EQ(helicopter->getSymbolType(), GestureRecognizer::Z);
    // The first painting counts as well, so two calls make two.
    EXPECT_EQ(helicopter->getGoldSymbolChangeCount(), 2);
    Bone* bone = helicopter->getArmature()->getBone("fuhao");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->getDisplayIndex(), 1);
    auto* skin = dynamic_cast<Sprite*>(bone->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->getTexture()->getPath().ends_with("hao_hong.png"));  // the icon of Z

    auto* ball = make<NoneBalloonSprite>(MagicBall, "mofaqiu", Vec2(100, 1080), 0.0f);
    ball->changeSymbol("no such bone", GestureRecognizer::Spiral);
    // The symbol is taken over even when there is no bone to paint it on.
    EXPECT_EQ(ball->getSymbolType(), GestureRecognizer::Spiral);  // a missing bone is logged, not a crash
    EXPECT_EQ(ball->getGoldSymbolChangeCount(), 0);
}

TEST_F(FallingObjects, EverySpriteHasItsOwnSerialNumber) {
    GameSprite* a = GameSprite::create();
    AirShip* b = AirShip::create();
    GameSprite* c = NoneBalloonSprite::create();
    EXPECT_NE(a->getSerialNumber(), b->getSerialNumber());
    // The numbers grow in order of creation and are shared by the different classes, so a later
    // object has the higher one.
    EXPECT_LT(b->getSerialNumber(), c->getSerialNumber());
}

TEST_F(FallingObjects, AFlightAlongAPathRunsAtThePaceOfTheFieldsTime) {
    Node* flyer = Node::create();
    host->addChild(flyer);
    flyer->runAction(FieldPacedAction::create(MoveTo::create(1.0f, Vec2(120, 0))));
    host->slowed = true;
    // Sixty steps at half pace are half a second of the one-second move: 120 * 0.5 = 60.
    step(61);  // the first step shows the start; then a second of slowed time: half the way
    EXPECT_NEAR(flyer->getPositionX(), 60.0f, 0.01f);
    host->slowed = false;
    // Thirty steps at full pace add the other half second. The change of pace takes effect in the
    // middle of the flight, without a restart.
    step(30);
    EXPECT_NEAR(flyer->getPositionX(), 120.0f, 0.01f);
    EXPECT_EQ(flyer->getNumberOfRunningActions(), 0u) << "done at the end of the way";
}
