#pragma once
// Widget: the base of the UI controls (panels, buttons, sliders, scroll views, images, texts).
//
// Touch: a touch-enabled widget registers one EventListenerTouchOneByOne with scene-graph priority on
// itself, so widgets are offered touches front-most first like every other listener, and a swallowing
// widget (the default) keeps the touches it takes from everything behind it. A widget takes a touch
// that begins inside its content rectangle (in world space) while it, and every ancestor, is visible,
// it is enabled, and no clipping scroll view above it hides that point.
//
// Events to the touch-event listener, with the widget as sender: BEGAN when it takes the touch; MOVED
// for each move; ENDED when the finger lifts inside it (the click listener runs right after); CANCELED
// when the finger lifts outside, the touch is cancelled, or a scroll view above takes the drag over.
// Listeners may remove or disable the widget; it stays alive until the listener returns.

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

class ScrollView;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    void addTouchEventListener(TouchEventCallback callback) { m_touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    /// A disabled widget takes no touches (and buttons and sliders show their disabled look).
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// A widget that is not bright shows its dimmed look; touch is not affected.
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    /// True while a finger that pressed the widget is over it.
    bool isHighlighted() const { return m_highlighted; }

    /// Whether the world point lies in the content rectangle and inside every clipping ancestor.
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// The widget and all its ancestors are visible.
    bool isVisibleInTree() const;

    void onEnter() override;
    std::string getDescription() const override { return "Widget"; }

protected:
    Widget();
    ~Widget() override;
    template <class T, class Init>
    friend T* ::engine::makeAutoreleased(Init&& init);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// Called when the highlighted, bright or enabled state changes, for widgets whose look follows it.
    virtual void onLookChanged() {}
    void setHighlighted(bool highlighted);
    /// This widget took the touch now in progress.
    bool hasActiveTouch() const { return m_touchActive; }
    void emitTouchEvent(TouchEventType type);
    void emitClick();
    /// The nearest ScrollView among the ancestors, or null.
    ScrollView* findScrollViewAncestor() const;

private:
    void registerListener();
    void cancelActiveTouch();

    EventListenerTouchOneByOne* m_listener = nullptr;  ///< retained while touch is enabled
    bool m_touchEnabled = false;
    bool m_swallowTouches = true;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_touchActive = false;  ///< this widget holds the current touch
    TouchEventCallback m_touchCallback;
    ClickCallback m_clickCallback;
};

}  // namespace engine::ui
