/*
 * Checks the session that lets a caller launch an application and step its frames one by one. A
 * session must be launched before stepFrame does anything; each step then moves the session's
 * clock by one frame time, whether or not the director is running. The application counts its
 * launches and keeps the clock reading it saw, so the tests can tell a repeated launch from a new
 * one.
 */
#include "engine/platform/HeadlessSession.h"

#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTestFixture.h"

namespace engine {
namespace {

class HeadlessSessionTest : public testing::EngineTestFixture {};

class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        launchTime = clock::now();
        if (launchSucceeds) Director::getInstance()->runWithScene(Scene::create());
        return launchSucceeds;
    }
    int launches = 0;
    clock::WallTime launchTime;
    bool launchSucceeds = true;
};

TEST_F(HeadlessSessionTest, TheClockStartsWhereTheCallerSaysAndMovesOneFrameTimePerFrame) {
    CountingApp app;
    {
        // The enclosing block ends the session's life before the last check, since it is the
        // session's destruction that gives the system clock back.
        HeadlessSession session(app, clock::WallTime{5000, 0});
        EXPECT_FALSE(session.stepFrame()) << "nothing runs before the launch";
        ASSERT_TRUE(session.launch());
        EXPECT_TRUE(session.launch()) << "a second call does not launch again";
        EXPECT_EQ(app.launches, 1);
        EXPECT_EQ(app.launchTime.seconds, 5000);
        for (int i = 0; i < 90; ++i) ASSERT_TRUE(session.stepFrame());
        EXPECT_EQ(session.getFrameCount(), 90);
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), 90u);
        // 90 frames at 1/60 s make 1.5 s, so a start at 5000 leads to 5001 s and 500000
        // microseconds, plus the reading delay.
        EXPECT_EQ(clock::now().seconds, 5001);
        EXPECT_GE(clock::now().microseconds, 500000);
        EXPECT_LT(clock::now().microseconds, 500000 + clock::ManualClock::DEVICE_JITTER_MICROSECONDS)
            << "read late by less than a millisecond, as a device reads its clock";
    }
    // The bound lies far above 5001, so a clock still held by the session could not pass.
    EXPECT_GT(clock::now().seconds, 1700000000) << "the system clock is back once the session is gone";
}

TEST_F(HeadlessSessionTest, AStoppedDirectorLetsTimePass) {
    CountingApp app;
    HeadlessSession session(app);
    ASSERT_TRUE(session.launch());
    Director::getInstance()->stopAnimation();
    // A step with the director stopped still returns true and raises the session's count to 1,
    // while the director's own total stays at 0.
    EXPECT_TRUE(session.stepFrame());
    EXPECT_EQ(session.getFrameCount(), 1);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    Director::getInstance()->startAnimation();
    EXPECT_FALSE(session.isEnded());
    Director::getInstance()->end();
    EXPECT_TRUE(session.isEnded());
}

TEST_F(HeadlessSessionTest, AFailedLaunchRunsNoFrames) {
    CountingApp app;
    app.launchSucceeds = false;
    HeadlessSession session(app);
    EXPECT_FALSE(session.launch());
    EXPECT_FALSE(session.isLaunched());
    // After a refused launch a step returns false and leaves the frame count alone, just as it
    // does before the first launch.
    EXPECT_FALSE(session.stepFrame());
    EXPECT_EQ(session.getFrameCount(), 0);
}

}  // namespace
}  // namespace engine
