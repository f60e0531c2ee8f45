/*
 * Runs the director through scene switches, whole frames, drawing and a reset, and checks what
 * each leaves behind. Scenes write their life-cycle calls into a journal owned by the fixture, so
 * a test compares the complete order of calls in one expression. A renderer that only records
 * stands in for the real one and keeps the number of frames and quads and the arguments of the
 * last quad. Most tests request something, step a number of frames and then look at the journal or
 * the counts, because a requested switch waits for the end of a frame.
 */
#include "engine/base/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/CountingNode.h"
#include "support/EngineTestFixture.h"

namespace engine {
namespace {

using testing::CountingNode;

class DirectorTest : public testing::EngineTestFixture {
protected:
    // Outlives the teardown, where the last scene leaves and writes its exit.
    std::vector<std::string> journal;
};

// A scene that writes its life-cycle calls into a shared journal.
class JournalScene : public Scene {
public:
    // Label and journal are set only after makeAutoreleased returns, so neither the constructor
    // nor init may write to the journal.
    static JournalScene* create(const std::string& name, std::vector<std::string>& journal) {
        JournalScene* scene = makeAutoreleased<JournalScene>();
        scene->m_label = name;
        scene->m_journal = &journal;
        return scene;
    }
    JournalScene() { ++s_alive; }
    // Runs for a scene that was replaced before it was ever shown too, so "deleted" can be the
    // only entry such a scene writes.
    ~JournalScene() override {
        --s_alive;
        m_journal->push_back(m_label + " deleted");
    }
    void onEnter() override {
        Scene::onEnter();
        m_journal->push_back(m_label + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_journal->push_back(m_label + " entered");
    }
    // Writes before calling the base, the reverse of onEnter: the entry marks the start of
    // leaving, while "enter" marks the end of entering.
    void onExit() override {
        m_journal->push_back(m_label + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        m_journal->push_back(m_label + " cleanup");
        Scene::cleanup();
    }
    // Shared by all tests in the process. A test that expects an exact number relies on earlier
    // tests having had all their scenes deleted.
    static inline int s_alive = 0;

private:
    std::string m_label;
    std::vector<std::string>* m_journal = nullptr;
};

class CountingRenderer : public Renderer {
public:
    void beginFrame(Color4B) override { ++frames; }
    void drawQuad(const Texture2D* texture, const Rect&, const Rect& dest, const AffineTransform& transform,
                  Color4B color, bool, bool) override {
        ++quads;
        lastTexture = texture;
        lastDest = dest;
        lastColor = color;
        lastTransform = transform;
    }
    int frames = 0;
    int quads = 0;
    // Starts as an address that is not null, so a later check for nullptr proves that a quad was
    // drawn without a texture and not merely that nothing was drawn.
    const Texture2D* lastTexture = reinterpret_cast<const Texture2D*>(1);
    Rect lastDest;
    Color4B lastColor;
    AffineTransform lastTransform;
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheEndOfTheFrame) {
    director().runWithScene(JournalScene::create("title", journal));  // nothing ran: applies at once
    EXPECT_EQ(journal, (std::vector<std::string>{"title enter", "title entered"}));
    Scene* title = director().getRunningScene();
    CountingNode* child = CountingNode::create();
    title->addChild(child);
    child->scheduleUpdate();

    Scene* seenDuringFrame = nullptr;
    child->onUpdate = [&](float) {
        // Only the first update asks for the switch; a later one would create another scene and
        // add to the journal.
        if (child->updates != 1) return;
        director().replaceScene(JournalScene::create("play", journal));
        seenDuringFrame = director().getRunningScene();
    };
    journal.clear();
    stepFrames(1);
    EXPECT_EQ(seenDuringFrame, title);
    // The old scene's last reference is the frame's pool, drained after the switch.
    EXPECT_EQ(journal, (std::vector<std::string>{"title exit", "title cleanup", "play enter", "play entered",
                                                 "title deleted"}));
    // Only "play" is left: "title" was deleted within the same step.
    EXPECT_EQ(JournalScene::s_alive, 1);
    EXPECT_EQ(director().getRunningScene()->getDescription(), "Scene");
}

// "b" is requested and then displaced by "c" before a frame ends. It must never enter, so it has
// no exit or cleanup either, only its deletion when the pool drains.
TEST_F(DirectorTest, OnlyTheLastOfSeveralReplacementsInAFrameIsShown) {
    director().runWithScene(JournalScene::create("a", journal));
    director().replaceScene(JournalScene::create("b", journal));
    director().replaceScene(JournalScene::create("c", journal));
    journal.clear();
    stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a exit", "a cleanup", "c enter", "c entered", "a deleted",
                                                 "b deleted"}));
    // Replacing the running scene by itself changes nothing.
    journal.clear();
    // An empty journal shows that the scene neither left and entered again nor was deleted.
    director().replaceScene(director().getRunningScene());
    stepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{});
}

TEST_F(DirectorTest, FrameRunsSchedulerThenDrawsThenDrains) {
    CountingRenderer renderer;
    director().setRenderer(&renderer);
    director().runWithScene(Scene::create());
    // The scene draws nothing of its own here, so this layer accounts for the one quad per frame
    // counted below.
    director().getRunningScene()->addChild(LayerColor::create(Color4B(10, 20, 30, 128)));
    stepFrames(3);
    EXPECT_EQ(renderer.frames, 3);
    EXPECT_EQ(renderer.quads, 3);
    // Exactly the three steps: starting the scene with runWithScene does not count as a frame.
    EXPECT_EQ(director().getTotalFrames(), 3u);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(DirectorTest, ColourLayerDrawsAPlainQuadWithItsDisplayedColour) {
    CountingRenderer renderer;
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    Layer* layer = Layer::create();
    layer->setOpacity(128);
    scene->addChild(layer);
    LayerColor* shade = LayerColor::create(Color4B(200, 100, 50, 255), 300, 200);
    shade->setPosition(10, 20);
    layer->addChild(shade);
    // Draws directly, without stepping a frame, so no update or drain comes between building the
    // tree and the checks.
    director().drawScene(renderer);

    EXPECT_EQ(renderer.lastTexture, nullptr);
    // The rectangle is in the layer's own space; its position (10, 20) shows up in the transform
    // alone.
    EXPECT_EQ(renderer.lastDest, Rect(0, 0, 300, 200));
    // The parent's opacity reaches the alpha only: 255 * 128 / 255 = 128, while red, green and
    // blue stay as given.
    EXPECT_EQ(renderer.lastColor, Color4B(200, 100, 50, 128));
    // A layer ignores its anchor: its lower left corner sits on its position.
    EXPECT_EQ(renderer.lastTransform.apply(Vec2(0, 0)), Vec2(10, 20));
    EXPECT_EQ(scene->getContentSize(), Size(720, 1280));
    EXPECT_EQ(LayerColor::create(Color4B())->getContentSize(), Size(720, 1280));
}

// Puts something into each part the director owns, then expects reset to bring all of it back to
// the starting state. No frame is stepped, so both scenes still have their reference in the pool,
// and finding none alive afterwards means that reset drains the pool as well.
TEST_F(DirectorTest, ResetTearsDownScenesServicesAndTheView) {
    director().runWithScene(JournalScene::create("old", journal));
    director().replaceScene(JournalScene::create("pending", journal));
    Node* controller = CountingNode::create();
    // Keeps the node alive through the reset, since it is still asked about its timer afterwards.
    // The release at the end balances this.
    controller->retain();
    int ticks = 0;
    controller->schedule([&](float) { ++ticks; }, "tick");
    auto* keys = EventListenerKeyboard::create();
    director().getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);
    director().getScheduler().setTimeScale(3);
    // Sets the ended flag and stops the animation so that the checks below can see reset undo
    // both.
    director().end();
    director().stopAnimation();

    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(JournalScene::s_alive, 0);
    EXPECT_EQ(director().getOpenGLView(), nullptr);
    EXPECT_FALSE(director().getEventDispatcher().hasEventListener(keys));
    EXPECT_FALSE(controller->isScheduled("tick"));
    EXPECT_FLOAT_EQ(director().getScheduler().getTimeScale(), 1.0f);
    EXPECT_FALSE(director().isEnded());
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(director().getTotalFrames(), 0u);
    controller->release();
}

}  // namespace
}  // namespace engine
