/*
 * Gives a node touch handling: a listener in the dispatcher feeds the four touch handlers, which
 * track one press and report it through the touch and click callbacks. m_touchActive marks a press
 * that is still the widget's own, and the highlight follows the finger during it. A ScrollView
 * ancestor hears of each accepted touch first and may take over a drag, which cancels the press.
 * Handlers clear the press before reporting its end, so callbacks see a settled state.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

namespace {

/// Keeps a widget alive while its listeners run: they may remove it from the tree.
class KeepAlive {
public:
    explicit KeepAlive(Ref* ref) : m_ref(ref) { m_ref->retain(); }
    ~KeepAlive() { m_ref->release(); }
    // A copy would release the object a second time for a single retain.
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    Ref* m_ref;
};

EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

Widget::Widget() = default;

Widget::~Widget() {
    if (m_listener) {
        // The listener's functions hold a plain pointer to this widget, so it must leave the
        // dispatcher before the widget is gone.
        dispatcher().removeEventListener(m_listener);
        m_listener->release();
    }
}

Widget* Widget::create() { return makeAutoreleased<Widget>(); }

bool Widget::init() { return Node::init(); }

// Can be called repeatedly: the listener is created once and added only when the dispatcher does
// not have it.
void Widget::registerListener() {
    if (!m_listener) {
        m_listener = EventListenerTouchOneByOne::create();
        m_listener->retain();
        m_listener->setSwallowTouches(m_swallowTouches);
        m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    // Clean-up (or a director reset) takes the listener out of the dispatcher; put it back.
    if (!dispatcher().hasEventListener(m_listener)) dispatcher().addEventListenerWithSceneGraphPriority(m_listener, this);
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (enabled) {
        registerListener();
    } else {
        // With the listener gone no end event would clear the press, so it is dropped here,
        // without a callback.
        cancelActiveTouch();
        if (m_listener) {
            dispatcher().removeEventListener(m_listener);
            m_listener->release();
            m_listener = nullptr;
        }
    }
}

void Widget::setSwallowTouches(bool swallow) {
    // Kept in the member as well, so that a listener created later starts with the same setting.
    m_swallowTouches = swallow;
    if (m_listener) m_listener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // Drops the press silently: the later end of the touch finds m_touchActive false and emits
    // neither an event nor a click.
    if (!enabled) cancelActiveTouch();
    onLookChanged();
}

void Widget::setBright(bool bright) {
    if (bright == m_bright) return;
    m_bright = bright;
    onLookChanged();
}

void Widget::setHighlighted(bool highlighted) {
    // Moves set the highlight again and again; this keeps onLookChanged to real changes.
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    onLookChanged();
}

// Emits nothing itself. Callers that must report the cancellation send CANCELED afterwards.
void Widget::cancelActiveTouch() {
    m_touchActive = false;
    setHighlighted(false);
}

void Widget::onEnter() {
    Node::onEnter();
    if (m_touchEnabled) registerListener();
}

// A hidden ancestor hides the widget too, so the whole chain up to the root is checked.
bool Widget::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint))) return false;
    // Each scroll view above must also contain the point, or parts of the widget scrolled out of
    // view would still take touches.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* scroll = dynamic_cast<const ScrollView*>(node);
        if (scroll && !scroll->containsWorldPoint(worldPoint)) return false;
    }
    return true;
}

// Returns the nearest one when scroll views are nested, or null when there is none.
ScrollView* Widget::findScrollViewAncestor() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* scroll = dynamic_cast<ScrollView*>(node)) return scroll;
    }
    return nullptr;
}

void Widget::emitTouchEvent(TouchEventType type) {
    TouchEventCallback callback = m_touchCallback;  // a copy: the listener may replace itself
    if (callback) callback(this, type);
}

void Widget::emitClick() {
    ClickCallback callback = m_clickCallback;
    if (callback) callback(this);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // A refused touch changes no state and is not passed to the scroll view.
    if (!m_enabled || !m_touchEnabled || !isVisibleInTree() || !hitTest(touch->getLocation())) return false;
    KeepAlive keep(this);
    m_touchActive = true;
    setHighlighted(true);
    // Told about the start before the widget's own listener runs, so it knows the touch when moves
    // follow.
    if (ScrollView* scroll = findScrollViewAncestor()) scroll->interceptChildTouch(TouchEventType::BEGAN, touch);
    emitTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    KeepAlive keep(this);
    // Moves keep going to the scroll view above after it has taken the drag over.
    if (ScrollView* scroll = findScrollViewAncestor(); scroll && scroll->interceptChildTouch(TouchEventType::MOVED, touch)) {
        // Limits CANCELED to one per press: later moves of the same drag find the press already
        // cleared.
        if (m_touchActive) {
            // The finger is dragging the list, not pressing this widget.
            cancelActiveTouch();
            emitTouchEvent(TouchEventType::CANCELED);
        }
        return;
    }
    if (!m_touchActive) return;
    // Leaving the widget only removes the highlight. The press stays active, and coming back
    // highlights it again.
    setHighlighted(hitTest(touch->getLocation()));
    emitTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    KeepAlive keep(this);
    // Comes before the m_touchActive check because a scroll view that took the drag over still has
    // to learn that it ended.
    if (ScrollView* scroll = findScrollViewAncestor()) scroll->interceptChildTouch(TouchEventType::ENDED, touch);
    if (!m_touchActive) return;
    // Settled before any callback runs, so a listener that moves or disables the widget cannot
    // change the outcome.
    bool inside = m_enabled && hitTest(touch->getLocation());
    cancelActiveTouch();
    if (inside) {
        emitTouchEvent(TouchEventType::ENDED);
        // The click follows ENDED even if that listener removed the widget; KeepAlive keeps it
        // valid until here.
        emitClick();
    } else {
        emitTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    KeepAlive keep(this);
    if (ScrollView* scroll = findScrollViewAncestor()) scroll->interceptChildTouch(TouchEventType::CANCELED, touch);
    if (!m_touchActive) return;
    cancelActiveTouch();
    emitTouchEvent(TouchEventType::CANCELED);
}

}  // namespace engine::ui
