/*
 * Checks the timed actions that move, turn, scale, fade and tint a node, by stepping whole frames
 * and reading the node back. Much of the arithmetic rests on one rule: an action with a duration
 * spends its first frame showing its start, so N/60 seconds of progress need N + 1 frames. End
 * values are mostly compared exactly, midpoints with a tolerance. The later tests cover actions
 * that overlap, have no duration, or are reversed and cloned.
 */
#include "engine/action/IntervalActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/CompositeActions.h"
#include "engine/scene/Node.h"
#include "support/ActionTestFixture.h"

namespace engine {
namespace {

class IntervalActionTest : public testing::ActionTestFixture {
protected:
    // The node has to be in the running scene, since its actions advance with the frames that
    // stepFrames drives.
    Node* runningNode() { return addToScene(Node::create()); }
};

TEST_F(IntervalActionTest, MoveToShowsItsStartFirstAndEndsExactlyOnItsEndValueAfterItsDuration) {
    Node* node = runningNode();
    node->setPosition(3.3f, 7.7f);
    node->runAction(MoveTo::create(1.0f, Vec2(100.1f, -50.3f)));

    stepFrames(1);  // the frame the action starts in shows where it starts
    EXPECT_EQ(node->getPosition(), Vec2(3.3f, 7.7f));
    stepFrames(30);
    // 30 of 60 frames have passed, so x is 3.3 + 96.8 × 0.5 = 51.7. The tolerance allows for float
    // rounding between the ends.
    EXPECT_NEAR(node->getPositionX(), 3.3f + (100.1f - 3.3f) * 0.5f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 7.7f + (-50.3f - 7.7f) * 0.5f, 1e-3f);
    stepFrames(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "one frame of the second is still to come";
    stepFrames(1);
    // This comparison is exact, so an end reached by interpolation with a rounding error left in
    // it would fail.
    EXPECT_EQ(node->getPosition(), Vec2(100.1f, -50.3f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, EveryTimedActionEndsExactlyOnItsEndValue) {
    // Durations that are no multiple of the frame time, so the last frame overshoots the end.
    struct Case {
        std::string name;
        std::function<Action*()> make;
        std::function<void(Node*)> expectEnd;
    };
    const Vec2 start(13.7f, 21.9f);
    // The expectations repeat the float sums an action performs, such as 10.0f + -721.3f, so
    // equality can be exact. That case also shows that RotateBy stores the full turn of -711.3
    // degrees without wrapping it. The lambdas that check the position hold start by reference, so
    // start must outlive this table.
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(0.37f, Vec2(-7.3f, 91.1f)); },
         [&](Node* n) { EXPECT_EQ(n->getPosition(), start + Vec2(-7.3f, 91.1f)); }},
        {"RotateTo", [] { return RotateTo::create(0.29f, 123.4f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 123.4f); }},
        {"RotateBy", [] { return RotateBy::create(0.29f, -721.3f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 10.0f + -721.3f); }},
        {"ScaleTo", [] { return ScaleTo::create(0.41f, 1.7f, 0.3f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 1.7f);
             EXPECT_EQ(n->getScaleY(), 0.3f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.41f, 3.0f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.5f * 3.0f);
             EXPECT_EQ(n->getScaleY(), 0.5f * 3.0f);
         }},
        {"FadeOut", [] { return FadeOut::create(0.23f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeIn", [] { return FadeIn::create(0.23f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeTo", [] { return FadeTo::create(0.23f, 77); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"TintTo", [] { return TintTo::create(0.53f, 10, 200, 30); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 200, 30)); }},
        {"DelayTime", [] { return DelayTime::create(0.53f); },
         [&](Node* n) { EXPECT_EQ(n->getPosition(), start); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = runningNode();
        // These values differ from the tested end values, so an action that did nothing would be
        // noticed; only DelayTime is expected to leave the position as it was.
        node->setPosition(start);
        node->setRotation(10.0f);
        node->setScale(0.5f);
        node->setOpacity(128);
        node->runAction(c.make());
        // 40 frames give 39/60 = 0.65 seconds of progress, more than the longest duration of 0.53.
        stepFrames(40);
        c.expectEnd(node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(IntervalActionTest, ActionsBlendLinearlyBetweenStartAndEnd) {
    Node* node = runningNode();
    node->setOpacity(0);
    node->setColor(Color3B(0, 0, 0));
    node->runAction(FadeIn::create(1.0f));
    node->runAction(TintTo::create(1.0f, 200, 100, 0));
    node->runAction(ScaleTo::create(1.0f, 3.0f));
    // A quarter of the second has passed: opacity is 255 × 0.25 = 63.75, red 50, green 25, and the
    // scale 1 + (3 - 1) × 0.25 = 1.5. The whole-number channels may round either way, hence the
    // tolerance of 1.
    stepFrames(1 + 15);
    EXPECT_NEAR(node->getOpacity(), 64, 1);
    EXPECT_NEAR(node->getColor().r, 50, 1);
    EXPECT_NEAR(node->getColor().g, 25, 1);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-3f);
}

TEST_F(IntervalActionTest, RotateToTakesTheShortWayRound) {
    Node* node = runningNode();
    node->setRotation(350.0f);
    node->runAction(RotateTo::create(1.0f, 10.0f));
    stepFrames(1 + 30);
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-3f) << "halfway from 350 to 370, not back through 180";
    stepFrames(30);
    // The turn ran up towards 370, yet the node finishes with the angle that was asked for.
    EXPECT_EQ(node->getRotation(), 10.0f);
}

TEST_F(IntervalActionTest, TwoMoveBysAtOnceAddUp) {
    Node* node = runningNode();
    node->setPosition(10.0f, 10.0f);
    node->runAction(MoveBy::create(0.5f, Vec2(100.0f, 0.0f)));
    node->runAction(MoveBy::create(1.0f, Vec2(0.0f, 50.0f)));
    // Both moves change the same position, so each may add only its own share. If either wrote
    // start plus progress as an absolute position, it would wipe out the other's part. The shorter
    // move ends halfway and its 100 must remain.
    stepFrames(61);
    EXPECT_NEAR(node->getPositionX(), 110.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3f);
}

TEST_F(IntervalActionTest, ZeroDurationActionEndsOnItsFirstStep) {
    Node* node = runningNode();
    node->runAction(MoveTo::create(0.0f, Vec2(5.0f, 6.0f)));
    node->runAction(FadeTo::create(-1.0f, 9));  // a negative duration counts as none
    // One frame is enough here, because without a duration there is no separate frame that shows
    // the start.
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(5.0f, 6.0f));
    EXPECT_EQ(node->getOpacity(), 9);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, ReversedAndClonedActionsUndoAndRepeatTheOriginal) {
    Node* node = runningNode();
    node->setPosition(1.0f, 2.0f);
    MoveBy* move = MoveBy::create(0.25f, Vec2(30.0f, -40.0f));
    MoveBy* back = move->reverse();
    node->runAction(move->clone());
    node->runAction(Sequence::create(DelayTime::create(0.3f), back));
    // 17 frames make 16/60 = 0.267 seconds. The move of 0.25 has ended, while the delay of 0.3
    // still holds the way back.
    stepFrames(17);
    EXPECT_EQ(node->getPosition(), Vec2(31.0f, -38.0f));
    // Now 46/60 = 0.767 seconds have passed, beyond the 0.3 + 0.25 of the sequence.
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(1.0f, 2.0f));

    ScaleBy* scale = ScaleBy::create(0.1f, 4.0f);
    node->runAction(Sequence::create(scale, scale->reverse()));
    // The two scalings take 0.2 seconds, or 12 frames, so 20 frames cover both: 1 to 4 and back to
    // 1.
    stepFrames(20);
    EXPECT_EQ(node->getScale(), 1.0f);
    // Undoing a factor of 4 takes 1/4, but a factor of 0 has no inverse, so reverse returns null
    // and callers must be ready for that.
    EXPECT_EQ(ScaleBy::create(0.1f, 0.0f)->reverse(), nullptr) << "nothing undoes a scale to nothing";
}

}  // namespace
}  // namespace engine
