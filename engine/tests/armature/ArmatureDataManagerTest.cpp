/*
 * Writes small skeleton files to a temporary folder and loads them through the data manager, both
 * at once and by way of its background worker. A worker may read ahead, but registration and
 * progress callbacks take place on the main thread, one file a frame in the order of the requests.
 * Two things bring that forward: creating an armature whose file is still queued, and
 * finishAsyncLoads. Failed files are logged and still count as done, while clear forgets queued
 * files without a callback. The manager is shared by all tests, so the fixture empties it after
 * each one.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "support/EngineTestFixture.h"
#include "ui/TestAssets.h"

namespace engine {
namespace {

// Builds the smallest skeleton these tests need: one bone "body" and one looping movement. Both
// arguments are pasted into the JSON as they are, so name must need no escaping and display must
// be a JSON object; the default {} is an empty display.
std::string skeleton(const std::string& name, const std::string& display = "{}") {
    return R"({ "format": "brakkmarch.skeleton", "version": 1, "name": ")" + name + R"(",
      "bones": [ { "name": "body", "displays": [ )" + display + R"( ] } ],
      "movements": [ { "name": "idle", "duration": 10, "loop": true } ] })";
}

class ArmatureDataManagerTest : public testing::EngineTestFixture {
protected:
    void TearDown() override {
        // Clearing also drops loads still queued, which could otherwise land in a later test.
        manager().clear();
        EngineTestFixture::TearDown();
    }
    static ArmatureDataManager& manager() { return ArmatureDataManager::getInstance(); }

    /// Steps frames (letting the worker run between them) until `done` or a generous bound.
    template <class Done>
    void stepUntil(Done done) {
        // The sleep gives the worker real time and makes the limit at least two seconds. Running
        // into the limit is not reported, so callers have to check their condition again
        // afterwards.
        for (int i = 0; i < 2000 && !done(); ++i) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    testing::TempAssetDir assets;
};

TEST_F(ArmatureDataManagerTest, SynchronousRegistrationReadsTheFileAtOnceAndRefusesBadFiles) {
    assets.write("res/armature/huoqiu/huoqiu.skel.json", skeleton("huoqiu"));
    assets.write("broken.skel.json", "{ \"format\": ");
    // The file lies in a subfolder but is asked for by its bare name, so its folder has to be a
    // search path first.
    FileUtils::getInstance().addSearchPath(assets.path() + "/res/armature/huoqiu");

    EXPECT_TRUE(manager().addArmatureFileInfo("huoqiu.skel.json"));
    EXPECT_TRUE(manager().hasArmatureData("huoqiu"));
    EXPECT_EQ(Armature::create("huoqiu")->getBones().size(), 1u);

    testing::LogCapture log;
    EXPECT_FALSE(manager().addArmatureFileInfo("nowhere.skel.json"));
    EXPECT_FALSE(manager().addArmatureFileInfo("broken.skel.json"));
    EXPECT_EQ(log.errorsContaining("ARMATURE", "nowhere.skel.json"), 1);
    EXPECT_EQ(log.errorsContaining("ARMATURE", "broken.skel.json: not valid JSON"), 1);
    // A file that fails to parse must leave nothing registered under its name.
    EXPECT_FALSE(manager().hasArmatureData("broken"));
}

TEST_F(ArmatureDataManagerTest, AsynchronousRegistrationFinishesOnTheMainThreadWithProgress) {
    assets.write("yanwu.skel.json", skeleton("yanwu"));
    assets.write("combo.skel.json", skeleton("combo"));
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<float> shares;
    auto progress = [&](float share) {
        // Checked on every call, since game code in a callback may touch nodes and must not run on
        // the worker.
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        shares.push_back(share);
    };
    manager().addArmatureFileInfoAsync("yanwu.skel.json", progress);
    manager().addArmatureFileInfoAsync("combo.skel.json", progress);
    // Registration only ever happens in the main loop, never behind the game's back.
    EXPECT_FALSE(manager().hasArmatureData("yanwu"));
    EXPECT_EQ(manager().getPendingLoadCount(), 2u);

    stepUntil([&] { return shares.size() == 2; });
    ASSERT_EQ(shares.size(), 2u);
    // The share is files done out of files asked for. Both were queued before the first one
    // finished, so it reports 1/2 and then 2/2.
    EXPECT_FLOAT_EQ(shares[0], 0.5f);
    EXPECT_FLOAT_EQ(shares[1], 1.0f);
    EXPECT_TRUE(manager().hasArmatureData("yanwu"));
    EXPECT_TRUE(manager().hasArmatureData("combo"));
    EXPECT_EQ(manager().getPendingLoadCount(), 0u);
}

TEST_F(ArmatureDataManagerTest, AsynchronousFilesAreRegisteredOnePerFrameInTheirOrderHoweverFastTheWorkerIs) {
    const std::vector<std::string> names = {"yanwu", "combo", "logo", "hand"};
    for (const std::string& name : names) assets.write(name + ".skel.json", skeleton(name));
    std::vector<std::string> order;
    for (const std::string& name : names)
        manager().addArmatureFileInfoAsync(name + ".skel.json", [&order, name](float) { order.push_back(name); });
    // Give the worker every chance to have read all four before the first frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (size_t frame = 1; frame <= names.size(); ++frame) {
        // Exactly one frame is run per check; stepUntil would hide in which frame a file landed.
        director().mainLoop(1.0f / 60.0f);
        EXPECT_EQ(order.size(), frame) << "one file a frame, so the frame a file lands in is always the same";
    }
    // Each callback holds its own copy of the name, so this compares the order of the callbacks
    // with the order of the requests.
    EXPECT_EQ(order, names);
    EXPECT_EQ(manager().getPendingLoadCount(), 0u);
}

TEST_F(ArmatureDataManagerTest, AskingForAnAnimationStillLoadingWaitsForItsFile) {
    assets.write("shouren1.skel.json", skeleton("shouren1"));
    int reported = 0;
    manager().addArmatureFileInfoAsync("shouren1.skel.json", [&](float) { ++reported; });
    // No frame has run: the armature must still come out whole, whatever the worker's pace.
    Armature* orc = Armature::create("shouren1");
    EXPECT_EQ(orc->getBones().size(), 1u);
    // The callback has already run inside create, so callers must expect their progress function
    // before the next frame.
    EXPECT_EQ(reported, 1);
    stepFrames(3);
    EXPECT_EQ(reported, 1);  // finished once only
}

TEST_F(ArmatureDataManagerTest, AFailedAsynchronousFileIsLoggedAndStillCountsAsDone) {
    // 40 characters end in the middle of the "version" key, which leaves text that is not valid
    // JSON.
    assets.write("bad.skel.json", skeleton("bad").substr(0, 40));
    testing::LogCapture log;
    std::vector<float> shares;
    manager().addArmatureFileInfoAsync("bad.skel.json", [&](float s) { shares.push_back(s); });
    manager().addArmatureFileInfoAsync("absent.skel.json", [&](float s) { shares.push_back(s); });
    // Works off the whole queue at once without a frame. Since failures count too, the share still
    // reaches 1.0 and a loading screen waiting for it does not hang.
    manager().finishAsyncLoads();
    EXPECT_EQ(shares, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(log.errorsContaining("ARMATURE", "bad.skel.json"), 1);
    EXPECT_EQ(log.errorsContaining("ARMATURE", "absent.skel.json: file not found"), 1);
}

TEST_F(ArmatureDataManagerTest, GroupBAnimationsLoadTheirAtlasBeforeTheirDisplaysAreMade) {
    assets.writePng("zhdan0.png", 64, 32);
    assets.write("zhdan0.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
  <key>zhdan_body.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string></dict>
  <key>zhdan_fuse.png</key><dict><key>frame</key><string>{{32,0},{32,16}}</string></dict>
</dict></dict></plist>)");
    // The bone shows the fuse, whose frame exists only in the atlas, so the display cannot be made
    // until the plist is loaded.
    assets.write("zhdan.skel.json", skeleton("zhdan", R"({ "frame": "zhdan_fuse.png" })"));

    manager().addArmatureFileInfoAsync("zhdan0.png", "zhdan0.plist", "zhdan.skel.json");
    Armature* bomb = Armature::create("zhdan");
    Node* display = bomb->getBone("body")->getDisplayRenderNode();
    ASSERT_NE(display, nullptr);
    // 32 × 16 is the fuse's own frame, not the 64 × 32 sheet or the 32 × 32 body.
    EXPECT_EQ(display->getContentSize(), Size(32, 16));
    // This skeleton gives no bounds, so the armature's size comes from what it displays.
    EXPECT_EQ(bomb->getContentSize(), Size(32, 16));
}

TEST_F(ArmatureDataManagerTest, ClearDropsQueuedFilesWithoutReportingThem) {
    assets.write("logo.skel.json", skeleton("logo"));
    int reported = 0;
    manager().addArmatureFileInfoAsync("logo.skel.json", [&](float) { ++reported; });
    manager().clear();
    // These frames give a file the worker may already have read the chance to turn up, which it
    // must not.
    stepFrames(5);
    EXPECT_EQ(reported, 0);
    EXPECT_FALSE(manager().hasArmatureData("logo"));
}

}  // namespace
}  // namespace engine
