/*
 * Checks how a timeline plays ranges of frames and poses the nodes its tracks name. SetUp builds a
 * node tree and a timeline from the same layout text, runs the timeline on the tree's root and
 * notes the frame of each last-frame callback in lastFrames. The tests then jump to a frame or
 * range, step the director and read the frame, the nodes or that list. At normal speed one stepped
 * frame of 1/60 s moves the timeline on by one frame, so step counts can be read as frame numbers.
 */
#include "engine/ui/ActionTimeline.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "support/EngineTestFixture.h"
#include "ui/TestAssets.h"

namespace engine::ui {
namespace {

// "panel" slides from x 0 to 400 over frames 0-400 and is hidden from frame 300 on; "banner" (inside
// "warning") fades in over 100-200.
const char* const PLAY_LAYOUT = R"({
  "format": "brakkmarch.layout", "version": 1,
  "root": { "name": "mainUI", "children": [
    { "name": "panel" },
    { "name": "warning", "children": [ { "name": "banner", "opacity": 0 } ] } ] },
  "timeline": { "duration": 412, "tracks": [
    { "node": "panel", "keys": [ { "frame": 0, "x": 0, "visible": true }, { "frame": 300, "visible": false },
                                 { "frame": 400, "x": 400 } ] },
    { "node": "warning/banner", "keys": [ { "frame": 100, "opacity": 0, "scaleX": 2 }, { "frame": 200, "opacity": 255 } ] },
    { "node": "nowhere", "keys": [ { "frame": 0, "x": 5 } ] } ] }
})";

class ActionTimelineTest : public testing::EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
        root = LayoutReader::createNodeFromText(PLAY_LAYOUT, "mainUI");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use root and
        // timeline unchecked.
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        std::string error;
        timeline = ActionTimeline::create(LayoutReader::parseTimeline(PLAY_LAYOUT, error));
        ASSERT_NE(timeline, nullptr) << error;
        // Asks for the frame at the moment of the call, so a callback that came before the
        // timeline had reached its last frame would be noted with the wrong number.
        timeline->setLastFrameCallFunc([this] { lastFrames.push_back(timeline->getCurrentFrame()); });
        root->runAction(timeline);
        panel = root->getChildByName("panel");
        banner = root->getChildByName("warning")->getChildByName("banner");
    }

    Scene* scene = nullptr;
    Node* root = nullptr;
    Node* panel = nullptr;
    Node* banner = nullptr;
    ActionTimeline* timeline = nullptr;
    std::vector<int> lastFrames;
};

TEST_F(ActionTimelineTest, ARangePlayedOnceCallsBackOnItsLastFrameAndStopsThere) {
    timeline->gotoFrameAndPlay(31, 61, false);
    // The panel's key at 300 gives no x, so x runs straight from 0 at frame 0 to 400 at frame 400
    // and equals the frame number.
    EXPECT_FLOAT_EQ(panel->getPositionX(), 31.0f);  // the first frame shows at once
    // 31 + 29 = 60, one short of the end, so no callback may have come yet.
    stepFrames(29);
    EXPECT_TRUE(lastFrames.empty());
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    stepFrames(1);  // 30 frames: 0.5 s
    EXPECT_EQ(lastFrames, std::vector<int>{61});
    EXPECT_FALSE(timeline->isPlaying());
    // Steps well past the end: the frame must hold and the callback must not come again.
    stepFrames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 61);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 61.0f);
    EXPECT_EQ(lastFrames.size(), 1u);
}

TEST_F(ActionTimelineTest, EveryFrameIsAWholeStateSoKeysBeforeAndAfterARangeStillApply) {
    timeline->gotoFrameAndPause(61);
    EXPECT_EQ(banner->getOpacity(), 0);        // before the banner's first key: its first value
    EXPECT_FLOAT_EQ(banner->getScaleX(), 2.0f);
    EXPECT_TRUE(panel->isVisible());
    // Frame 150 is (150 - 100) / (200 - 100) = 0.5 of the way, and 255 x 0.5 = 127.5 becomes 128.
    timeline->gotoFrameAndPause(150);
    EXPECT_EQ(banner->getOpacity(), 128);      // half way through the fade, rounded
    // Jumps from 150 over the keys at 200 and 300. Both still take effect, because the state comes
    // from the keys around the frame and not from the frames passed through.
    timeline->gotoFrameAndPause(350);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getPositionX(), 350.0f);
    EXPECT_EQ(banner->getOpacity(), 255);
    EXPECT_FLOAT_EQ(banner->getScaleY(), 1.0f);  // never keyed: untouched
    stepFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 350);  // paused stays put
}

TEST_F(ActionTimelineTest, ALoopingRangeCallsBackOnEveryPassAndGoesOnFromTheFrameAfterItsStart) {
    timeline->gotoFrameAndPlay(0, 10, true);
    stepFrames(10);
    EXPECT_EQ(lastFrames, std::vector<int>{10});
    // The step after frame 10 lands on 1, not 0: the end and the start share one step, so a pass
    // of 0-10 takes 10 steps and the next callback is 9 steps away.
    stepFrames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 1);
    stepFrames(9);
    EXPECT_EQ(lastFrames, (std::vector<int>{10, 10}));
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(ActionTimelineTest, TheLastFrameCallbackMayStartTheNextRangeAsTheGameSteps) {
    // Step 1 (31-61) leads to step 4 (104-134), which ends the chain.
    timeline->setLastFrameCallFunc([this] {
        // This callback has replaced the one from SetUp, so it must note the frame itself.
        lastFrames.push_back(timeline->getCurrentFrame());
        if (timeline->getCurrentFrame() == 61) timeline->gotoFrameAndPlay(104, 134, false);
    });
    timeline->gotoFrameAndPlay(31, 61, false);
    stepFrames(30);
    EXPECT_EQ(timeline->getStartFrame(), 104);
    // The step that ended the first range does not also advance the new one, so 30 more steps are
    // needed to reach 134.
    EXPECT_EQ(timeline->getCurrentFrame(), 104);
    EXPECT_TRUE(timeline->isPlaying());
    stepFrames(30);
    EXPECT_EQ(lastFrames, (std::vector<int>{61, 134}));
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(ActionTimelineTest, PauseResumeAndTimeSpeedAreHonoured) {
    timeline->gotoFrameAndPlay(0, 100, false);
    stepFrames(10);
    timeline->pause();
    stepFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    timeline->resume();
    timeline->setTimeSpeed(0.5f);
    // The ten paused steps count for nothing, and ten at half speed make 5 frames: 10 + 5 = 15.
    stepFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
}

TEST_F(ActionTimelineTest, OutOfRangeFramesAreClampedAndMissingTrackNodesLoggedOnce) {
    // Begins after SetUp, so whatever the fixture's own timeline logged is not counted below.
    testing::LogCapture log;
    ActionTimeline* other = LayoutReader::createTimeline("none.layout.json");
    EXPECT_EQ(other, nullptr);
    std::string error;
    ActionTimeline* second = ActionTimeline::create(LayoutReader::parseTimeline(PLAY_LAYOUT, error));
    root->runAction(second);
    second->gotoFrameAndPlay(0, 10, false);
    second->gotoFrameAndPause(5000);
    EXPECT_EQ(second->getCurrentFrame(), 412);
    second->gotoFrameAndPlay(50, 20, false);  // backwards: only frame 50
    EXPECT_EQ(second->getEndFrame(), 50);
    // Three jumps were made on this timeline, yet the track without a node is reported once, not
    // per jump.
    EXPECT_EQ(log.errorsContaining("LAYOUT", "\"nowhere\""), 1);
}

TEST_F(ActionTimelineTest, RemovingTheTreeEndsTheTimelineAndItsCallbacks) {
    timeline->gotoFrameAndPlay(0, 20, true);
    stepFrames(5);
    root->removeFromParent();
    // Left running, the loop would have reached frame 20 twice in these 45 steps. Only lastFrames
    // is read from here on, since the test holds no reference that would keep the timeline alive.
    stepFrames(40);
    EXPECT_TRUE(lastFrames.empty());
}

}  // namespace
}  // namespace engine::ui
