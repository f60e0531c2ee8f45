/*
 * A layout that moves an inner container behind its window. Children added to the view go to that
 * container, whose position is the scroll offset. Drags arrive either as the view's own touches or
 * through interceptChildTouch, and both paths share beginDrag, moveDrag and endDrag. If a drag
 * ends with the content past an edge, update springs it back over the following frames. The
 * container is kept at least as large as the view, and the clamping relies on that.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/event/Touch.h"

namespace engine::ui {

namespace {

/// How far the finger must travel along the scroll direction before the content follows it.
constexpr float DRAG_THRESHOLD = 8.0f;
/// Share of the remaining distance closed per frame when springing back after a bounce.
constexpr float SPRING_RATE = 0.25f;

/// The inner container: it skips children that lie wholly outside the scroll view's window.
class InnerContainer : public Layout {
public:
    // The owner is set right after creation because visit reads its size without a null check.
    static InnerContainer* create(ScrollView* owner) {
        auto* inner = makeAutoreleased<InnerContainer>();
        if (inner) inner->m_owner = owner;
        return inner;
    }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override {
        if (!isVisible()) return;
        AffineTransform transform = parentTransform * getNodeToParentTransform();
        // Sorting has to come first: the loops below rely on children with negative z standing at
        // the front, to be drawn before the container's own background.
        sortAllChildren();
        const std::vector<Node*>& children = Node::getChildren();
        const Size& view = m_owner->getContentSize();
        const Vec2 shift = getPosition();
        auto inView = [&](const Node* child) {
            Rect box = child->getBoundingBox();
            // The child's box is relative to the container, so adding the container's position
            // puts it in the view's space. A child at y 500 with the container at y -450 lands at
            // 50, inside a view 400 high.
            Rect inScroll(box.origin + shift, box.size);
            return inScroll.intersectsRect(Rect(0, 0, view.width, view.height));
        };
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
            if (inView(children[i])) children[i]->visit(renderer, transform);
        }
        draw(renderer, transform);
        for (; i < children.size(); ++i) {
            if (inView(children[i])) children[i]->visit(renderer, transform);
        }
    }

private:
    ScrollView* m_owner = nullptr;  ///< the scroll view that holds this container
};

}  // namespace

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create() { return makeAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    m_inner = InnerContainer::create(this);
    if (!m_inner) return false;
    // The qualified call makes the container a child of the view itself; the view's own addChild
    // would try to add the container to itself.
    Node::addChild(m_inner, 0);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // The spring-back runs in update, which returns at once while nothing is springing.
    scheduleUpdate();
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The container may not exist yet while the base class is being set up. Applying its size
    // again lets it grow with the view, and also scrolls back to the top left.
    if (m_inner) setInnerContainerSize(m_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Keeps the content no smaller than the view, so minPosition is never above 0. std::clamp in
    // clampPosition needs its low bound not to exceed the high one.
    m_inner->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    jumpToTop();
    jumpToLeft();
}

const Size& ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { m_inner->setPosition(clampPosition(position)); }

Vec2 ScrollView::getInnerContainerPosition() const { return m_inner->getPosition(); }

// The y axis points up, so the top is the lowest position: content 1000 high in a view of 400 sits
// at y = -600, with both upper edges level. At y = 0 the lower edges meet.
void ScrollView::jumpToTop() { m_inner->setPositionY(minPosition().y); }
void ScrollView::jumpToBottom() { m_inner->setPositionY(maxPosition().y); }
void ScrollView::jumpToLeft() { m_inner->setPositionX(maxPosition().x); }

Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    return Vec2(view.width - inner.width, view.height - inner.height);
}

Vec2 ScrollView::maxPosition() const { return Vec2(0, 0); }

Vec2 ScrollView::clampPosition(Vec2 position) const {
    Vec2 low = minPosition(), high = maxPosition();
    return Vec2(std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y));
}

bool ScrollView::containsWorldPoint(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

// --- children go to the inner container --------------------------------------------------------------

void ScrollView::addChild(Node* child) { m_inner->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { m_inner->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { m_inner->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    m_inner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The inner container is a child of the view itself and must be removed from there; anything
    // else is looked for inside the container.
    if (child && child->getParent() == this) {
        Layout::removeChild(child, cleanup);
    } else {
        m_inner->removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildren() { m_inner->removeAllChildren(); }
Node* ScrollView::getChildByName(const std::string& name) const { return m_inner->getChildByName(name); }
Node* ScrollView::getChildByTag(int tag) const { return m_inner->getChildByTag(tag); }
const std::vector<Node*>& ScrollView::getChildren() const { return m_inner->getChildren(); }
size_t ScrollView::getChildrenCount() const { return m_inner->getChildrenCount(); }

// --- dragging ----------------------------------------------------------------------------------------

void ScrollView::beginDrag(Touch* touch) {
    m_trackedTouch = touch;
    m_dragging = false;
    // A new touch stops a spring-back under way, so the content can be caught in mid-movement.
    m_springing = false;
    m_dragStart = touch->getLocation();
    // Moves are measured from this position and the touch's start, not added up step by step, so
    // rounding errors do not build up.
    m_innerAtDragStart = m_inner->getPosition();
}

// Returns true once the content follows this touch, and false for other touches or while the
// finger is still within the threshold.
bool ScrollView::moveDrag(Touch* touch) {
    if (touch != m_trackedTouch) return false;
    // Measured in the view's space so a scaled panel scrolls under the finger.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(m_dragStart);
    // The unused axis is dropped before the threshold test, so a sideways swipe does not start a
    // vertical scroll.
    if (m_direction == Direction::VERTICAL) delta.x = 0;
    if (m_direction == Direction::HORIZONTAL) delta.y = 0;
    // The threshold counts only until the drag begins; afterwards the finger may come back near
    // its start and the content still follows.
    if (!m_dragging && delta.length() < DRAG_THRESHOLD) return false;
    m_dragging = true;
    Vec2 wanted = m_innerAtDragStart + delta;
    Vec2 inside = clampPosition(wanted);
    // With bounce the content follows past its edges at half the finger's speed.
    m_inner->setPosition(m_bounceEnabled ? inside + (wanted - inside) * 0.5f : inside);
    return true;
}

void ScrollView::endDrag(Touch* touch) {
    if (touch != m_trackedTouch) return;
    m_trackedTouch = nullptr;
    m_dragging = false;
    // Springing starts only when the content was let go outside its limits.
    m_springing = m_inner->getPosition() != clampPosition(m_inner->getPosition());
}

void ScrollView::update(float) {
    if (!m_springing) return;
    Vec2 position = m_inner->getPosition();
    Vec2 target = clampPosition(position);
    // Each call closes a quarter of the gap, whatever the frame time: 40 past the edge becomes 30,
    // then 22.5. The gap would never quite reach zero, so below half a unit it snaps to the
    // target.
    Vec2 next = position + (target - position) * SPRING_RATE;
    if ((target - next).length() < 0.5f) {
        next = target;
        m_springing = false;
    }
    m_inner->setPosition(next);
}

// Lets a widget inside the view report its touch here, so a drag that begins on a child can
// scroll. Only a move can return true, once the content is following.
bool ScrollView::interceptChildTouch(TouchEventType phase, Touch* touch) {
    if (!isEnabled() || !isTouchEnabled()) return false;
    switch (phase) {
        case TouchEventType::BEGAN: beginDrag(touch); return false;
        case TouchEventType::MOVED: return moveDrag(touch);
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: endDrag(touch); return false;
    }
    return false;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A widget inside already handed this touch over; taking it twice would scroll twice as fast.
    if (touch == m_trackedTouch) return false;
    // The drag starts only if the base class accepts the touch.
    if (!Layout::onTouchBegan(touch, event)) return false;
    beginDrag(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    moveDrag(touch);
    Layout::onTouchMoved(touch, event);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    // Safe to reach twice for one touch: the first call clears m_trackedTouch, and the next one
    // finds no match and returns.
    endDrag(touch);
    Layout::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    endDrag(touch);
    Layout::onTouchCancelled(touch, event);
}

}  // namespace engine::ui
