/*
 * Moves nodes along Bezier curves and cardinal splines and compares the position at chosen moments
 * with points worked out by hand. The "To" actions take their points as positions, the "By"
 * actions as offsets from where the node stands when the action starts. Points on the way are
 * checked with a tolerance, the end of each path exactly. As with other timed actions, the first
 * frame shows the start, which is why the frame counts are written as 1 + N.
 */
#include "engine/action/PathActions.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "support/LogCapture.h"
#include "support/ActionTestFixture.h"

namespace engine {
namespace {

class PathActionTest : public testing::ActionTestFixture {
protected:
    Node* runningNodeAt(Vec2 position) {
        Node* node = addToScene(Node::create());
        node->setPosition(position);
        return node;
    }
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

TEST_F(PathActionTest, BezierToFollowsTheCurveAndEndsExactlyOnItsEnd) {
    Node* node = runningNodeAt(Vec2(0.0f, 0.0f));
    node->runAction(BezierTo::create(1.0f, BezierConfig{Vec2(0.0f, 100.0f), Vec2(100.0f, 100.0f), Vec2(100.3f, 0.7f)}));
    stepFrames(1 + 30);
    // Halfway along a cubic curve: 3/8 of each control point and 1/8 of the end.
    expectNear(node->getPosition(), Vec2(37.5f + 100.3f / 8.0f, 75.0f + 0.7f / 8.0f));
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100.3f, 0.7f));
}

TEST_F(PathActionTest, BezierByIsMeasuredFromTheStartAndReversesBackToIt) {
    Node* node = runningNodeAt(Vec2(10.0f, 20.0f));
    auto* there = BezierBy::create(0.5f, BezierConfig{Vec2(0.0f, 100.0f), Vec2(100.0f, 100.0f), Vec2(100.0f, 0.0f)});
    there->retain();  // used again after some frames
    node->runAction(there->clone());
    stepFrames(1 + 15);
    // Halfway, the offset is 3/8 × (0, 100) + 3/8 × (100, 100) + 1/8 × (100, 0) = (50, 75).
    expectNear(node->getPosition(), Vec2(10.0f + 50.0f, 20.0f + 75.0f));
    stepFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(110.0f, 20.0f));
    // The way back starts at (110, 20), where the node now stands, and must pass the same midpoint
    // as the way there.
    node->runAction(there->reverse());
    stepFrames(1 + 15);
    expectNear(node->getPosition(), Vec2(60.0f, 95.0f));  // the same curve, walked backwards
    stepFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(10.0f, 20.0f));
    there->release();
}

TEST_F(PathActionTest, CardinalSplinePassesThroughEveryPointAndEndsOnTheLast) {
    Node* node = runningNodeAt(Vec2(0.0f, 0.0f));
    node->runAction(CardinalSplineTo::create(1.0f, {Vec2(0, 0), Vec2(100, 0), Vec2(100.5f, 100.5f)}, 0.0f));
    // Three points make two spans of equal time, so at half the time the node is exactly on the
    // middle point, whatever the tension.
    stepFrames(1 + 30);
    expectNear(node->getPosition(), Vec2(100.0f, 0.0f));
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100.5f, 100.5f));
}

TEST_F(PathActionTest, CardinalSplineWithFullTensionRunsStraightBetweenPoints) {
    Node* node = runningNodeAt(Vec2(5.0f, 5.0f));
    node->runAction(CardinalSplineBy::create(1.0f, {Vec2(0, 0), Vec2(100, 0), Vec2(100, 100)}, 1.0f));
    // A quarter of the time is half of the first span: (50, 0) from the start at (5, 5). Without
    // full tension the path would bend off this line.
    stepFrames(1 + 15);
    expectNear(node->getPosition(), Vec2(55.0f, 5.0f));
    // At three quarters the node is halfway down the second span, at the offset (100, 50).
    stepFrames(30);
    expectNear(node->getPosition(), Vec2(105.0f, 55.0f));
    stepFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(105.0f, 105.0f));
}

TEST_F(PathActionTest, SplineNeedsAtLeastOnePoint) {
    testing::LogCapture logs;
    EXPECT_EQ(CardinalSplineTo::create(1.0f, {}, 0.5f), nullptr);
    EXPECT_EQ(logs.errors("ACTION").size(), 1u);
    Node* node = runningNodeAt(Vec2(1.0f, 1.0f));
    // A single point has no span to interpolate over; the node must still end on it.
    node->runAction(CardinalSplineTo::create(0.2f, {Vec2(40.0f, 50.0f)}, 0.5f));
    stepFrames(20);
    EXPECT_EQ(node->getPosition(), Vec2(40.0f, 50.0f));
}

}  // namespace
}  // namespace engine
