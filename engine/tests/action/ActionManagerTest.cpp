/*
 * Checks how actions are started, paused, stopped and released while frames are stepped by hand.
 * The expected values rest on frames of 1/60 s and on an action's first frame only starting it,
 * hence counts such as 1 + 30. Several tests retain an action so that they can read its target and
 * reference count after the manager has let go. Others stop, restart or remove things from inside
 * a running action, where a stale pointer would show.
 */
#include "engine/action/ActionManager.h"

#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/base/Director.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"
#include "support/ActionTestFixture.h"
#include "support/CountingNode.h"

namespace engine {
namespace {

using testing::CountingNode;

class ActionManagerTest : public testing::ActionTestFixture {
protected:
    // The node is already in the running scene, so its actions advance with the next frames.
    Node* runningNode() { return addToScene(Node::create()); }
};

TEST_F(ActionManagerTest, StopByTagStopsOnlyThatActionAndLeavesTheNodeWhereItWas) {
    Node* node = runningNode();
    Action* move = MoveBy::create(1.0f, Vec2(60.0f, 0.0f));
    move->setTag(7);
    move->retain();  // held by the test, to look at it after it stops
    node->runAction(move);
    node->runAction(RotateBy::create(1.0f, 60.0f));
    // One start frame and half a second: the move and the rotation are both half done.
    stepFrames(1 + 30);
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(move->getTarget(), nullptr) << "a stopped action forgets its node";
    // Only the test's own reference is left, so neither the node nor the manager still holds the
    // action.
    EXPECT_EQ(move->getReferenceCount(), 1u);
    move->release();
    float stoppedAt = node->getPositionX();
    stepFrames(40);
    // The 40 frames would have finished the move, while the untouched rotation does finish and
    // reaches 60 degrees.
    EXPECT_EQ(node->getPositionX(), stoppedAt);
    EXPECT_EQ(node->getRotation(), 60.0f);

    // One endless and one long action, so neither can have ended by itself when the count is
    // checked.
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    node->runAction(FadeOut::create(5.0f));
    stepFrames(3);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, PausedNodesActionsDoNotAdvanceAndGoOnWhereTheyLeftOffAfterResume) {
    Node* node = runningNode();
    node->runAction(MoveTo::create(1.0f, Vec2(60.0f, 0.0f)));
    stepFrames(1 + 15);
    node->pause();
    // Long enough to finish the move if pausing failed to hold it.
    stepFrames(100);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3f);
    node->resume();
    // 15 frames before the pause and 15 after make half a second, so x is 30. A start frame
    // repeated on resume would leave it at 29.
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    Node* node = Node::create();
    node->retain();  // kept outside any tree by the test
    node->runAction(MoveTo::create(0.5f, Vec2(10.0f, 10.0f)));
    // More than the half second the move takes, yet it must not even start outside the scene.
    stepFrames(40);
    EXPECT_EQ(node->getPosition(), Vec2());
    addToScene(node);
    // The scene holds the node now, so the test gives up its own reference.
    node->release();
    // The start frame comes only after entering: 1 + 30 frames are the full half second.
    stepFrames(31);
    EXPECT_EQ(node->getPosition(), Vec2(10.0f, 10.0f));
}

TEST_F(ActionManagerTest, NodeRemovedWithCleanupStopsItsActionsAndIsFreed) {
    // Compared with the count at the end, so nodes alive from elsewhere do not matter.
    int before = CountingNode::alive();
    CountingNode* node = addToScene(CountingNode::create());
    Action* forever = RepeatForever::create(RotateBy::create(0.5f, 90.0f));
    forever->retain();  // held by the test, to look at it after the node is gone
    node->runAction(forever);
    // The delay lasts 12 frames. The node goes after 3, and the 20 frames that follow would reach
    // the call if the sequence were still running.
    node->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([] { FAIL() << "must not run"; })));
    stepFrames(3);
    node->removeFromParentAndCleanup(true);
    stepFrames(20);
    EXPECT_EQ(CountingNode::alive(), before);
    EXPECT_EQ(forever->getTarget(), nullptr);
    EXPECT_EQ(forever->getReferenceCount(), 1u) << "the manager let go of it";
    forever->release();
}

TEST_F(ActionManagerTest, RemoveSelfInASequenceFreesTheNodeSafely) {
    int before = CountingNode::alive();
    CountingNode* node = addToScene(CountingNode::create());
    // The move ends after 1 + 6 frames, and RemoveSelf then frees the node while the endless
    // rotation is still registered for it.
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(5.0f, 0.0f)), RemoveSelf::create()));
    node->runAction(RepeatForever::create(RotateBy::create(0.3f, 10.0f)));
    stepFrames(10);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    EXPECT_EQ(CountingNode::alive(), before);
    // Further frames would touch the freed node if the manager had kept the rotation.
    stepFrames(5);
}

TEST_F(ActionManagerTest, ActionThatStopsEverythingFromItsOwnCallIsReleasedSafely) {
    Node* node = runningNode();
    // The call stops the very sequence that is running it, so that sequence must outlive its own
    // call, and the last move must never begin.
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { node->stopAllActions(); }),
                                     MoveBy::create(1.0f, Vec2(100.0f, 0.0f))));
    node->runAction(MoveBy::create(1.0f, Vec2(0.0f, 100.0f)));
    stepFrames(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Recorded, not computed: the point is only that neither move changes the position any more.
    Vec2 stoppedAt = node->getPosition();
    stepFrames(10);
    EXPECT_EQ(node->getPosition(), stoppedAt);
}

TEST_F(ActionManagerTest, ActionMayRestartItselfFromItsOwnCall) {
    Node* node = runningNode();
    int calls = 0;
    // Declared before it is assigned because the call captures it by reference and needs the
    // finished sequence when it runs.
    Sequence* loop = nullptr;
    loop = Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                ++calls;
                                node->stopAction(loop);
                                node->runAction(loop);
                            }));
    // Stopping the loop inside the call drops the node's hold on it; this reference keeps it alive
    // for the restart.
    loop->retain();
    node->runAction(loop);
    // Each round: the start frame, then 0.1 s; the restart waits for the next frame to start.
    stepFrames(7 * 3);
    EXPECT_EQ(calls, 3);
    // The third call has restarted the loop once more, so one action is still running.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(loop->getReferenceCount(), 1u);
    loop->release();
}

TEST_F(ActionManagerTest, RunningAnActionThatIsAlreadyRunningIsRefused) {
    testing::LogCapture logs;
    Node* a = runningNode();
    Node* b = runningNode();
    Action* move = MoveBy::create(0.5f, Vec2(10.0f, 0.0f));
    a->runAction(move);
    // The same object is still running on the first node. The call is refused with one logged
    // error and leaves both nodes as they were.
    b->runAction(move);
    EXPECT_EQ(logs.errors("ACTION").size(), 1u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    // Enough for the whole half second, showing that the refused call did not disturb the first
    // run.
    stepFrames(40);
    EXPECT_EQ(a->getPosition(), Vec2(10.0f, 0.0f));
    EXPECT_EQ(b->getPosition(), Vec2());
}

TEST_F(ActionManagerTest, ResetReleasesEveryActionStillRunning) {
    Node* node = runningNode();
    Action* forever = RepeatForever::create(RotateBy::create(1.0f, 10.0f));
    forever->retain();
    node->runAction(forever);
    stepFrames(2);
    director().reset();
    // The reset has dropped the manager's reference, leaving the test's own. The node is not used
    // again after the reset.
    EXPECT_EQ(forever->getReferenceCount(), 1u);
    forever->release();
}

}  // namespace
}  // namespace engine
