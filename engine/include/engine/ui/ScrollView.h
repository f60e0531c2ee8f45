#pragma once
// ScrollView: a window onto a larger inner container that the finger drags.
//
// Children added to the scroll view go into the inner container (and the child look-ups and child list
// below answer for the inner container). The container's lower left corner sits at
// getInnerContainerPosition() in the view's space; it starts with the top left of the content in view.
// A drag that moves more than a few pixels along the scroll direction moves the content, also when it
// began on a button inside (the button then gets CANCELED). Without bounce the content stops at its
// edges; with bounce it follows the finger past them at half speed and springs back on release.
//
// Drawing: children wholly outside the view are skipped (the renderer has no clipping, so a child that
// straddles the edge is drawn whole); touches outside the view never reach the children.

#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { VERTICAL, HORIZONTAL, BOTH };

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setBounceEnabled(bool enabled) { m_bounceEnabled = enabled; }
    bool isBounceEnabled() const { return m_bounceEnabled; }

    Layout* getInnerContainer() const { return m_inner; }
    /// Never smaller than the view; setting it shows the top left of the content again.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    /// Whether a world point lies inside the view (what clips the children's touches).
    bool containsWorldPoint(const Vec2& worldPoint) const;
    bool isDragging() const { return m_dragging; }

    // The inner container stands in for the view's own children.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;

    void setContentSize(const Size& size) override;
    void update(float dt) override;
    void onEnter() override;
    std::string getDescription() const override { return "ScrollView"; }

    /// Touches of widgets inside: returns true when the scroll view takes the drag over, so the widget
    /// cancels its press.
    bool interceptChildTouch(TouchEventType phase, Touch* touch);

protected:
    ScrollView();
    ~ScrollView() override;
    template <class T, class Init>
    friend T* ::engine::makeAutoreleased(Init&& init);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    void beginDrag(Touch* touch);
    /// True once the finger has moved far enough to scroll.
    bool moveDrag(Touch* touch);
    void endDrag(Touch* touch);
    /// The lowest and highest container positions that keep the view filled.
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clampPosition(Vec2 position) const;

    Layout* m_inner = nullptr;  ///< a child of the scroll view itself
    Direction m_direction = Direction::VERTICAL;
    bool m_bounceEnabled = false;
    Touch* m_trackedTouch = nullptr;  ///< observed only while the finger is down
    bool m_dragging = false;
    bool m_springing = false;
    Vec2 m_dragStart;
    Vec2 m_innerAtDragStart;
};

}  // namespace engine::ui
