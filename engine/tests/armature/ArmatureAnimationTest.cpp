/*
 * Plays the movements of a small test skeleton and checks poses, displays and movement events
 * against the update in which they appear. Most tests call the armature's update directly through
 * advance, with no scene, so one update is one key frame at normal speed. The fixture's callback
 * stores each event in heard together with the update counter, and the tests read that list
 * afterwards. A started movement shows its pose or begins its blend at once, but its START event
 * comes with the next update. The last test hands the armature to a scene and lets the director
 * drive it.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <gtest/gtest.h>

#include <vector>

#include "armature/ArmatureTestData.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Scene.h"
#include "support/EngineTestFixture.h"
#include "ui/TestAssets.h"

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// One movement event as the callback received it, kept so that order and timing can be checked
// after the run.
struct Heard {
    MovementEventType type;
    std::string movement;
    int update;  ///< the update during which it was heard (1 = the first after the play)
};

class ArmatureAnimationTest : public testing::EngineTestFixture {
protected:
    // The skeleton must be registered before create can find it by name. The callback compares the
    // sender with the armature member, so a test that clears that member has to install its own
    // callback first.
    void SetUp() override {
        EngineTestFixture::SetUp();
        testing::registerTestSkeleton();
        armature = Armature::create("testman");
        ASSERT_NE(armature, nullptr);
        animation = armature->getAnimation();
        animation->setMovementEventCallFunc([this](Armature* sender, MovementEventType type, const std::string& name) {
            EXPECT_EQ(sender, armature);
            heard.push_back({type, name, updates});
        });
    }
    // The data manager is a singleton that outlives the fixture, so what a test registered is
    // dropped here to keep it out of the next one.
    void TearDown() override {
        ArmatureDataManager::getInstance().clear();
        EngineTestFixture::TearDown();
    }

    void advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the update runs, so that an event raised inside it carries the number
            // of that very update, starting at 1.
            ++updates;
            armature->update(FRAME);
        }
    }
    float rootX() const { return armature->getBone("root")->getPose().x; }

    Armature* armature = nullptr;
    ArmatureAnimation* animation = nullptr;
    std::vector<Heard> heard;
    int updates = 0;
};

TEST_F(ArmatureAnimationTest, KeyFramesPlayAtSixtyFramesASecondAndCompleteOnTheLastFrame) {
    animation->playWithIndex(0);
    EXPECT_FLOAT_EQ(rootX(), 0.0f);  // frame 0 shows at once
    advance(15);
    EXPECT_NEAR(rootX(), 15.0f, 1e-3f);
    EXPECT_TRUE(animation->isPlaying());
    advance(15);
    EXPECT_FLOAT_EQ(rootX(), 30.0f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->isComplete());
    EXPECT_EQ(animation->getCurrentMovementID(), "walk");  // kept after the end
    // 30 more updates after the end must add no event; the count of 2 below relies on it.
    advance(30);

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].type, MovementEventType::START);
    EXPECT_EQ(heard[0].update, 1);
    EXPECT_EQ(heard[1].type, MovementEventType::COMPLETE);
    EXPECT_EQ(heard[1].movement, "walk");
    EXPECT_EQ(heard[1].update, 30);
}

TEST_F(ArmatureAnimationTest, ARepeatingMovementReportsLoopCompleteOnEveryPassWithItsName) {
    animation->play("spin");
    // "spin" lasts 20 frames, so 50 updates finish passes at 20 and 40 and leave the third at
    // frame 10.
    advance(50);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].type, MovementEventType::LOOP_COMPLETE);
    EXPECT_EQ(heard[1].movement, "spin");
    EXPECT_EQ(heard[1].update, 20);
    EXPECT_EQ(heard[2].type, MovementEventType::LOOP_COMPLETE);
    EXPECT_EQ(heard[2].update, 40);
    EXPECT_NEAR(animation->getCurrentFrame(), 10.0f, 1e-3f);
    EXPECT_NEAR(armature->getBone("root")->getPose().rotation, 45.0f, 1e-2f);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(ArmatureAnimationTest, TheLoopArgumentOverridesTheMovementsOwnSetting) {
    animation->playWithIndex(0, -1, 1);  // "walk" is played once by default
    // "walk" lasts 30 frames, so 61 updates hold two full passes and one frame of a third.
    advance(61);
    int loops = 0;
    for (const Heard& h : heard) loops += h.type == MovementEventType::LOOP_COMPLETE;
    EXPECT_EQ(loops, 2);

    heard.clear();
    animation->playWithIndex(1, -1, 0);  // "spin" loops by default
    // More than two lengths of "spin" go by, yet only START and a single COMPLETE may be heard.
    advance(45);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].type, MovementEventType::COMPLETE);
    EXPECT_EQ(heard[1].movement, "spin");
}

TEST_F(ArmatureAnimationTest, TheSpeedScaleStretchesAndShrinksTime) {
    struct Case { float scale; int completesOnUpdate; };
    // The 30 frames of "walk" take 30 / scale updates: 60, 15 and 300. At 0.1 the place is the sum
    // of 300 small steps, and rounding must not push the end to a neighbouring update.
    for (Case c : {Case{0.5f, 60}, Case{2.0f, 15}, Case{0.1f, 300}}) {
        heard.clear();
        // Restarted for each case, since the expected numbers count from its own play call.
        updates = 0;
        animation->setSpeedScale(c.scale);
        animation->playWithIndex(0);
        advance(400);
        ASSERT_EQ(heard.size(), 2u) << c.scale;
        EXPECT_EQ(heard[1].update, c.completesOnUpdate) << c.scale;
    }
}

TEST_F(ArmatureAnimationTest, ABlendMovesFromTheCurrentPoseToTheNewMovementOverTheBlendFrames) {
    animation->playWithIndex(0);
    advance(30);  // root x is 30
    animation->playWithIndex(2);  // "jump" blends in over its own 10 frames toward x 100
    EXPECT_FLOAT_EQ(rootX(), 30.0f);
    // Half of the 10 blend frames have gone: 30 + (100 - 30) × 0.5 = 65.
    advance(5);
    EXPECT_NEAR(rootX(), 65.0f, 1e-2f);
    advance(5);
    EXPECT_FLOAT_EQ(rootX(), 100.0f);

    animation->playWithIndex(0, 4);  // an explicit blend of 4 frames back toward walk's x
    advance(2);
    // The movement being blended in runs on during the blend: after 2 frames "walk" itself is at x
    // 2, so the halfway mix is 51, not 50.
    EXPECT_NEAR(rootX(), 100.0f + (2.0f - 100.0f) * 0.5f, 1e-2f);
    animation->playWithIndex(2, 0);  // no blend: the new pose at once
    EXPECT_FLOAT_EQ(rootX(), 100.0f);
}

TEST_F(ArmatureAnimationTest, DisplayKeysSwitchDisplaysWhileDisplaysChosenInCodeStay) {
    Bone* arm = armature->getBone("arm");
    Bone* hand = armature->getBone("hand");
    hand->changeDisplayWithIndex(1);  // as the game does with symbol pictures
    animation->play("spin");
    EXPECT_EQ(arm->getDisplayIndex(), 0);
    // "spin" keys the arm's display at frames 0 and 10, and a key acts when playback reaches it,
    // not on every update.
    advance(10);
    EXPECT_EQ(arm->getDisplayIndex(), 1);
    arm->changeDisplayWithIndex(0);  // between keys, code wins until the next key
    advance(5);
    EXPECT_EQ(arm->getDisplayIndex(), 0);
    advance(5);  // the loop starts over: the key at frame 0 applies again
    EXPECT_EQ(arm->getDisplayIndex(), 0);
    advance(10);
    EXPECT_EQ(arm->getDisplayIndex(), 1);
    animation->play("walk");
    EXPECT_EQ(hand->getDisplayIndex(), 1);  // never keyed: untouched by every movement
}

TEST_F(ArmatureAnimationTest, ACallbackThatPlaysAnotherMovementDropsTheOldMovementsEvents) {
    // Playing from inside the callback changes the animation while its update is still handing out
    // events. The new movement's START must wait for the next update, and nothing of "walk" may
    // follow its COMPLETE.
    animation->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& name) {
        heard.push_back({type, name, updates});
        if (type == MovementEventType::COMPLETE && name == "walk") animation->play("spin");
    });
    animation->setSpeedScale(31.0f);  // START and COMPLETE of walk in the same update
    animation->play("walk");
    advance(1);
    animation->setSpeedScale(1.0f);
    advance(1);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].type, MovementEventType::START);
    EXPECT_EQ(heard[1].type, MovementEventType::COMPLETE);
    EXPECT_EQ(heard[2].type, MovementEventType::START);
    EXPECT_EQ(heard[2].movement, "spin");
    EXPECT_EQ(heard[2].update, 2);
}

TEST_F(ArmatureAnimationTest, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
    animation->playWithIndex(0);
    advance(10);
    animation->pause();
    // Time spent paused is not made up later: 10 frames before and 20 after are exactly the 30
    // that "walk" needs.
    advance(100);
    EXPECT_TRUE(animation->isPaused());
    EXPECT_NEAR(rootX(), 10.0f, 1e-3f);
    animation->resume();
    advance(20);
    EXPECT_FLOAT_EQ(rootX(), 30.0f);
    EXPECT_EQ(heard.back().type, MovementEventType::COMPLETE);
}

TEST_F(ArmatureAnimationTest, UnknownMovementsAndAnimationsAreLoggedAndChangeNothing) {
    testing::LogCapture log;
    // A valid movement goes first, so there is something the two failed calls could wrongly
    // replace.
    animation->playWithIndex(0);
    animation->playWithIndex(7);
    animation->play("fly");
    EXPECT_EQ(animation->getCurrentMovementID(), "walk");
    EXPECT_EQ(log.errorsContaining("ARMATURE", "no movement 7"), 1);
    EXPECT_EQ(log.errorsContaining("ARMATURE", "\"fly\""), 1);

    Armature* missing = Armature::create("nobody");
    ASSERT_NE(missing, nullptr);  // an empty armature, so callers never hold null
    EXPECT_TRUE(missing->getBones().empty());
    missing->getAnimation()->playWithIndex(0);
    missing->update(FRAME);
    // The count of two covers everything done with the missing armature, from create to update.
    EXPECT_EQ(log.errorsContaining("ARMATURE", "\"nobody\""), 2);
}

TEST_F(ArmatureAnimationTest, AnArmatureInTheSceneAdvancesWithTheDirectorAndMayRemoveItselfOnComplete) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    scene->addChild(armature);
    int completes = 0;
    // The one-shot effect pattern: remove the animation when its movement ends.
    animation->setMovementEventCallFunc([&completes](Armature* sender, MovementEventType type, const std::string&) {
        if (type == MovementEventType::COMPLETE || type == MovementEventType::LOOP_COMPLETE) {
            ++completes;
            // The armature leaves the scene while its own update is still on the stack, so the
            // update must survive losing the scene's reference.
            sender->removeFromParent();
        }
    });
    animation->playWithIndex(0);
    armature = nullptr;  // the scene held the only lasting reference
    // The first frame already counts as progress here, unlike with timed actions, so COMPLETE
    // falls on the 30th frame.
    stepFrames(29);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    stepFrames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A few more frames show that nothing still tries to update the removed armature.
    stepFrames(5);
}

}  // namespace
}  // namespace engine
