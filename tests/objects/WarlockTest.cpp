// The warlock's repaints and the two repaint operations.

#include <gtest/gtest.h>

#include <set>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/scene/Sprite.h>

#include "FieldHost.h"
#include "gameplay/PlayAnimations.h"
#include "PlayFixture.h"

using namespace engine;
using GestureRecognizer::GestureSymbolType;

namespace {

// Fixture for a single warlock whose parent is a bare FieldHost. A test calls stageWith for the
// interval and refill set, then warlock for the sprite, and then steps frames while watching which
// ball the balloon shows.
class WarlockRepaints : public PlayFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first: addToRunningScene attaches the host to the running
        // scene, so one must be running by then.
        PlayFixture::SetUp();
        registerMissingAnimations();
        host = FieldHost::addToRunningScene();
    }
    /// The stage the warlocks made next read: its interval and its set. (An interval shorter than the
    /// casting movement, 40 frames, restarts the cast before it ever ends.)
    void stageWith(float interval, const char* warlockSet) {
        // warlock() hands this pointer to the sprite, so a test that steps frames calls stageWith
        // first. The heart balloon test skips it, leaves the record null and steps no frame.
        record = plainStage(5);
        record->setSymbolChangeInterval(interval);
        record->setWarlockGestureSet(warlockSet);
        useStages({record});
    }
    GameSprite* warlock(const char* set) {
        GameSprite* sprite = GameSprite::create();
        Armature* body = Armature::create("shouren2");
        sprite->addChild(body, 1);
        sprite->setArmature(body);
        body->getAnimation()->playWithIndex(0);
        sprite->setSpriteType(Warlock);
        sprite->setStageRecord(record);
        sprite->setPosition(360, 900);
        sprite->setDropSpeed(-0.01f);
        sprite->gestureSet = {};
        // Every character except a comma becomes its own entry: "3,5" gives {"3", "5"} and ""
        // gives an empty set. A two-digit symbol would be split, so the sets here use single
        // digits.
        for (const char* s = set; *s; ++s) {
            if (*s != ',') sprite->gestureSet.push_back(std::string(1, *s));
        }
        Balloon* balloon = Balloon::create();
        balloon->setName("Balloon0");
        // The starting symbol is in none of the sets that the stepping tests use, so a repaint
        // always shows as a change.
        balloon->setSymbolType(GestureRecognizer::HorizontalLine);
        Sprite* ball = Sprite::create("fen.png");
        ball->setName("ball");
        ball->setAnchorPoint(Vec2(0.5f, 0.0f));
        balloon->addChild(ball);
        balloon->setBall(ball);
        sprite->addChild(balloon);
        sprite->balloons.pushBack(balloon);
        host->addChild(sprite);
        return sprite;
    }
    /// The symbols the warlock's balloon shows, one per repaint, over `frames` frames.
    std::vector<int> repaints(GameSprite* sprite, int frames) {
        std::vector<int> seen;
        Sprite* shown = sprite->balloons.at(0)->findBall();
        for (int i = 0; i < frames; ++i) {
            step();
            Sprite* now = sprite->balloons.at(0)->findBall();
            // A repaint is recognised by a new ball sprite, not by a new symbol, so drawing the
            // same symbol twice running would still be counted.
            if (now != shown) {
                seen.push_back(sprite->balloons.at(0)->getSymbolType());
                shown = now;
            }
        }
        return seen;
    }

    FieldHost* host = nullptr;
    StageData* record = nullptr;  ///< held by the controller's list
};

}  // namespace

TEST_F(WarlockRepaints, AWarlockDrawsItsSymbolsWithoutReplacementBeforeAnyRepeats) {
    stageWith(1.0f, "3,5");
    GameSprite* sprite = warlock("3,5");
    const std::vector<int> seen = repaints(sprite, 60 * 10);
    // Without this minimum the loop below could pass having compared nothing.
    ASSERT_GE(seen.size(), 4u);
    // Repaints are taken two by two, (0, 1), (2, 3) and so on. Order within a pair is free, so 3,
    // 5, 5, 3 passes while 3, 3, 5, 5 fails; an odd last repaint is left out.
    for (size_t pair = 0; pair + 1 < seen.size(); pair += 2) {
        EXPECT_EQ(std::set<int>({seen[pair], seen[pair + 1]}), std::set<int>({3, 5})) << "repaints " << pair << " and " << pair + 1;
    }
    EXPECT_TRUE(sprite->getChildByName<Sprite>("ball") == nullptr);  // the balloon's, not the warlock's
}

TEST_F(WarlockRepaints, TheTimeSpellDoublesTheWarlocksInterval) {
    // Frames from one cast to the next: the interval, then the casting movement itself.
    auto castCycle = [&](GameSprite* sprite) {
        std::vector<int> starts;
        bool casting = false;
        for (int frame = 0; frame < 60 * 12 && starts.size() < 3; ++frame) {
            step();
            const bool now = sprite->getArmature()->getAnimation()->getCurrentMovementIndex() == 2;
            // Only the change into movement 2 counts as a start, so a cast that lasts many frames
            // is noted once.
            if (now && !casting) starts.push_back(frame);
            casting = now;
        }
        // The gap between the second and third start is used, which keeps the lead-in to the first
        // cast out of the measure. Too few casts within 720 frames give -1, which fails the checks
        // below.
        return starts.size() == 3 ? starts[2] - starts[1] : -1;
    };
    stageWith(1.0f, "3,5");
    GameSprite* normal = warlock("3,5");
    const int unslowed = castCycle(normal);
    normal->removeFromParent();
    host->slowed = true;
    const int slowed = castCycle(warlock("3,5"));
    ASSERT_GT(unslowed, 60);
    // At time scale 0.5 an interval of 1 s takes 120 frames instead of 60, while the casting
    // movement keeps its length. The cycle therefore grows by 60 frames and does not double.
    EXPECT_NEAR(slowed - unslowed, 60, 1) << "one more interval of 1 s";
}

TEST_F(WarlockRepaints, AWarlockWithAnEmptySetKeepsItsSymbol) {
    stageWith(1.0f, "");
    GameSprite* sprite = warlock("");
    Sprite* before = sprite->balloons.at(0)->findBall();
    step(60 * 3);
    EXPECT_EQ(sprite->balloons.at(0)->findBall(), before);
    EXPECT_EQ(sprite->balloons.at(0)->getSymbolType(), GestureRecognizer::HorizontalLine);
    // ... and one whose set runs out with nothing to refill it from keeps its last symbol.
    GameSprite* last = warlock("4");
    const std::vector<int> seen = repaints(last, 60 * 3);
    // The set {"4"} allows one draw, and the stage's set is empty too, so 180 frames bring exactly
    // one repaint.
    EXPECT_EQ(seen, std::vector<int>{4});
}

TEST_F(WarlockRepaints, AWarlockThatLostItsBalloonNoLongerCasts) {
    stageWith(0.2f, "3,5");
    GameSprite* sprite = warlock("3,5");
    sprite->balloons.clear();
    sprite->dropping = true;
    sprite->getArmature()->getAnimation()->playWithIndex(4);  // starting to fall
    step(60);
    EXPECT_NE(sprite->getArmature()->getAnimation()->getCurrentMovementIndex(), 2);
}

TEST_F(WarlockRepaints, TheHeartBalloonOfSymbolZeroShowsTheHorizontalLine) {
    GameSprite* sprite = warlock("1");
    Balloon* balloon = sprite->balloons.at(0);
    const Vec2 at(12, 34);
    balloon->findBall()->setPosition(at);
    sprite->changeBalloonSymbol(balloon, GestureRecognizer::HorizontalLine);
    Sprite* ball = balloon->findBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->getTexture()->getPath().ends_with("taoxinqiqiu_hengxian.png"));
    EXPECT_EQ(ball->getPosition(), at);
    EXPECT_EQ(ball->getAnchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(balloon->getBall(), ball);
    int balls = 0;
    for (Node* child : balloon->getChildren()) balls += child->getName() == "ball";
    EXPECT_EQ(balls, 1);

    sprite->changeBalloonSymbol(balloon, GestureRecognizer::Note);
    EXPECT_TRUE(balloon->findBall()->getTexture()->getPath().ends_with("zi3.png"));
    EXPECT_EQ(balloon->getSymbolType(), GestureRecognizer::Note);

    Sprite* kept = balloon->findBall();
    // The cast makes a symbol value that has no picture; the ball must remain the very same
    // sprite, not an equal copy.
    sprite->changeBalloonSymbol(balloon, static_cast<GestureSymbolType>(40));  // no picture: the old one stays
    EXPECT_EQ(balloon->findBall(), kept);
}
