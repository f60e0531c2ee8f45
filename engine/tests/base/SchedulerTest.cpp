/*
 * Drives schedulers with a fixed frame time and checks on exactly which frames their call-backs
 * run. The frame counter goes up before each update, so a call-back that stores it records the
 * frame it runs in, and most tests compare such lists with frames worked out from interval, delay
 * and time scale. A timed call-back is identified by its key together with its target's address,
 * which is how tests replace, remove, pause and query it. Node updates are registered separately
 * and ordered by priority.
 */
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CountingNode.h"
#include "support/EngineTestFixture.h"

namespace engine {
namespace {

using testing::CountingNode;

// A sixtieth has no exact float value, so thirty of these only come close to 0.5. The exact frames
// expected below therefore need a scheduler that does not slip a frame through rounding.
constexpr float kDt = 1.0f / 60.0f;

// Drives a scheduler of its own with the game's fixed frame time and records on which frames (counted
// from 1) call-backs ran.
class SchedulerTest : public testing::EngineTestFixture {
protected:
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++m_frame;
            m_scheduler.update(kDt);
        }
    }
    // Keeps a reference to the caller's vector, which must stay alive for as long as the call-back
    // can still run.
    std::function<void(float)> recorder(std::vector<int>& frames) {
        return [this, &frames](float) { frames.push_back(m_frame); };
    }

    Scheduler m_scheduler;
    int m_frame = 0;
    int m_target = 0;  // any address serves as a target for timed call-backs
};

TEST_F(SchedulerTest, IntervalCallBackFiresOnWholeIntervalsWithoutDrift) {
    std::vector<int> frames;
    std::vector<float> passed;
    m_scheduler.schedule(
        [&](float dt) {
            frames.push_back(m_frame);
            passed.push_back(dt);
        },
        &m_target, 0.5f, Scheduler::REPEAT_FOREVER, 0.0f, false, "half");
    run(120);
    EXPECT_EQ(frames, (std::vector<int>{30, 60, 90, 120}));
    // The call-back is given the time since its last call, about half a second, not the time of
    // one frame.
    for (float dt : passed) EXPECT_NEAR(dt, 0.5f, 1e-4f);

    // Ten minutes of frames: still exactly one call every 30 frames.
    run(60 * 600 - 120);
    // 36000 frames in all, divided by 30. Asserted before the loop because the loop reads as many
    // entries as there are.
    ASSERT_EQ(frames.size(), 1200u);
    for (size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(frames[i], int(30 * (i + 1))) << "call " << i;
}

// Each row gives the frames on which a call-back must run. The repeat count leaves out the first
// run, so 2 gives three: the delay of 0.5 ends on frame 30, and the interval of 0.25 adds 15
// frames twice. An interval of 0.04 is 2.4 frames, so its times 2.4, 4.8, 7.2, 9.6 and 12 round up
// to 3, 5, 8, 10 and 12; starting afresh at each run would give 3, 6, 9 and 12 instead.
TEST_F(SchedulerTest, TimedCallBacksFireOnTheFirstFrameTheirTimeIsReached) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        float timeScale;
        int frames;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"once after half a second", 0, 0, 0.5f, 1, 120, {30}},
        {"once after a tenth", 0, 0, 0.1f, 1, 60, {6}},
        {"once after exactly one frame", 0, 0, kDt, 1, 10, {1}},
        {"once after a bit more than one frame", 0, 0, 0.02f, 1, 10, {2}},
        {"once with no delay", 0, 0, 0, 1, 10, {1}},
        {"every frame", 0, Scheduler::REPEAT_FOREVER, 0, 1, 4, {1, 2, 3, 4}},
        {"interval not a multiple of the frame", 0.04f, Scheduler::REPEAT_FOREVER, 0, 1, 12, {3, 5, 8, 10, 12}},
        {"delay, then interval, with two repeats", 0.25f, 2, 0.5f, 1, 120, {30, 45, 60}},
        {"double time speed", 0.5f, Scheduler::REPEAT_FOREVER, 0, 2, 45, {15, 30, 45}},
        {"half time speed", 0, 0, 0.5f, 0.5f, 90, {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scheduler for each row, so that neither its time scale nor a call-back that
        // repeats forever carries over into the next.
        Scheduler scheduler;
        scheduler.setTimeScale(c.timeScale);
        std::vector<int> frames;
        // Declared outside the loop below because the call-back reads it by reference.
        int frame = 0;
        scheduler.schedule([&](float) { frames.push_back(frame); }, &m_target, c.interval, c.repeat, c.delay, false,
                           "t");
        for (frame = 1; frame <= c.frames; ++frame) scheduler.update(kDt);
        EXPECT_EQ(frames, c.expected);
        // A call-back with a limited count removes itself after its last run; one that repeats
        // forever stays.
        EXPECT_EQ(scheduler.isScheduled("t", &m_target), c.repeat == Scheduler::REPEAT_FOREVER);
    }
}

TEST_F(SchedulerTest, CallBacksMayUnscheduleAndScheduleDuringThePass) {
    std::vector<int> self, victim, late, rearmed;
    // Counts the runs of "self", which unschedules itself from inside its third one; the scheduler
    // must cope with losing the entry it is just running.
    int selfRuns = 0;
    m_scheduler.schedule(
        [&](float) {
            self.push_back(m_frame);
            if (++selfRuns == 3) m_scheduler.unschedule("self", &m_target);
        },
        &m_target, 0, Scheduler::REPEAT_FOREVER, 0, false, "self");
    // Runs before "victim" in the pass and removes it on frame 2: "victim" must not run on frame 2.
    m_scheduler.schedule(
        [&](float) {
            if (m_frame == 2) {
                m_scheduler.unschedule("victim", &m_target);
                m_scheduler.schedule(recorder(late), &m_target, 0, Scheduler::REPEAT_FOREVER, 0, false, "late");
            }
        },
        &m_target, 0, Scheduler::REPEAT_FOREVER, 0, false, "killer");
    m_scheduler.schedule(recorder(victim), &m_target, 0, Scheduler::REPEAT_FOREVER, 0, false, "victim");
    // A once call-back that re-arms its own key gets a fresh run.
    std::function<void(float)> rearm = [&](float) {
        rearmed.push_back(m_frame);
        // Schedules the key again while its own last run is still in progress, so finishing that
        // run must not remove the new entry. The delay of 0.05 is three frames, and the third run
        // stops the chain.
        if (rearmed.size() < 3) m_scheduler.schedule(rearm, &m_target, 0, 0, 0.05f, false, "rearm");
    };
    m_scheduler.schedule(rearm, &m_target, 0, 0, 0.05f, false, "rearm");

    // Long enough to catch a chain that does not stop: a fourth run of "rearm" would fall on frame
    // 12.
    run(12);
    EXPECT_EQ(self, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(victim, (std::vector<int>{1}));
    EXPECT_EQ(late.front(), 3);  // added during frame 2's pass, first runs on the next one
    EXPECT_EQ(rearmed, (std::vector<int>{3, 6, 9}));
    EXPECT_FALSE(m_scheduler.isScheduled("self", &m_target));
    EXPECT_FALSE(m_scheduler.isScheduled("rearm", &m_target));
}

// The ten frames already waited still count under the new interval of 15 frames, so the first run
// comes on frame 15. Starting the wait again would give 25 and 40.
TEST_F(SchedulerTest, ReschedulingAKeyChangesItsIntervalOnly) {
    std::vector<int> frames;
    m_scheduler.schedule(recorder(frames), &m_target, 0.5f, Scheduler::REPEAT_FOREVER, 0, false, "k");
    run(10);
    m_scheduler.schedule(recorder(frames), &m_target, 0.25f, Scheduler::REPEAT_FOREVER, 0, false, "k");
    run(30);
    EXPECT_EQ(frames, (std::vector<int>{15, 30}));
}

TEST_F(SchedulerTest, PausedTargetsNeitherRunNorAccumulateTime) {
    std::vector<int> frames;
    int other = 0;
    std::vector<int> otherFrames;
    m_scheduler.schedule(recorder(frames), &m_target, 0.5f, Scheduler::REPEAT_FOREVER, 0, false, "half");
    // The same key under another target is a separate call-back, which the pause below must leave
    // alone.
    m_scheduler.schedule(recorder(otherFrames), &other, 0.5f, Scheduler::REPEAT_FOREVER, 0, false, "half");
    run(15);
    m_scheduler.pauseTarget(&m_target);
    EXPECT_TRUE(m_scheduler.isTargetPaused(&m_target));
    run(100);
    // Scheduled while paused: waits too.
    std::vector<int> added;
    m_scheduler.schedule(recorder(added), &m_target, 0, 0, 0, false, "added");
    run(5);
    m_scheduler.resumeTarget(&m_target);
    run(15);
    // Half the interval had passed when the pause began on frame 15. The 105 paused frames add
    // nothing, so the other 15 run from frame 121 to 135.
    EXPECT_EQ(frames, (std::vector<int>{135}));
    EXPECT_EQ(added, (std::vector<int>{121}));
    EXPECT_EQ(otherFrames.size(), 4u);  // another target kept running all along
}

TEST_F(SchedulerTest, NodeUpdatesRunByPriorityBeforeTimedCallBacks) {
    std::vector<std::string> order;
    CountingNode* late = CountingNode::create();
    CountingNode* early = CountingNode::create();
    CountingNode* middle = CountingNode::create();
    late->onUpdate = [&](float) { order.push_back("late"); };
    early->onUpdate = [&](float) { order.push_back("early"); };
    middle->onUpdate = [&](float) { order.push_back("middle"); };
    // Registered first but expected last: timed call-backs come after node updates whatever the
    // order of registration.
    m_scheduler.schedule([&](float) { order.push_back("timer"); }, &m_target, 0, Scheduler::REPEAT_FOREVER, 0, false,
                         "timer");
    m_scheduler.scheduleUpdate(late, 5, false);
    // Lower numbers run first, so -5 goes ahead of 0 and 5 although it was added after "late".
    m_scheduler.scheduleUpdate(early, -5, false);
    m_scheduler.scheduleUpdate(middle, 0, false);
    run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "middle", "late", "timer"}));
    EXPECT_FLOAT_EQ(early->lastDt, kDt);

    // One node is removed and another only paused; either way it must be left out of the next
    // pass.
    m_scheduler.unscheduleUpdate(middle);
    m_scheduler.pauseTarget(early);
    order.clear();
    run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "timer"}));
    // Drops the entries while the nodes and the local vector their call-backs write to still
    // exist.
    m_scheduler.clear();
}

}  // namespace
}  // namespace engine
