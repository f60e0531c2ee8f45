/*
 * Checks when input pushed into the director's queue reaches the game, using a scene that logs
 * touches, keys and node updates in one list. A test pushes events, steps frames and reads from
 * the list where in a frame they arrived: before the update, in the order pushed. Further tests
 * cover input pushed from inside a handler, the observer with its frame index, and what stopping
 * or resetting the director does to waiting events.
 */
#include "engine/event/InputQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "support/EngineTestFixture.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

/// A scene whose listeners write what reaches them ("began 10,20", "key 6") and whose node update
/// writes "update", so that the log shows where in a frame the input arrived.
class InputQueueTest : public testing::EngineTestFixture {
protected:
    class UpdatingNode : public Node {
    public:
        explicit UpdatingNode(std::vector<std::string>& log) : m_log(log) {}
        void update(float) override { m_log.push_back("update"); }

    private:
        // Refers to the fixture's log and doesn't copy it, so the updates land between the input
        // lines in the true order. The log has to outlive the node.
        std::vector<std::string>& m_log;
    };

    void SetUp() override {
        EngineTestFixture::SetUp();
        Scene* scene = Scene::create();
        // Made with plain new because the constructor needs the log. autorelease() hands that
        // first reference to the pool, and the scene holds its own through addChild.
        auto* node = new UpdatingNode(m_log);
        node->autorelease();
        scene->addChild(node);
        node->scheduleUpdate();
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* touch, Event*) {
            m_log.push_back("began " + std::to_string(int(touch->getLocation().x)) + "," +
                            std::to_string(int(touch->getLocation().y)));
            // Pushes from inside a dispatch, which lets a test check that the frame handles just
            // the events that were waiting when it began.
            if (pushWhileDispatching) queue().push(InputEvent::keyPressed(KeyCode::KEY_MENU));
            // The touch has to be claimed, or the "ended" line would not be written.
            return true;
        };
        touches->onTouchEnded = [this](Touch*, Event*) { m_log.push_back("ended"); };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode key, Event*) { m_log.push_back("key " + std::to_string(int(key))); };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
        director().runWithScene(scene);
    }

    static InputQueue& queue() { return director().getInputQueue(); }

    std::vector<std::string> m_log;
    bool pushWhileDispatching = false;
};

TEST_F(InputQueueTest, QueuedInputReachesTheGameAtTheStartOfTheNextFrameInTheOrderItCame) {
    queue().push(InputEvent::touch(Kind::TOUCH_BEGAN, 0, Vec2(10, 20)));
    queue().push(InputEvent::touch(Kind::TOUCH_ENDED, 0, Vec2(10, 20)));
    queue().push(InputEvent::keyPressed(KeyCode::KEY_BACK));
    EXPECT_TRUE(m_log.empty()) << "nothing is dispatched outside a frame";
    stepFrames(2);
    // All three events are handled in the first frame, ahead of its update. The second frame finds
    // the queue empty and writes just its update.
    EXPECT_EQ(m_log, (std::vector<std::string>{"began 10,20", "ended", "key 6", "update", "update"}));
    EXPECT_EQ(queue().size(), 0u);
}

TEST_F(InputQueueTest, InputPushedWhileDispatchingWaitsForTheNextFrame) {
    pushWhileDispatching = true;
    queue().push(InputEvent::touch(Kind::TOUCH_BEGAN, 0, Vec2(1, 2)));
    stepFrames(2);
    // The key pushed by the touch handler comes after the first update, at the start of the second
    // frame. Were it handled in the same round, a handler that pushes each time could keep a frame
    // from ending.
    EXPECT_EQ(m_log, (std::vector<std::string>{"began 1,2", "update", "key 15", "update"}));
}

TEST_F(InputQueueTest, TheObserverSeesEachEventWithTheIndexOfTheFrameItReachedTheGameIn) {
    std::vector<std::pair<unsigned, InputEvent>> seen;
    queue().setObserver([&seen](unsigned frame, const InputEvent& event) { seen.emplace_back(frame, event); });
    stepFrames(3);
    queue().push(InputEvent::keyPressed(KeyCode::KEY_BACK));
    queue().push(InputEvent::keyReleased(KeyCode::KEY_BACK));
    stepFrames(1);
    // The observer refers to a local variable of this test, so it is taken out before that
    // variable goes away.
    queue().setObserver(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    // Frames are counted from 0: the three empty ones were 0, 1 and 2, so the events reach the
    // game in frame 3. Both came in the same frame and carry the same index.
    EXPECT_EQ(seen[0].first, 3u);
    EXPECT_EQ(seen[0].second, InputEvent::keyPressed(KeyCode::KEY_BACK));
    EXPECT_EQ(seen[1].first, 3u);
}

TEST_F(InputQueueTest, AStoppedDirectorKeepsTheInputAndResetDropsIt) {
    queue().push(InputEvent::keyPressed(KeyCode::KEY_BACK));
    director().stopAnimation();  // the backends run no frame while stopped, so nothing is dispatched
    EXPECT_EQ(queue().size(), 1u);
    director().reset();
    EXPECT_EQ(queue().size(), 0u);
}

}  // namespace
}  // namespace engine
