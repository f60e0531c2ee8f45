#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include "engine/action/Action.h"
#include "engine/base/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/CountingNode.h"
#include "support/EngineTestFixture.h"

namespace engine {
namespace {

using testing::CountingNode;

class NodeTest : public testing::EngineTestFixture {
protected:
    /// Names in drawing order after one visit of `root`.
    std::vector<std::string> drawOrder(Node* root) {
        m_drawLog.clear();
        NullRenderer renderer;
        root->visit(renderer, AffineTransform::identity());
        return m_drawLog;
    }
    CountingNode* named(const std::string& name) { return CountingNode::create(name, &m_drawLog); }

    std::vector<std::string> m_drawLog;
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// An action that never ends and touches nothing, to see who holds it.
class IdleAction : public Action {
public:
    bool isDone() const override { return false; }
    void step(float) override {}
    Action* clone() const override { return new IdleAction(); }
};

TEST_F(NodeTest, ChildrenDrawByZOrderAndKeepInsertionOrderAmongEquals) {
    CountingNode* root = named("root");
    root->addChild(named("a1"), 1);
    root->addChild(named("b0"), 0);
    root->addChild(named("c1"), 1);
    root->addChild(named("d-1"), -1);
    root->addChild(named("e0"));
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"d-1", "root", "b0", "e0", "a1", "c1"}));

    // Reordering into a z-group puts the child last in it, as if it had just been added.
    root->reorderChild(root->getChildByName("c1"), 0);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"d-1", "root", "b0", "e0", "c1", "a1"}));
    root->getChildByName("b0")->setLocalZOrder(1);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"d-1", "root", "e0", "c1", "a1", "b0"}));
    // Setting the same z-order again is no reorder.
    root->getChildByName("e0")->setLocalZOrder(0);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"d-1", "root", "e0", "c1", "a1", "b0"}));
    EXPECT_EQ(root->getChildren().front()->getName(), "d-1");
}

TEST_F(NodeTest, InvisibleNodesAreSkippedWithTheirSubtree) {
    CountingNode* root = named("root");
    CountingNode* hidden = named("hidden");
    hidden->addChild(named("under hidden"));
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(named("shown"));
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "shown"}));
}

TEST_F(NodeTest, ChildrenAreFoundByNameTagAndDepthFirstSearch) {
    Node* root = Node::create();
    Node* panel = Node::create();
    CountingNode* button = CountingNode::create("Button_1");
    root->addChild(panel, 0, "panel");
    panel->addChild(button, 0, 7);
    root->addChild(Node::create(), 0, 3);

    EXPECT_EQ(root->getChildByName("panel"), panel);
    EXPECT_EQ(root->getChildByName("Button_1"), nullptr);  // not a direct child
    EXPECT_EQ(root->findDescendantByName("Button_1"), button);
    EXPECT_EQ(root->getChildByName<CountingNode>("panel"), nullptr);
    EXPECT_EQ(panel->getChildByName<CountingNode>("Button_1"), button);
    EXPECT_EQ(panel->getChildByTag(7), button);
    EXPECT_EQ(root->getChildByTag(Node::INVALID_TAG), nullptr);
    EXPECT_EQ(root->findDescendantByName("missing"), nullptr);

    root->removeChildByTag(3);
    panel->removeChildByName("Button_1");
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_EQ(button->getParent(), nullptr);
}

TEST_F(NodeTest, ChildrenMayRemoveThemselvesAndSiblingsDuringTheFrame) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    CountingNode* first = CountingNode::create("first");
    CountingNode* second = CountingNode::create("second");
    CountingNode* third = CountingNode::create("third");
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(third);
    first->scheduleUpdate();
    second->scheduleUpdate();
    third->scheduleUpdate();
    // The first removes a sibling that has not run yet and then itself; both die within the pass.
    first->onUpdate = [&](float) {
        scene->removeChild(second);
        first->removeFromParent();
    };
    int aliveBefore = CountingNode::alive();
    stepFrames(2);
    EXPECT_EQ(CountingNode::alive(), aliveBefore - 2);
    EXPECT_EQ(third->updates, 2);
    ASSERT_EQ(scene->getChildrenCount(), 1u);

    // Clearing everything from inside a child's own update is safe too.
    third->onUpdate = [&](float) { scene->removeAllChildren(); };
    stepFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, SwapChildrenSwapsDrawPlacesAndZOrdersForGood) {
    CountingNode* root = named("root");
    CountingNode* low = named("low");
    CountingNode* mid = named("mid");
    CountingNode* high = named("high");
    root->addChild(low, 0);
    root->addChild(mid, 0);
    root->addChild(high, 5);
    root->swapChildren(low, high);
    EXPECT_EQ(low->getLocalZOrder(), 5);
    EXPECT_EQ(high->getLocalZOrder(), 0);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "high", "mid", "low"}));

    // A later sort (triggered by a new child) keeps the swapped places.
    root->addChild(named("new"), 0);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "high", "mid", "new", "low"}));

    // Swapping within one z-group, as the play layer does to sort by height.
    root->swapChildren(high, mid);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "mid", "high", "new", "low"}));
    // Strangers and self-swaps change nothing.
    root->swapChildren(mid, Node::create());
    root->swapChildren(mid, mid);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "mid", "high", "new", "low"}));
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Rect expected;
    };
    // A 100 x 50 node at (200, 300).
    const Case cases[] = {
        {"anchor at the lower left", {0, 0}, 1, 1, 0, false, {200, 300, 100, 50}},
        {"centred anchor", {0.5f, 0.5f}, 1, 1, 0, false, {150, 275, 100, 50}},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, false, {100, 287.5f, 200, 25}},
        {"mirrored", {0, 0}, -1, 1, 0, false, {100, 300, 100, 50}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, false, {175, 250, 50, 100}},
        // Clockwise with y up: the right edge swings down.
        {"quarter turn about the lower left", {0, 0}, 1, 1, 90, false, {200, 200, 50, 100}},
        {"anchor ignored for position", {0.5f, 0.5f}, 1, 1, 0, true, {200, 300, 100, 50}},
        {"anchor ignored, turned about the centre", {0.5f, 0.5f}, 1, 1, 90, true, {225, 275, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(node->getBoundingBox(), c.expected);
    }
}

TEST_F(NodeTest, WorldAndNodeSpaceConvertBothWaysThroughTheTree) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setScale(2);
    parent->addChild(child);

    // Parent: (10, 0) turns clockwise to (0, -10). Child anchor (10, 5) sits on the parent point (10, 0).
    expectNear(parent->convertToWorldSpace(Vec2(10, 0)), Vec2(100, 90));
    expectNear(child->convertToWorldSpace(Vec2(10, 5)), Vec2(100, 90));
    expectNear(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(100, 90));
    // One unit right in the child is two units (its scale) right in the parent, which is two units down.
    expectNear(child->convertToWorldSpace(Vec2(11, 5)), Vec2(100, 88));
    expectNear(child->convertToWorldSpace(Vec2(10, 6)), Vec2(102, 90));

    for (Vec2 world : {Vec2(100, 90), Vec2(0, 0), Vec2(-37.5f, 411.25f)}) {
        expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world)), world);
    }
    expectNear(child->convertToNodeSpace(Vec2(100, 88)), Vec2(11, 5));
    expectNear(child->convertToNodeSpaceAR(Vec2(100, 88)), Vec2(1, 0));

    // The draw transform is the same composition as the world transform.
    std::vector<std::string> log;
    CountingNode* leaf = CountingNode::create("leaf", &log);
    child->addChild(leaf);
    NullRenderer renderer;
    parent->visit(renderer, AffineTransform::identity());
    expectNear(leaf->lastDrawTransform.apply(Vec2(3, 4)), leaf->convertToWorldSpace(Vec2(3, 4)));
}

TEST_F(NodeTest, OpacityAndColourCascadeAsProductsDownTheTree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);

    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);  // 128 * 128 / 255
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getOpacity(), 255);

    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(128, 0, 128));

    // Cascading is the parent's choice and stops at it.
    child->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));

    // A detached node shows its own values.
    child->removeFromParent();
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, EnteringAndLeavingTheRunningSceneWalksTheWholeSubtree) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    CountingNode* branch = CountingNode::create("branch");
    branch->retain();  // kept by the test while it is out of the tree
    CountingNode* leaf = CountingNode::create("leaf");
    branch->addChild(leaf);
    leaf->scheduleUpdate();  // not running yet: starts paused
    stepFrames(1);
    EXPECT_EQ(leaf->updates, 0);

    scene->addChild(branch);
    EXPECT_TRUE(branch->isRunning());
    EXPECT_TRUE(leaf->isRunning());
    EXPECT_EQ(leaf->enters, 1);
    stepFrames(2);
    EXPECT_EQ(leaf->updates, 2);

    // Taken out without cleanup: paused, but its schedules survive a move to another parent.
    branch->removeFromParentAndCleanup(false);
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_EQ(leaf->exits, 1);
    EXPECT_EQ(leaf->cleanups, 0);
    stepFrames(2);
    EXPECT_EQ(leaf->updates, 2);
    scene->addChild(branch);
    stepFrames(1);
    EXPECT_EQ(leaf->updates, 3);

    // Removed with cleanup: its schedules are gone even if it comes back.
    branch->removeFromParent();
    EXPECT_EQ(leaf->cleanups, 1);
    scene->addChild(branch);
    stepFrames(1);
    EXPECT_EQ(leaf->updates, 3);
    EXPECT_EQ(leaf->enters, 3);
    branch->release();
}

TEST_F(NodeTest, PauseStopsSchedulesActionsAndListenersOfThatNodeOnly) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    CountingNode* node = CountingNode::create("node");
    CountingNode* child = CountingNode::create("child");
    node->addChild(child);
    scene->addChild(node);
    node->scheduleUpdate();
    child->scheduleUpdate();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");

    node->pause();
    stepFrames(3);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(child->updates, 3);
    // Work started while paused waits for resume as well.
    int late = 0;
    node->schedule([&](float) { ++late; }, "late");
    stepFrames(1);
    EXPECT_EQ(late, 0);

    node->resume();
    stepFrames(2);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(late, 2);
    EXPECT_TRUE(node->isScheduled("tick"));
    node->unschedule("tick");
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeTest, DyingNodeLeavesNothingBehindInTheFrameServices) {
    IdleAction* action = new IdleAction();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->retain();
    void* address = nullptr;
    {
        Node* node = Node::create();
        address = node;
        node->schedule([](float) {}, 1.0f, "tick");
        node->scheduleUpdate();
        node->runAction(action);
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        EXPECT_GT(action->getReferenceCount(), 1u);
        AutoreleasePool::getInstance().drain();  // the node's only reference goes
    }
    EXPECT_FALSE(director().getScheduler().isScheduled("tick", address));
    EXPECT_FALSE(director().getEventDispatcher().hasEventListener(listener));
    EXPECT_EQ(action->getReferenceCount(), 1u);
    stepFrames(2);  // nothing left in the services may touch the dead node
    action->release();
    listener->release();
}

TEST_F(NodeTest, RefusesToAddANodeTwiceOrUnderItself) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    Node* other = Node::create();
    other->addChild(child);  // already has a parent
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    child->addChild(parent);  // would make a cycle
    EXPECT_EQ(child->getChildrenCount(), 0u);
    parent->addChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace engine
