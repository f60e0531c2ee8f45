/*
 * Checks actions built from other actions: steps in a row, parts side by side, loops, clones and
 * reversed copies. Calls placed between the steps record the order, frame number or position,
 * which shows when a step ran and what it saw. Frames last 1/60 s unless a test drives the main
 * loop itself, and an action's first frame only starts it. So a sequence of one second needs 61
 * frames.
 */
#include "engine/action/CompositeActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"
#include "support/ActionTestFixture.h"

namespace engine {
namespace {

class CompositeActionTest : public testing::ActionTestFixture {
protected:
    Node* runningNode() { return addToScene(Node::create()); }
    /// The 1-based number of the frame being stepped, counted from the start of the test.
    unsigned frameNow() const { return director().getTotalFrames() - m_firstFrame + 1; }
    void SetUp() override {
        ActionTestFixture::SetUp();
        // Taken after the base set-up, when the director is ready. During the first stepped frame
        // the total still equals this value, so frameNow gives 1.
        m_firstFrame = director().getTotalFrames();
    }
    unsigned m_firstFrame = 0;
};

TEST_F(CompositeActionTest, SequenceRunsItsStepsInOrderEachFromWhereThePreviousEnded) {
    Node* node = runningNode();
    std::vector<std::string> log;
    unsigned middleFrame = 0;
    Vec2 seenInMiddle;
    // The move to (50, 0) is absolute and the later one relative, so the end at (50, 20) shows
    // that the second starts where the first stopped.
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(50.0f, 0.0f)), CallFunc::create([&] {
                                         log.push_back("middle");
                                         middleFrame = frameNow();
                                         seenInMiddle = node->getPosition();
                                     }),
                                     MoveBy::create(0.5f, Vec2(0.0f, 20.0f)),
                                     CallFunc::create([&] { log.push_back("end"); })));
    // One start frame and 30 frames for each half-second move; the calls take no time of their
    // own.
    stepFrames(61);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "end"}));
    EXPECT_EQ(middleFrame, 31u) << "half of the second after the start frame";
    EXPECT_EQ(seenInMiddle, Vec2(50.0f, 0.0f)) << "the first move has ended exactly before the call";
    EXPECT_EQ(node->getPosition(), Vec2(50.0f, 20.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, SequenceOfInstantActionsRunsThemAllInOneFrameInOrder) {
    Node* node = runningNode();
    std::vector<std::string> log;
    // Visibility is read on both sides of Hide, so the log shows that each step has taken effect
    // before the next one runs.
    node->runAction(Sequence::create(CallFunc::create([&] { log.push_back("a"); }), Place::create(Vec2(7.0f, 8.0f)),
                                     CallFunc::create([&] { log.push_back(node->isVisible() ? "b visible" : "b hidden"); }),
                                     Hide::create(), CallFunc::create([&] { log.push_back(node->isVisible() ? "c visible" : "c hidden"); })));
    // No step has a duration, so the start frame alone completes the sequence.
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b visible", "c hidden"}));
    EXPECT_EQ(node->getPosition(), Vec2(7.0f, 8.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    stepFrames(5);
    EXPECT_EQ(log.size(), 3u) << "each call runs once";
}

TEST_F(CompositeActionTest, ZeroDurationStepInTheMiddleOfASequenceIsPassedThrough) {
    Node* node = runningNode();
    Vec2 seen;
    // The zero-length move must still set its position, which the call right after it reads before
    // the last move begins.
    node->runAction(Sequence::create(MoveTo::create(0.25f, Vec2(10.0f, 0.0f)), MoveTo::create(0.0f, Vec2(-5.0f, -5.0f)),
                                     CallFunc::create([&] { seen = node->getPosition(); }),
                                     MoveTo::create(0.25f, Vec2(40.0f, 40.0f))));
    // The start frame and twice 15 frames: the step without duration adds none.
    stepFrames(31);
    EXPECT_EQ(seen, Vec2(-5.0f, -5.0f));
    EXPECT_EQ(node->getPosition(), Vec2(40.0f, 40.0f));
}

TEST_F(CompositeActionTest, SpawnRunsItsPartsTogetherAndLastsAsLongAsTheLongest) {
    Node* node = runningNode();
    auto* spawn = Spawn::create(MoveTo::create(0.5f, Vec2(30.0f, 30.0f)), RotateTo::create(1.0f, 90.0f),
                                CallFunc::create([] {}));
    // The parts last 0.5, 1 and 0 seconds, and the longest decides.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    // After half a second the move is complete while the rotation is halfway, at 45 of 90 degrees.
    stepFrames(31);
    EXPECT_EQ(node->getPosition(), Vec2(30.0f, 30.0f));
    EXPECT_NEAR(node->getRotation(), 45.0f, 1e-3f);
    // The rotation alone fills the second half; the spawn ends with it at frame 61.
    stepFrames(30);
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatRunsItsActionTheGivenNumberOfTimesEachFromTheLastEnd) {
    Node* node = runningNode();
    int calls = 0;
    auto* repeat = Repeat::create(Sequence::create(MoveBy::create(0.25f, Vec2(10.0f, 0.0f)),
                                                   CallFunc::create([&] { ++calls; })), 3);
    // Three runs of 0.25 s; the call inside adds nothing.
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.75f);
    node->runAction(repeat);
    // The start frame and 15 more are exactly one run, so the first call has just happened.
    stepFrames(16);
    EXPECT_EQ(calls, 1);
    // Twice the 30 frames still needed, so a fourth run would show up in the count and the
    // position.
    stepFrames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getPosition(), Vec2(30.0f, 0.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
    // Frames of 0.03 s against runs of 0.1 s: each run ends part-way through a frame. Carrying the
    // rest over keeps the loop on its rhythm: after 1.05 s it has made 10.5 runs, not 8 and a bit.
    Node* node = runningNode();
    int runs = 0;
    // The move gives the exact progress, part runs included, while the call beside it counts only
    // completed runs.
    node->runAction(RepeatForever::create(Spawn::create(MoveBy::create(0.1f, Vec2(1.0f, 0.0f)),
                                                        Sequence::create(DelayTime::create(0.1f),
                                                                         CallFunc::create([&] { ++runs; })))));
    director().mainLoop(0.03f);  // the start frame
    // 35 frames of 0.03 s are 1.05 s. If the rest were dropped, each run would take four whole
    // frames and only 8 would be complete.
    for (int i = 0; i < 35; ++i) director().mainLoop(0.03f);
    EXPECT_EQ(runs, 10);
    // Ten whole runs of 1 each and half of the eleventh.
    EXPECT_NEAR(node->getPositionX(), 10.5f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "it never ends by itself";
}

TEST_F(CompositeActionTest, ActionsRunFromInsideACallFuncWork) {
    Node* node = runningNode();
    Node* other = runningNode();
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         // Adds actions to another node and to the calling one
                                         // while the manager is in the middle of its update.
                                         other->runAction(MoveTo::create(0.5f, Vec2(99.0f, 1.0f)));
                                         node->runAction(Sequence::create(FadeOut::create(0.5f), CallFunc::create([] {})));
                                     })));
    // The call comes in frame 7, after the start frame and 6 frames of delay. The eighth leaves
    // room for the new actions to begin.
    stepFrames(8);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "the sequence that ran the call has ended";
    // The new actions need 30 frames after their start, so 40 cover both.
    stepFrames(40);
    EXPECT_EQ(other->getPosition(), Vec2(99.0f, 1.0f));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, AClonedSequenceRunsOnAnotherNodeOnItsOwn) {
    Node* first = runningNode();
    Node* second = runningNode();
    int calls = 0;
    auto* sequence = Sequence::create(MoveBy::create(0.2f, Vec2(5.0f, 5.0f)), CallFunc::create([&] { ++calls; }));
    first->runAction(sequence);
    second->setPosition(100.0f, 100.0f);
    // The first move is under way but unfinished, so the clone is taken from a sequence in
    // progress.
    stepFrames(5);
    // The clone must begin from its own start and its own node: the full offset of (5, 5) is added
    // to (100, 100).
    second->runAction(sequence->clone());
    stepFrames(30);
    EXPECT_EQ(first->getPosition(), Vec2(5.0f, 5.0f));
    EXPECT_EQ(second->getPosition(), Vec2(105.0f, 105.0f));
    // Both copies of the call captured the same counter, so one call each makes 2.
    EXPECT_EQ(calls, 2);
}

TEST_F(CompositeActionTest, ReversedSequenceWalksBackToTheStart) {
    Node* node = runningNode();
    node->setPosition(4.0f, 4.0f);
    auto* there = Sequence::create(MoveBy::create(0.1f, Vec2(10.0f, 0.0f)), RotateBy::create(0.1f, 30.0f),
                                   MoveBy::create(0.1f, Vec2(0.0f, 10.0f)));
    // The second half undoes the first, so the offsets and the rotation add up to zero. Six steps
    // of 0.1 s take 36 frames after the start frame, and 40 are enough.
    node->runAction(Sequence::create(there, there->reverse()));
    stepFrames(40);
    EXPECT_EQ(node->getPosition(), Vec2(4.0f, 4.0f));
    EXPECT_EQ(node->getRotation(), 0.0f);
    // The whole sequence has no reverse as soon as one of its steps has none.
    EXPECT_EQ(Sequence::create(CallFunc::create([] {}))->reverse(), nullptr) << "a call cannot be undone";
}

TEST_F(CompositeActionTest, CompositesRefuseMissingPartsAndEndlessLoops) {
    testing::LogCapture logs;
    // A typed null pointer, as a failed create call would return it.
    MoveBy* failed = nullptr;
    EXPECT_EQ(Sequence::create(MoveBy::create(1.0f, Vec2()), failed), nullptr);
    EXPECT_EQ(Spawn::create(failed), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    auto* forever = RepeatForever::create(DelayTime::create(1.0f));
    // A step that never ends has no place in a finite composite: what follows it would never be
    // reached. Repeat refuses it as well.
    EXPECT_EQ(Sequence::create(DelayTime::create(1.0f), forever), nullptr);
    EXPECT_EQ(Repeat::create(forever, 3), nullptr);
    // One error for each refusal: four for null parts and two for the endless loop.
    EXPECT_EQ(logs.errors("ACTION").size(), 6u);
    // Nothing is missing here, so an empty list gives a valid sequence and not null.
    EXPECT_NE(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr) << "an empty sequence is allowed";
}

}  // namespace
}  // namespace engine
