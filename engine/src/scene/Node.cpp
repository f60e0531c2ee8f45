/*
 * Keeps a tree of nodes, each placed relative to its parent, and passes entering, leaving, cleanup
 * and drawing down through it. A parent holds one reference to each child, while m_parent is a
 * plain back pointer that is cleared on removal. Child order is sorted lazily: changes set
 * m_childrenDirty, and code that depends on the order calls sortAllChildren first. Schedules,
 * actions and listeners live in the Director's managers under the node's address, so pause,
 * resume, cleanup and the destructor have to keep those managers in step with the node.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// One counter for the whole process, so a child added (or reordered) later always sorts after an earlier
// one with the same z-order, whichever parent it ends up under.
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

uint8_t multiplyChannel(uint8_t own, uint8_t parent) {
    // Truncates: 128 under a parent of 128 gives 16384 / 255 = 64. A parent of 255 leaves the
    // value as it is.
    return static_cast<uint8_t>((unsigned(own) * unsigned(parent)) / 255u);
}

// A copy of a child list that keeps every child alive while call-backs run on it, so a call-back may
// remove (and so release) any child, itself included.
class RetainedChildren {
public:
    explicit RetainedChildren(const std::vector<Node*>& children) : m_children(children) {
        for (Node* child : m_children) child->retain();
    }
    ~RetainedChildren() {
        for (Node* child : m_children) child->release();
    }
    // A copy would release each child a second time in its destructor.
    RetainedChildren(const RetainedChildren&) = delete;
    RetainedChildren& operator=(const RetainedChildren&) = delete;
    auto begin() const { return m_children.begin(); }
    auto end() const { return m_children.end(); }

private:
    std::vector<Node*> m_children;
};

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Detached before their onExit runs, so that a child removing itself there finds no parent.
    std::vector<Node*> children = std::move(m_children);
    // The contents of a moved-from vector are unspecified; clearing makes the list certainly empty
    // for the call-backs below.
    m_children.clear();
    for (Node* child : children) {
        child->m_parent = nullptr;
        // No cleanup() here, so a child that is retained elsewhere lives on without a parent and
        // keeps its schedules and actions.
        if (child->m_running) child->onExit();
        child->release();
    }

    // Nothing may keep pointing at a dead node: drop its schedules, actions and listeners.
    Director* director = Director::getInstance();
    Scheduler& scheduler = director->getScheduler();
    scheduler.unscheduleAllForTarget(this);
    scheduler.resumeTarget(this);  // forgets the paused mark, so a new node at this address starts clean
    director->getActionManager().removeAllActionsFromTarget(this);
    EventDispatcher& dispatcher = director->getEventDispatcher();
    dispatcher.removeEventListenersForTarget(this);
    dispatcher.resumeEventListenersForTarget(this);
}

Node* Node::create() { return makeAutoreleased<Node>(); }

bool Node::init() { return true; }

// --- tree ------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child) {
        log::error("NODE", "addChild: null child");
        return;
    }
    addChild(child, child->m_localZOrder);
}

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the insertion, so the child's onEnter already sees the tag. It stays set even if
    // insertChild refuses the child.
    if (child) child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (!child) {
        log::error("NODE", "addChild: null child");
        return;
    }
    if (child->m_parent) {
        log::error("NODE", "addChild: \"%s\" already has a parent; remove it first", child->m_name.c_str());
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused as well. A cycle would
    // make the walks up and down the tree endless.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child) {
            log::error("NODE", "addChild: \"%s\" cannot become its own descendant", child->m_name.c_str());
            return;
        }
    }
    // This reference belongs to the child list; detachChild or the destructor gives it back.
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = nextOrderOfArrival();
    m_children.push_back(child);
    m_childrenDirty = true;
    child->propagateDisplayedChange();
    // Done last, so that onEnter finds the parent, the order and the list in place. Under a parent
    // that is not running, the child is entered later, by the parent's own onEnter.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its own onExit/cleanup even if this list held the last reference.
    child->retain();
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    // Looked up only now because onExit and cleanup run call-backs that may have changed the list
    // or already removed this child. If it is gone, its list reference has been released too, and
    // only the temporary one is left to drop. Erasing keeps the remaining order, so no new sort is
    // needed.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
        child->propagateDisplayedChange();
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    RetainedChildren children(m_children);
    for (Node* child : children) {
        // An earlier child's call-backs may have removed this one or moved it to another parent.
        // Children added meanwhile are not in the copy and stay.
        if (child->m_parent == this) detachChild(child, cleanup);
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Without this, the search would return the first child whose tag is INVALID_TAG.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    // Sorted first, so that among children sharing a name the lowest in z-order, then the earliest
    // arrival, is found.
    sortAllChildren();
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    sortAllChildren();
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
        // Depth first: the whole subtree of one child is searched before its next sibling. A match
        // deep under the first child therefore wins over a second child that bears the name
        // itself.
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) return;
    child->m_localZOrder = localZOrder;
    // A new arrival number puts the child last among those with the same z-order, even when z is
    // unchanged. setLocalZOrder returns early in that case and so leaves the place alone.
    child->m_orderOfArrival = nextOrderOfArrival();
    m_childrenDirty = true;
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder) return;
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

void Node::swapChildren(Node* a, Node* b) {
    if (!a || !b || a == b || a->m_parent != this || b->m_parent != this) return;
    sortAllChildren();
    auto itA = std::find(m_children.begin(), m_children.end(), a);
    auto itB = std::find(m_children.begin(), m_children.end(), b);
    // If a has z 0 and arrival 1, and b has z 2 and arrival 5, then a ends up with z 2 and arrival
    // 5 in b's old place, and b with a's values.
    std::iter_swap(itA, itB);
    // Swapping the sort keys with the places keeps the list sorted, so the swap survives later sorts.
    std::swap(a->m_localZOrder, b->m_localZOrder);
    std::swap(a->m_orderOfArrival, b->m_orderOfArrival);
}

void Node::sortAllChildren() const {
    if (!m_childrenDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* x, const Node* y) {
        // Children added as z 0, z -1, z 0 end up as second, first, third: z decides, then
        // arrival.
        if (x->m_localZOrder != y->m_localZOrder) return x->m_localZOrder < y->m_localZOrder;
        return x->m_orderOfArrival < y->m_orderOfArrival;
    });
    m_childrenDirty = false;
}

// --- geometry --------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { m_position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }

void Node::setContentSize(const Size& size) { m_contentSize = size; }

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { m_scaleX = scaleX; }

void Node::setScaleY(float scaleY) { m_scaleY = scaleY; }

void Node::setRotation(float degrees) { m_rotation = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
    // Rotation is clockwise on a y-up screen, about the anchor point, after scaling about it.
    double radians = double(m_rotation) * std::numbers::pi / 180.0;
    float cosine = static_cast<float>(std::cos(radians));
    float sine = static_cast<float>(std::sin(radians));
    AffineTransform t;
    // A point maps to (a * x + c * y + tx, b * x + d * y + ty). At 90 degrees and scale 1, a = 0
    // and b = -1, so (1, 0) turns to (0, -1): right becomes down, which is clockwise.
    t.a = cosine * m_scaleX;
    t.b = -sine * m_scaleX;
    t.c = sine * m_scaleY;
    t.d = cosine * m_scaleY;

    Vec2 anchor = getAnchorPointInPoints();
    // The anchor lands on the position, unless the node ignores it: then its lower left corner does.
    Vec2 anchorInParent = m_ignoreAnchor ? m_position + anchor : m_position;
    // Chosen so that the anchor point maps onto anchorInParent. For a 100x40 node with anchor
    // (0.5, 0.5) at position (200, 100), unrotated and unscaled, the anchor is (50, 20) and the
    // translation (150, 80). With m_ignoreAnchor it is (200, 100), the position itself.
    t.tx = anchorInParent.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = anchorInParent.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent is multiplied in from the left, because the right-hand transform is applied to a
    // point first: own placement, then the parent's, up to the root.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

// The box is in the parent's space and aligned to its axes, so a rotated node needs all four
// corners: a 100x40 node turned by 90 degrees gives a box 40 wide and 100 high.
Rect Node::getBoundingBox() const {
    AffineTransform t = getNodeToParentTransform();
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({m_contentSize.width, 0}),
                             t.apply({0, m_contentSize.height}),
                             t.apply({m_contentSize.width, m_contentSize.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor point instead of the lower left corner: with the anchor at (50,
    // 20), node point (60, 20) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- colour and opacity ----------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    propagateDisplayedChange();
}

uint8_t Node::getDisplayedOpacity() const {
    // The flag that counts is the parent's, not this node's. The recursion climbs until it meets a
    // parent that does not cascade, so ancestors above that one have no influence.
    if (m_parent && m_parent->m_cascadeOpacity) return multiplyChannel(m_opacity, m_parent->getDisplayedOpacity());
    return m_opacity;
}

void Node::setColor(const Color3B& color) {
    m_color = color;
    propagateDisplayedChange();
}

Color3B Node::getDisplayedColor() const {
    if (m_parent && m_parent->m_cascadeColor) {
        Color3B parent = m_parent->getDisplayedColor();
        return {multiplyChannel(m_color.r, parent.r), multiplyChannel(m_color.g, parent.g),
                multiplyChannel(m_color.b, parent.b)};
    }
    return m_color;
}

void Node::propagateDisplayedChange() {
    updateDisplayedColorAndOpacity();
    // Runs straight over the live list without retaining it, so updateDisplayedColorAndOpacity
    // must not add or remove children.
    for (Node* child : m_children) child->propagateDisplayedChange();
}

// --- life cycle ------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are entered: a child added by one of their call-backs is then
    // entered at once by insertChild. The copy below does not contain it, so it is not entered
    // twice.
    m_running = true;
    resume();
    RetainedChildren children(m_children);
    for (Node* child : children) {
        if (child->m_parent == this) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    RetainedChildren children(m_children);
    for (Node* child : children) {
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    RetainedChildren children(m_children);
    for (Node* child : children) {
        if (child->m_parent == this) child->onExit();
    }
    // Paused after the children have left, the reverse of onEnter, where the node resumes before
    // its children enter.
    pause();
    m_running = false;
}

// Drops what the managers hold for this node and its whole subtree, but leaves the tree itself and
// m_running as they are. Merely pausing, as onExit does, keeps all of it for a later onEnter.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher().removeEventListenersForTarget(this);
    RetainedChildren children(m_children);
    for (Node* child : children) {
        if (child->m_parent == this) child->cleanup();
    }
}

// --- scheduling ------------------------------------------------------------------------------------

bool Node::startsPaused() const {
    // Work added before the node enters the scene is registered paused and starts with the
    // resume() in onEnter. The second test keeps new work paused on a running node that was paused
    // by hand.
    return !m_running || Director::getInstance()->getScheduler().isTargetPaused(this);
}

void Node::scheduleUpdate() { Director::getInstance()->getScheduler().scheduleUpdate(this, 0, startsPaused()); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler().unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler().schedule(callback, this, interval, Scheduler::REPEAT_FOREVER, 0.0f,
                                                     startsPaused(), key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // A repeat count of 0 makes this a single call, so the interval is 0 and the wait is given as
    // the delay.
    Director::getInstance()->getScheduler().schedule(callback, this, 0.0f, 0, delay, startsPaused(), key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAllForTarget(this); }

void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler().pauseTarget(this);
    director->getActionManager().pauseTarget(this);
    director->getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler().resumeTarget(this);
    director->getActionManager().resumeTarget(this);
    director->getEventDispatcher().resumeEventListenersForTarget(this);
}

// --- actions ---------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log::error("NODE", "runAction: null action");
        return nullptr;
    }
    Director::getInstance()->getActionManager().addAction(action, this, startsPaused());
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) Director::getInstance()->getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- drawing ---------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Returning here also hides the whole subtree, since children are drawn from this call.
    if (!m_visible) return;
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    // Indexed, with the size read each time, so a draw that changes the list cannot run off its end.
    size_t i = 0;
    // Relies on the sort above, which puts the negative z-orders first. With children at -1, 0 and
    // 3, the child at -1 is drawn, then this node, then 0 and 3; i carries over to the second
    // loop. NodeOrder::collectDrawOrder makes the same split.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) m_children[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, transform);
}

}  // namespace engine
