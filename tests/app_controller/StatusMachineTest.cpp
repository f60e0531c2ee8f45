/*
 * Drives the controller's status switches against the engine's Director, with an audio backend
 * that only records its calls. A test asks for a status, runs frames because a new scene takes
 * effect only in the main loop, and then compares what the controller says about itself with the
 * scene that is running. The fixture gives each test its own save folder, placeholder sound files
 * and a view, and takes the shared engine objects down again afterwards. The later tests look at
 * how the controller holds its current scene and layer, at the tips layer, and at the warning
 * shown when progress cannot be stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include <engine/base/Director.h>
#include <engine/base/GLView.h>
#include <engine/platform/AudioEngine.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/UserDefault.h>
#include <engine/platform/HostBridge.h>
#include <engine/event/EventDispatcher.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>

#include "app/GameController.h"
#include "app/GameTexts.h"
#include "text/GameTexts.h"

using namespace engine;

namespace {

/// A controller that has not run its initialisation: the status machine works without tables or saves.
struct BareController : GameController {};

/// A layer that counts how many of its kind are alive, to see what the controller keeps.
class CountedLayer : public Layer {
public:
    // The new layer belongs to the autorelease pool, so unless someone else holds it, it dies at
    // the next drain.
    static CountedLayer* create() { return makeAutoreleased<CountedLayer>(); }
    CountedLayer() { ++alive; }
    ~CountedLayer() override { --alive; }
    static inline int alive = 0;
};

/// Whether a label under `node` shows text containing `part`.
bool showsText(Node* node, const std::string& part) {
    // Searches depth first, starting with the node itself, and stops at the first match. The node
    // must not be null.
    if (auto* label = dynamic_cast<Label*>(node); label && label->getString().find(part) != std::string::npos)
        return true;
    for (Node* child : node->getChildren()) {
        if (showsText(child, part)) return true;
    }
    return false;
}

// The controller is a plain member, so it is destroyed only after TearDown() has reset the
// Director and the audio engine. Tests that call run() call cleanup() themselves.
class StatusMachine : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer is taken before ownership moves to the audio engine. It stays usable
        // until TearDown() replaces the backend.
        audio = backend.get();
        AudioEngine::setBackend(std::move(backend));
        saveDir = std::filesystem::temp_directory_path() / ("brakkmarch-status-" + std::to_string(::getpid()));
        std::filesystem::create_directories(saveDir);
        FileUtils::getInstance().setWritablePath(saveDir.string());
        // The recording backend plays nothing, but the engine only asks it for files that exist.
        for (const char* file : {"coverfinal.mp3", "TumblewickLogo.wav"}) std::ofstream(saveDir / file) << "x";
        // The resource root is the save folder as well, so the placeholder sound files are found
        // there.
        FileUtils::getInstance().setDefaultResourceRootPath(saveDir.string());
        UserDefault::destroyInstance();
        Director::getInstance()->setOpenGLView(GLView::createWithFrameSize("test", Size(720, 1280)));
    }
    void TearDown() override {
        // The Director goes first, so that scenes are taken down while the audio backend is still
        // in place.
        Director::getInstance()->reset();
        AudioEngine::setBackend(nullptr);
        // The back key test registers a lambda that refers to a local variable; it must not stay
        // registered for a later test.
        HostBridge::clearRegisteredMethods();
        UserDefault::destroyInstance();
        std::filesystem::remove_all(saveDir);
        FileUtils::getInstance().purge();
    }
    /// Lets a requested scene change take effect.
    void step() { Director::getInstance()->mainLoop(1.0f / 60.0f); }
    /// Switches, then runs frames enough for the scene replaced to be freed.
    void switchAndSettle(GameController& game, GameStatus status) {
        game.switchGameStatus(status);
        step();
        step();
    }
    static Scene* running() { return Director::getInstance()->getRunningScene(); }
    // Takes the last child of the running scene as the layer on top: with Loading over Cover the
    // answer is "Loading". Without a scene or children it is "none".
    std::string shownLayer() {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return "none";
        return scene->getChildren().back()->getDescription();
    }
    // Compares only the end of the path, because the engine passes the full path inside the
    // temporary folder.
    int playsOf(const std::string& fileEnd) {
        int count = 0;
        for (const auto& call : audio->calls())
            if (call.what == "play" && call.path.ends_with(fileEnd)) ++count;
        return count;
    }

    std::filesystem::path saveDir;
    BareController controller;
    RecordingAudioBackend* audio = nullptr;
};

}  // namespace

TEST_F(StatusMachine, EachStatusShowsItsScreen) {
    // The title appears twice so that the way back from a later screen is covered too, not only
    // the way forward.
    const struct { GameStatus status; const char* layer; } table[] = {
        {STATUS_COVER, "Cover"},     {STATUS_CG, "CGInterface"},   {STATUS_GUIDE, "GuideInterface"},
        {STATUS_PLAYING, "MainInterface"}, {STATUS_COVER, "Cover"},
    };
    GameStatus previous = STATUS_NONE;
    for (const auto& row : table) {
        controller.switchGameStatus(row.status);
        step();
        EXPECT_EQ(controller.getGameStatus(), row.status);
        EXPECT_EQ(controller.getPreGameStatus(), previous);
        EXPECT_EQ(shownLayer(), row.layer) << "status " << row.status;
        previous = row.status;
    }
}

TEST_F(StatusMachine, LoadingCoversTheTitleWithoutChangingTheScene) {
    controller.switchGameStatus(STATUS_COVER);
    step();
    Scene* title = Director::getInstance()->getRunningScene();
    controller.switchGameStatus(STATUS_LOADING);
    controller.switchGameStatus(STATUS_LOADING);  // a repeated switch does nothing: one loading layer
    step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), title);
    // The title layer and one loading layer. A second switch that was not ignored would make it
    // three.
    ASSERT_EQ(title->getChildrenCount(), 2u);
    EXPECT_EQ(shownLayer(), "Loading");
    EXPECT_EQ(controller.getPreGameStatus(), STATUS_COVER);
}

TEST_F(StatusMachine, RepeatedSwitchLeavesEverythingAlone) {
    // Two switches before a single frame: the later one decides which scene appears, yet the title
    // still counts as the previous status.
    controller.switchGameStatus(STATUS_COVER);
    controller.switchGameStatus(STATUS_CG);
    step();
    Scene* shown = Director::getInstance()->getRunningScene();
    controller.switchGameStatus(STATUS_CG);
    step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), shown);
    // Had the repeated switch been recorded, the previous status would now be STATUS_CG.
    EXPECT_EQ(controller.getPreGameStatus(), STATUS_COVER);
}

TEST_F(StatusMachine, StatusesWithoutAScreenAreOnlyRecorded) {
    controller.switchGameStatus(STATUS_COVER);
    step();
    Scene* title = Director::getInstance()->getRunningScene();
    // For these numbers the controller changes only its own record; the same scene pointer
    // afterwards shows that no scene was built.
    for (int status : {2, 5, 9, -3}) {
        controller.switchGameStatus(static_cast<GameStatus>(status));
        step();
        EXPECT_EQ(controller.getGameStatus(), status);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), title);
    }
}

TEST_F(StatusMachine, ReturningToTheTitleRestartsItsMusicAtFullVolume) {
    // Muted first, so that the full volume checked below must have been set by the switch to the
    // title.
    controller.setMusicVolume(0);
    controller.switchGameStatus(STATUS_COVER);
    // No frame runs anywhere in this test, so the music has to start inside switchGameStatus()
    // itself, not when the scene appears.
    int firstMusic = controller.getMusicID();
    controller.switchGameStatus(STATUS_PLAYING);
    controller.switchGameStatus(STATUS_COVER);

    EXPECT_EQ(playsOf("coverfinal.mp3"), 2);
    bool stoppedFirst = false;
    for (const auto& call : audio->calls()) {
        // The id ties the stop to the first title track; a stop of some other sound would not
        // count.
        if (call.what == "stop" && call.id == firstMusic) stoppedFirst = true;
        if (call.what == "play") {
            EXPECT_TRUE(call.loop);
            EXPECT_FLOAT_EQ(call.volume, 1.0f);
        }
    }
    EXPECT_TRUE(stoppedFirst);
    EXPECT_NE(controller.getMusicID(), firstMusic);
}

TEST_F(StatusMachine, LogoSplashFadesThenOpensTheTitle) {
    controller.switchGameStatus(STATUS_LOGO);
    step();
    EXPECT_EQ(shownLayer(), "LayerColor");
    // 240 frames of 1/60 s make 4 s. The splash takes 3.5 s, which leaves 30 frames for the
    // call-back and the scene change it asks for.
    for (int frame = 0; frame < 60 * 4; ++frame) step();  // 0.5 + 2.5 + 0.5 s, then the call-back
    EXPECT_EQ(controller.getGameStatus(), STATUS_COVER);
    EXPECT_EQ(shownLayer(), "Cover");
}

TEST_F(StatusMachine, BackKeyAsksTheHostToLeaveOnEveryScreen) {
    int asked = 0;
    HostBridge::registerStaticMethod("AppActivity", "exitGame1", "()V", [&] { ++asked; });
    controller.run();
    step();
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.dispatchKeyReleased(KeyCode::KEY_BACK);
    events.dispatchKeyReleased(KeyCode::KEY_SPACE);  // other keys are ignored
    // The second key press comes after the scene has been replaced, so the key handling must not
    // end with the title. Two presses of the back key give 2; the space key adds nothing.
    controller.switchGameStatus(STATUS_GUIDE);
    step();
    events.dispatchKeyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(asked, 2);
    controller.cleanup();
}

TEST_F(StatusMachine, TheControllerNamesTheRunningSceneAndItsLayerAfterEverySwitch) {
    // The null entry marks the one status where the controller may name no layer. In the other
    // rows a missing layer ends the test.
    const struct { GameStatus status; const char* layer; } table[] = {
        {STATUS_COVER, "Cover"},   {STATUS_CG, "CGInterface"}, {STATUS_GUIDE, "GuideInterface"},
        {STATUS_PLAYING, nullptr}, {STATUS_LOGO, "LayerColor"}, {STATUS_COVER, "Cover"},
    };
    for (const auto& row : table) {
        switchAndSettle(controller, row.status);
        EXPECT_EQ(controller.getCurrentScene(), running()) << "status " << row.status;
        // The play layer names itself; until it does, the controller names no layer rather than an old one.
        Layer* layer = controller.getCurrentShowLayer();
        if (layer) {
            // A layer left over from a replaced scene would have another parent or none, so this
            // catches a stale pointer even where no name is expected.
            EXPECT_EQ(layer->getParent(), running()) << "status " << row.status;
        }
        if (row.layer) {
            ASSERT_NE(layer, nullptr) << "status " << row.status;
            EXPECT_EQ(layer->getDescription(), row.layer);
        }
    }
}

TEST_F(StatusMachine, LoadingAfterTheIntroCoversTheIntroNotTheTitleThatIsGone) {
    // Settling frees the title scene before Loading is asked for. If the controller still used it,
    // the running scene would keep one child instead of two.
    switchAndSettle(controller, STATUS_COVER);
    switchAndSettle(controller, STATUS_CG);
    switchAndSettle(controller, STATUS_LOADING);
    ASSERT_EQ(running()->getChildrenCount(), 2u);
    EXPECT_EQ(running()->getChildren().front()->getDescription(), "CGInterface");
    EXPECT_EQ(shownLayer(), "Loading");
}

TEST_F(StatusMachine, TipsOnTheTutorialOpenOverTheTutorial) {
    switchAndSettle(controller, STATUS_COVER);
    switchAndSettle(controller, STATUS_CG);
    switchAndSettle(controller, STATUS_GUIDE);
    controller.showTips("画出这个符号", nullptr, nullptr, nullptr);
    // No frame runs between showTips() and this look-up, so the layer must be added to the running
    // scene at once. confirmBtn() likewise has to remove it at once.
    Node* tips = running()->getChildByName("tipsLayer");
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(showsText(tips, "画出这个符号"));
    controller.confirmBtn(nullptr);
    EXPECT_EQ(running()->getChildByName("tipsLayer"), nullptr);
}

TEST_F(StatusMachine, TheCurrentSceneAndLayerAreHeldUntilReplaced) {
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    // At this point only the pool holds the layer. setCurrentShowLayer() adds the controller's
    // reference, so the drain that follows removes one of two.
    CountedLayer* first = CountedLayer::create();
    controller.setCurrentShowLayer(first);
    pool.drain();
    EXPECT_EQ(CountedLayer::alive, 1) << "held by the controller alone";
    EXPECT_EQ(controller.getCurrentShowLayer(), first);
    // The controller now has the only reference. Letting go of the old layer before holding the
    // new one would destroy it here, as both are the same object.
    controller.setCurrentShowLayer(first);  // naming it again keeps it
    EXPECT_EQ(CountedLayer::alive, 1);
    controller.setCurrentShowLayer(CountedLayer::create());
    pool.drain();
    EXPECT_EQ(CountedLayer::alive, 1) << "the first one is let go, the second one held";
    // The pool has already given up its reference to the second layer, so clearing the pointer
    // destroys it without another drain.
    controller.setCurrentShowLayer(nullptr);
    EXPECT_EQ(CountedLayer::alive, 0);

    Scene* scene = Scene::create();
    controller.setCurrentScene(scene);
    pool.drain();
    // After the drain the one reference left is the controller's. Clearing it below ends the
    // scene, so the local pointer must not be used after that.
    EXPECT_EQ(scene->getReferenceCount(), 1u);
    controller.setCurrentScene(nullptr);
}

TEST_F(StatusMachine, WhenTheSaveCannotBeKeptTheTitleSaysSoOnce) {
    const std::string warning = text::tr(texts::PROGRESS_LOST);
    {
        // A second controller, limited to this block, plays the case where saving works, so the
        // fixture's controller has not yet shown or skipped any warning when its turn comes.
        BareController kept;  // the fixture's save folder is writable: no word about it
        kept.readSaveFile();
        EXPECT_TRUE(kept.isProgressKept());
        kept.run();
        step();
        EXPECT_EQ(running()->getChildByName("tipsLayer"), nullptr);
        kept.cleanup();
    }
    // Clears the running scene, so that a tips layer found later can only come from the second
    // half of the test.
    Director::getInstance()->reset();

    // The default save folder is a file: the store lives in memory only.
    std::ofstream(saveDir / "not-a-folder") << "x";
    // A path that is a regular file cannot contain the store's file, so writing fails whatever
    // rights the user has.
    FileUtils::getInstance().setWritablePath((saveDir / "not-a-folder").string());
    // Without this the store already open in the writable folder would go on being used.
    UserDefault::destroyInstance();
    // Read before run(), so that the controller already knows that progress is not kept when the
    // title opens.
    controller.readSaveFile();
    EXPECT_FALSE(controller.isProgressKept());
    controller.run();
    step();
    Node* tips = running()->getChildByName("tipsLayer");
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(showsText(tips, warning));
    EXPECT_EQ(controller.getFire(), 0) << "the game still plays from a fresh state";

    switchAndSettle(controller, STATUS_PLAYING);
    switchAndSettle(controller, STATUS_COVER);
    EXPECT_EQ(running()->getChildByName("tipsLayer"), nullptr) << "told once, not on every visit to the title";
    controller.cleanup();
}
