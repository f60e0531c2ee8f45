/*
 * Runs a small recording application through runHeadless and checks the result: whether the launch
 * succeeded, how many frames ran and whether the director ended the run. The application notes its
 * callbacks and the clock at launch, while the beforeFrame and afterFrame callbacks watch or steer
 * the director from inside the loop. Times can be compared with fixed numbers because the run
 * reads a simulated clock.
 */
#include "engine/platform/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "support/EngineTestFixture.h"

namespace engine {
namespace {

class HeadlessRunnerTest : public testing::EngineTestFixture {};

class RecordingApp : public Application {
public:
    void initGLContextAttrs() override { calls.push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        launchTime = clock::now();
        // Returns before any scene is handed to the director, so a refused launch leaves it
        // nothing to run.
        if (!launchSucceeds) return false;
        Director::getInstance()->runWithScene(Scene::create());
        return true;
    }
    std::vector<std::string> calls;
    clock::WallTime launchTime;
    bool launchSucceeds = true;
};

TEST_F(HeadlessRunnerTest, LaunchesThenStepsFixedFramesOnADeterministicClock) {
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    std::vector<long> microsBeforeFrame;
    HeadlessOptions options;
    options.frames = 120;
    options.beforeFrame = [&](int frame) {
        // Frames count from 0, so this keeps the readings before frames 0 and 1, which are exactly
        // one step apart.
        if (frame < 2) microsBeforeFrame.push_back(clock::now().microseconds);
    };
    int after = 0;
    options.afterFrame = [&](int) { ++after; };

    HeadlessResult result = runHeadless(app, options);
    EXPECT_TRUE(result.launched);
    EXPECT_EQ(result.framesRun, 120);
    EXPECT_FALSE(result.ended);
    EXPECT_EQ(after, 120);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 120u);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launched"}));
    // The same start time on every run, and 1/60 s more each frame, read as a device reads it: late by
    // less than a millisecond.
    EXPECT_EQ(app.launchTime.seconds, 1767225600);
    EXPECT_EQ(app.launchTime.microseconds, 0);
    ASSERT_EQ(microsBeforeFrame.size(), 2u);
    EXPECT_EQ(microsBeforeFrame[0], 0);
    // A frame lasts 1000000 / 60 = 16666.67 microseconds, rounded up to 16667 here; the upper
    // bound excludes the jitter constant itself.
    EXPECT_GE(microsBeforeFrame[1], 16667);
    EXPECT_LT(microsBeforeFrame[1], 16667 + clock::ManualClock::DEVICE_JITTER_MICROSECONDS);
}

TEST_F(HeadlessRunnerTest, StopsWhenTheDirectorEndsAndSkipsWorkWhileStopped) {
    RecordingApp app;
    HeadlessOptions options;
    options.frames = 100;
    options.beforeFrame = [](int frame) {
        // Frames 10 to 19 pass while the director is stopped. The runner still counts them and the
        // director does not, which gives 30 frames run below but only 20 in getTotalFrames.
        if (frame == 10) Director::getInstance()->stopAnimation();
        if (frame == 20) Director::getInstance()->startAnimation();
    };
    options.afterFrame = [](int frame) {
        // Frame 29 is the thirtieth, so the run ends well before the 100 frames it was allowed.
        if (frame == 29) Director::getInstance()->end();
    };
    HeadlessResult result = runHeadless(app, options);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.framesRun, 30);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 20u);
}

TEST_F(HeadlessRunnerTest, AFailedLaunchRunsNoFrames) {
    RecordingApp app;
    app.launchSucceeds = false;
    HeadlessResult result = runHeadless(app, HeadlessOptions{});
    EXPECT_FALSE(result.launched);
    EXPECT_EQ(result.framesRun, 0);
}

}  // namespace
}  // namespace engine
