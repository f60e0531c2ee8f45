/*
 * Feeds made-up touches and key events to the engine's dispatcher and checks which listeners hear
 * them and in what order. Handlers append lines to a log as they run, and a test takes the log
 * after a batch of events and compares it whole, so an extra call, a lost call or a wrong order
 * fails alike. A touch starts with a began event, whose handler claims it by returning true, and
 * the later events of the same id go to whoever claimed it. Listeners tied to a node follow the
 * draw order of the tree, while those with a fixed priority run before or after it by sign.
 */
#include "engine/event/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "support/EngineTestFixture.h"

namespace engine {
namespace {

// A scene with square "buttons" whose touch listeners write what they see into one log, e.g.
// "front began", "back ended".
class EventDispatcherTest : public testing::EngineTestFixture {
protected:
    // The tests dispatch without stepping a frame first, so they count on the scene running as
    // soon as runWithScene returns. Nodes of a scene that isn't running would have their listeners
    // skipped.
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_scene = Scene::create();
        director().runWithScene(m_scene);
    }

    EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    /// A 100 x 100 node at `origin` that claims touches landing on it.
    Node* addButton(Node* parent, const std::string& name, Vec2 origin, int z, bool swallow) {
        Node* node = Node::create();
        // The name has to be set before listen() is called below, because listen() copies it into
        // the handlers. A later setName would not show in the log.
        node->setName(name);
        node->setContentSize(Size(100, 100));
        node->setPosition(origin);
        parent->addChild(node, z);
        listen(node, swallow);
        return node;
    }

    // Only the began handler decides anything: it claims the touch when the point falls inside the
    // node. It logs before that test, so "front began" in a log means that the node was offered
    // the touch, not that it took it. A claim shows in the moved, ended or cancelled lines that
    // follow.
    EventListenerTouchOneByOne* listen(Node* node, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        std::string name = node->getName();
        listener->onTouchBegan = [this, name, node](Touch* touch, Event* event) {
            m_log.push_back(name + " began");
            EXPECT_EQ(event->getCurrentTarget(), node);
            // The hit test is done in the node's own space. For a button at (50, 50) a touch at
            // (75, 75) becomes (25, 25), inside the 100 x 100 rectangle, while one at (10, 10)
            // becomes (-40, -40) and is declined.
            Vec2 local = node->convertToNodeSpace(touch->getLocation());
            return Rect(Vec2(), node->getContentSize()).containsPoint(local);
        };
        listener->onTouchMoved = [this, name](Touch* touch, Event*) {
            m_log.push_back(name + " moved");
            // Overwritten by each move of each listener, so the value is that of the last handler
            // to run. The test that reads it has a single listener following the touch.
            m_lastDelta = touch->getDelta();
        };
        listener->onTouchEnded = [this, name](Touch* touch, Event*) {
            m_log.push_back(name + " ended");
            m_lastPrevious = touch->getPreviousLocation();
        };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { m_log.push_back(name + " cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Hands over the lines and leaves the log empty, so each expectation covers just the events
    // since the previous take. Calling it without using the result throws away lines a test
    // doesn't care about.
    std::vector<std::string> takeLog() { return std::exchange(m_log, {}); }

    // A plain pointer with no retain of its own: the scene lives as long as the director keeps it
    // running.
    Scene* m_scene = nullptr;
    std::vector<std::string> m_log;
    Vec2 m_lastDelta, m_lastPrevious;
};

using Log = std::vector<std::string>;

TEST_F(EventDispatcherTest, FrontMostNodeIsOfferedTheTouchFirstAndSwallowingShieldsTheRest) {
    addButton(m_scene, "back", Vec2(0, 0), 0, true);
    addButton(m_scene, "front", Vec2(50, 50), 1, true);

    dispatcher().dispatchTouchBegan(1, Vec2(75, 75));  // on both
    dispatcher().dispatchTouchMoved(1, Vec2(80, 90));
    dispatcher().dispatchTouchEnded(1, Vec2(85, 95));
    EXPECT_EQ(takeLog(), (Log{"front began", "front moved", "front ended"}));
    // The delta is measured from the touch's previous position: (80, 90) minus (75, 75) gives (5,
    // 15).
    EXPECT_EQ(m_lastDelta, Vec2(5, 15));
    // By the time of the lift the previous position is that of the move, not the (75, 75) where
    // the finger went down.
    EXPECT_EQ(m_lastPrevious, Vec2(80, 90));

    dispatcher().dispatchTouchBegan(2, Vec2(10, 10));  // only on the back one: the front one declines
    dispatcher().dispatchTouchEnded(2, Vec2(10, 10));
    // Swallowing counts only together with a claim. The front button swallows here too, but it
    // declined the point, so the back one is still asked and takes the touch.
    EXPECT_EQ(takeLog(), (Log{"front began", "back began", "back ended"}));
}

TEST_F(EventDispatcherTest, NonSwallowingListenerPassesTheTouchOnAndBothFollowIt) {
    addButton(m_scene, "back", Vec2(0, 0), 0, true);
    // The back button does swallow, but it is asked after the front one, so that hides nothing
    // from the front. Both claim (75, 75), which is inside each of them.
    addButton(m_scene, "front", Vec2(50, 50), 1, false);

    dispatcher().dispatchTouchBegan(1, Vec2(75, 75));
    dispatcher().dispatchTouchMoved(1, Vec2(76, 75));
    dispatcher().dispatchTouchCancelled(1, Vec2(76, 75));
    // With two claimants each later event goes to both before the next event is handled, front to
    // back every time.
    EXPECT_EQ(takeLog(), (Log{"front began", "back began", "front moved", "back moved", "front cancelled",
                              "back cancelled"}));

    // A touch no one claims is followed by no one.
    dispatcher().dispatchTouchBegan(2, Vec2(500, 500));
    dispatcher().dispatchTouchMoved(2, Vec2(510, 500));
    dispatcher().dispatchTouchEnded(2, Vec2(510, 500));
    // Both buttons are still asked, as neither swallowed anything, and both decline (500, 500).
    // The move and the lift then find no claimant and leave no line.
    EXPECT_EQ(takeLog(), (Log{"front began", "back began"}));
}

TEST_F(EventDispatcherTest, DrawOrderOfTheWholeTreeDecidesWhoIsInFront) {
    // A child with a high z inside a back layer is still behind a front layer; a child with negative
    // z is drawn before (so behind) its own parent.
    Node* backLayer = Node::create();
    Node* frontLayer = Node::create();
    m_scene->addChild(backLayer, 0);
    m_scene->addChild(frontLayer, 1);
    for (Node* layer : {backLayer, frontLayer}) layer->setContentSize(Size(720, 1280));
    addButton(backLayer, "back child z100", Vec2(0, 0), 100, false);
    addButton(frontLayer, "front child z-1", Vec2(0, 0), -1, false);
    addButton(frontLayer, "front child z0", Vec2(0, 0), 0, false);
    // The layers get their names before the listen() calls below, which copy them into the
    // handlers.
    backLayer->setName("back layer");
    frontLayer->setName("front layer");
    // The layers' listeners are added after those of their children, and the front one before the
    // back one. The expected log follows none of this, since the place in the tree decides and not
    // the order of adding.
    listen(frontLayer, false);
    listen(backLayer, false);

    dispatcher().dispatchTouchBegan(1, Vec2(10, 10));
    // Drawing goes from back to front: back layer, its z 100 child, the z -1 child, front layer,
    // the z 0 child. Touches are offered in exactly the reverse order, and as no listener
    // swallows, all five are asked.
    EXPECT_EQ(takeLog(), (Log{"front child z0 began", "front layer began", "front child z-1 began",
                              "back child z100 began", "back layer began"}));
    // Touch 1 has to end before touch 2 begins, or touch 2 would be ignored as a second finger.
    // The ended lines are of no interest here and are thrown away.
    dispatcher().dispatchTouchEnded(1, Vec2(10, 10));
    takeLog();

    // Reordering changes who is in front at once.
    frontLayer->setLocalZOrder(-1);
    dispatcher().dispatchTouchBegan(2, Vec2(10, 10));
    // With the front layer at -1 the back layer at 0 is drawn later, so its z 100 child is now on
    // top. The listeners themselves were not touched, so their order has to be worked out anew
    // after a z change.
    EXPECT_EQ(takeLog().front(), "back child z100 began");
}

TEST_F(EventDispatcherTest, FixedPrioritiesFrameTheSceneAndOutsideNodesComeLast) {
    addButton(m_scene, "scene button", Vec2(0, 0), 0, false);
    // A running node outside the scene, like the game controller's.
    Node* controller = Node::create();
    // No parent holds this node, so the test keeps a reference of its own until the release() at
    // the end.
    controller->retain();
    controller->setName("controller");
    controller->setContentSize(Size(720, 1280));
    // Being outside the scene, the node isn't entered by anyone else. Without this call it would
    // not count as running and its listener would be skipped.
    controller->onEnter();
    listen(controller, false);
    // Adds a listener with a priority but no node, which is why its event has no current target.
    // It declines every touch, so it can't keep those after it from being asked.
    auto fixed = [&](const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event* e) {
            EXPECT_EQ(e->getCurrentTarget(), nullptr);
            m_log.push_back(name);
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(l, priority);
    };
    fixed("after 5", 5);
    fixed("first -10", -10);
    fixed("then -1", -1);
    fixed("after 5, later", 5);
    // Priority 0 is not accepted for a fixed listener, and the name is therefore absent from the
    // log below.
    fixed("refused 0", 0);

    dispatcher().dispatchTouchBegan(1, Vec2(10, 10));
    // Negative priorities come first, lowest first, then the scene's nodes, then running nodes
    // outside the scene, then positive priorities. The two listeners at 5 keep the order in which
    // they were added.
    EXPECT_EQ(takeLog(), (Log{"first -10", "then -1", "scene button began", "controller began", "after 5",
                              "after 5, later"}));
    // The scene button and the controller both claimed the touch. It is ended while the controller
    // is still running, before that node is taken down.
    dispatcher().dispatchTouchEnded(1, Vec2(10, 10));
    controller->onExit();
    controller->release();
}

TEST_F(EventDispatcherTest, WithoutSceneListenersFixedPrioritiesGoLowestFirstThenInTheOrderAdded) {
    // No node listens yet (a screen between its layers), only listeners of fixed priority.
    const struct { const char* name; int priority; } added[] = {
        {"plus 5", 5},   {"minus 10", -10},    {"plus 1", 1},
        {"minus 1", -1}, {"plus 5 later", 5}, {"minus 10 later", -10},
    };
    // Each entry gets a touch listener and a key listener of the same name and priority, so that
    // one expected list serves for both kinds of event.
    for (const auto& a : added) {
        const std::string name = a.name;
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this, name](Touch*, Event*) {
            m_log.push_back(name);
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(touch, a.priority);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this, name](KeyCode, Event*) { m_log.push_back(name); };
        dispatcher().addEventListenerWithFixedPriority(keys, a.priority);
    }
    // The priorities were added as 5, -10, 1, -1, 5, -10. Sorted they give -10, -10, -1, 1, 5, 5,
    // and equal ones stay in the order of adding, hence each "later" entry right after its twin.
    const Log expected{"minus 10", "minus 10 later", "minus 1", "plus 1", "plus 5", "plus 5 later"};
    dispatcher().dispatchTouchBegan(1, Vec2(10, 10));
    EXPECT_EQ(takeLog(), expected) << "touches";
    // Every handler declined, so the lift reaches no one and the log is still empty when the key
    // is dispatched.
    dispatcher().dispatchTouchEnded(1, Vec2(10, 10));
    dispatcher().dispatchKeyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(takeLog(), expected) << "keys";
}

TEST_F(EventDispatcherTest, ListenersOfPausedOrDetachedNodesAreSkipped) {
    Node* back = addButton(m_scene, "back", Vec2(0, 0), 0, true);
    Node* front = addButton(m_scene, "front", Vec2(0, 0), 1, true);
    // The front button would take and swallow this touch, but while paused it isn't asked at all,
    // so the back one gets it as if nothing lay over it.
    front->pause();
    dispatcher().dispatchTouchBegan(1, Vec2(10, 10));
    dispatcher().dispatchTouchEnded(1, Vec2(10, 10));
    EXPECT_EQ(takeLog(), (Log{"back began", "back ended"}));

    front->resume();
    dispatcher().dispatchTouchBegan(2, Vec2(10, 10));
    dispatcher().dispatchTouchEnded(2, Vec2(10, 10));
    EXPECT_EQ(takeLog(), (Log{"front began", "front ended"}));

    // Taken out of the scene (kept alive, listeners kept): not running, so skipped.
    front->retain();
    // Passing false leaves out the cleanup, which would take the node's listeners away. The retain
    // above is needed because the parent gives up its reference here.
    front->removeFromParentAndCleanup(false);
    dispatcher().dispatchTouchBegan(3, Vec2(10, 10));
    dispatcher().dispatchTouchEnded(3, Vec2(10, 10));
    EXPECT_EQ(takeLog(), (Log{"back began", "back ended"}));
    // Back in the scene the node is running again, and its old listener works without listen()
    // being called a second time. The extra reference is given up only after the new parent has
    // taken its own.
    m_scene->addChild(front, 1);
    front->release();
    // This touch is claimed by the front button and deliberately left open for the step below.
    dispatcher().dispatchTouchBegan(4, Vec2(10, 10));
    EXPECT_EQ(takeLog(), (Log{"front began"}));

    // Pausing the claiming node mid-touch holds back the rest of that touch from it.
    front->pause();
    dispatcher().dispatchTouchEnded(4, Vec2(10, 10));
    // The back button doesn't get the lift either: it was never offered this touch, because the
    // front one swallowed it.
    EXPECT_EQ(takeLog(), Log{});
    (void)back;
}

TEST_F(EventDispatcherTest, OnlyOneFingerAtATime) {
    addButton(m_scene, "button", Vec2(0, 0), 0, true);
    dispatcher().dispatchTouchBegan(1, Vec2(10, 10));
    dispatcher().dispatchTouchBegan(2, Vec2(20, 20));  // second finger: ignored
    dispatcher().dispatchTouchMoved(2, Vec2(30, 30));
    dispatcher().dispatchTouchEnded(2, Vec2(30, 30));
    dispatcher().dispatchTouchEnded(1, Vec2(15, 10));
    dispatcher().dispatchTouchEnded(1, Vec2(15, 10));  // already over
    // Six events leave two lines. The events of finger 2 are matched by id and don't disturb the
    // claim of finger 1, and the second lift of finger 1 finds no touch in progress.
    EXPECT_EQ(takeLog(), (Log{"button began", "button ended"}));
    // Once it lifts, the next finger is taken.
    dispatcher().dispatchTouchBegan(2, Vec2(20, 20));
    EXPECT_EQ(takeLog(), (Log{"button began"}));
    // The same finger going down again means its lift was lost: the stale touch is cancelled first.
    dispatcher().dispatchTouchBegan(2, Vec2(30, 30));
    // The listener sees a complete sequence for the lost touch before the new one starts, so state
    // it set up on began can be put back in its cancelled handler.
    EXPECT_EQ(takeLog(), (Log{"button cancelled", "button began"}));
}

TEST_F(EventDispatcherTest, ListenerChangesDuringADispatchAreSafe) {
    Node* back = addButton(m_scene, "back", Vec2(0, 0), 0, false);
    // Built by hand instead of with addButton, which would attach a recording listener of its own
    // to the node.
    Node* front = Node::create();
    front->setContentSize(Size(100, 100));
    m_scene->addChild(front, 1);
    auto* remover = EventListenerTouchOneByOne::create();
    EventListenerTouchOneByOne* added = nullptr;
    remover->onTouchBegan = [&](Touch*, Event*) {
        m_log.push_back("remover began");
        // Removes the listener behind it and itself, and adds a new one: none of them runs now.
        dispatcher().removeEventListenersForTarget(back);
        // The handler is still running and goes on to use its captured variables, so the listener
        // must outlive its own call although it has been removed.
        dispatcher().removeEventListener(remover);
        added = EventListenerTouchOneByOne::create();
        added->onTouchBegan = [&](Touch*, Event*) {
            m_log.push_back("added began");
            return true;
        };
        added->onTouchEnded = [&](Touch*, Event*) { m_log.push_back("added ended"); };
        dispatcher().addEventListenerWithSceneGraphPriority(added, front);
        return true;
    };
    remover->onTouchEnded = [&](Touch*, Event*) { m_log.push_back("remover ended"); };
    dispatcher().addEventListenerWithSceneGraphPriority(remover, front);

    dispatcher().dispatchTouchBegan(1, Vec2(10, 10));
    dispatcher().dispatchTouchEnded(1, Vec2(10, 10));  // the remover claimed it, but is gone
    // One line for two events: the back listener was removed before its turn, the added one waits
    // for the next dispatch, and the claim that the remover returned went away together with it.
    EXPECT_EQ(takeLog(), (Log{"remover began"}));
    dispatcher().dispatchTouchBegan(2, Vec2(10, 10));
    dispatcher().dispatchTouchEnded(2, Vec2(10, 10));
    // The added listener is in place from the next touch on, and gets the whole of it.
    EXPECT_EQ(takeLog(), (Log{"added began", "added ended"}));
    EXPECT_FALSE(dispatcher().hasEventListener(remover));

    // A node that dies in the middle of its own touch takes its listener and its claim with it.
    dispatcher().dispatchTouchBegan(3, Vec2(10, 10));
    front->removeFromParent();
    // The node came from create(), so the autorelease pool may still hold a reference. Draining it
    // makes sure that the node is really gone before the lift is dispatched.
    AutoreleasePool::getInstance().drain();
    dispatcher().dispatchTouchEnded(3, Vec2(10, 10));
    EXPECT_EQ(takeLog(), (Log{"added began"}));
}

TEST_F(EventDispatcherTest, KeysGoToEveryActiveKeyboardListener) {
    Node* screen = Node::create();
    m_scene->addChild(screen);
    Node* paused = Node::create();
    m_scene->addChild(paused);
    // Makes the listener but leaves registering it to the caller, so the same handlers serve for
    // nodes and for a fixed priority.
    auto keyListener = [&](const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name](KeyCode key, Event*) {
            m_log.push_back(name + " pressed " + std::to_string(int(key)));
        };
        l->onKeyReleased = [this, name](KeyCode key, Event*) {
            m_log.push_back(name + " released " + std::to_string(int(key)));
        };
        return l;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(keyListener("screen"), screen);
    dispatcher().addEventListenerWithSceneGraphPriority(keyListener("paused"), paused);
    dispatcher().addEventListenerWithFixedPriority(keyListener("global"), 1);
    paused->pause();

    dispatcher().dispatchKeyPressed(KeyCode::KEY_BACK);
    dispatcher().dispatchKeyReleased(KeyCode::KEY_BACK);
    // Keys aren't claimed as touches are: a press goes to each listener that isn't paused, the
    // scene's before the one at priority 1. The paused node leaves no line, and the number is the
    // key code as an integer, 6 for KEY_BACK.
    EXPECT_EQ(takeLog(), (Log{"screen pressed 6", "global pressed 6", "screen released 6", "global released 6"}));
}

TEST_F(EventDispatcherTest, AListenerIsRegisteredOnceAndClonesAreIndependent) {
    Node* node = Node::create();
    m_scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    int began = 0;
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);  // refused
    // The clone carries a copy of the handler, which refers to the same counter, but it counts as
    // a listener of its own and may be added to the same node.
    dispatcher().addEventListenerWithSceneGraphPriority(listener->clone(), node);
    dispatcher().dispatchTouchBegan(1, Vec2());
    // One call from the listener and one from its clone. Had the repeated add been accepted, the
    // count would be 3. The handler returns false, so the first call doesn't keep the second from
    // happening.
    EXPECT_EQ(began, 2);
}

// A layer that claims touches in its lower half and writes what its overridden handlers see.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create() { return makeAutoreleased<RecordingLayer>(); }
    bool onTouchBegan(Touch* touch, Event*) override {
        log.push_back("began");
        // The handler logs before it decides, so a declined touch leaves "began" as well. A touch
        // at y 900 is declined and one at y 100 is claimed.
        return touch->getLocation().y < 640;
    }
    void onTouchMoved(Touch*, Event*) override { log.push_back("moved"); }
    void onTouchEnded(Touch*, Event*) override { log.push_back("ended"); }
    void onTouchCancelled(Touch*, Event*) override { log.push_back("cancelled"); }
    void onKeyReleased(KeyCode key, Event*) override { log.push_back(key == KeyCode::KEY_BACK ? "back" : "key"); }
    // Kept in the layer and apart from the fixture's log, and public so that the test can read and
    // clear it.
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, ALayerListensThroughItsOwnHandlersAndOnlyAClaimedTouchGoesOn) {
    auto* layer = RecordingLayer::create();
    m_scene->addChild(layer);
    layer->listenForTouches(true);
    layer->listenForKeys();

    dispatcher().dispatchTouchBegan(1, Vec2(100, 900));  // not claimed: nothing follows
    dispatcher().dispatchTouchMoved(1, Vec2(110, 900));
    dispatcher().dispatchTouchEnded(1, Vec2(120, 900));
    dispatcher().dispatchTouchBegan(2, Vec2(100, 100));
    dispatcher().dispatchTouchMoved(2, Vec2(110, 100));
    dispatcher().dispatchTouchEnded(2, Vec2(120, 100));
    dispatcher().dispatchTouchBegan(3, Vec2(100, 100));
    dispatcher().dispatchTouchCancelled(3, Vec2(100, 100));
    dispatcher().dispatchKeyReleased(KeyCode::KEY_BACK);
    // The declined touch 1 gives a single "began", touch 2 gives "began", "moved", "ended", touch
    // 3 gives "began", "cancelled", and the key release comes last.
    EXPECT_EQ(layer->log, (Log{"began", "began", "moved", "ended", "began", "cancelled", "back"}));

    layer->log.clear();
    layer->removeFromParent();  // cleanup takes its listeners away
    dispatcher().dispatchTouchBegan(4, Vec2(100, 100));
    dispatcher().dispatchKeyReleased(KeyCode::KEY_BACK);
    // The layer can still be read after leaving its parent because no frame is run and the pool
    // isn't drained in between, so the pool's reference keeps it alive.
    EXPECT_TRUE(layer->log.empty());
}

}  // namespace
}  // namespace engine
