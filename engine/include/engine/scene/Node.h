#pragma once
// Node: the element of the scene tree. Everything shown on screen is a node; scenes, layers, sprites,
// labels and widgets derive from it.
//
// Ownership: a node retains its children and releases them when they are removed or when it dies. The
// parent pointer only observes. Actions run on a node are retained by the ActionManager until they end.
//
// Order: children are kept sorted by local z-order; children with equal z keep the order in which they
// were added (or reordered). Drawing walks that order back to front; touches are offered front to back.
//
// Tree changes during a walk: removing or adding children from inside a call-back that runs during the
// frame (update, action, touch) is allowed; the walkers copy the child list before iterating.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // --- tree --------------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// cleanup: stop the child's actions and schedules and remove its listeners.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    /// First direct child with this name, or null.
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    /// Depth-first search of the whole subtree (the node itself excluded).
    Node* findDescendantByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    /// Swaps the places of two children in the draw order (and their z-orders), used to sort by height.
    void swapChildren(Node* a, Node* b);

    // --- identity ----------------------------------------------------------------------------------
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    /// The catalogue key of the text this node shows (a label, a text widget, a button's title), so that
    /// a change of language can show it anew; empty for a node whose text is not the catalogue's.
    void setTextKey(const std::string& key) { m_textKey = key; }
    const std::string& getTextKey() const { return m_textKey; }

    // --- geometry ----------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    /// Anchor in points: anchor point times content size.
    Vec2 getAnchorPointInPoints() const;
    /// Layers and scenes place their origin at their position whatever their anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale; meaningful when both scales are equal.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Degrees, clockwise, as the designers think of it.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    /// The node's content rectangle in its parent's space (axis-aligned box of the transformed rectangle).
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Like convertToNodeSpace, measured from the anchor point instead of the lower left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- colour and opacity ------------------------------------------------------------------------
    // Each node has its own colour and opacity; what it shows (the "displayed" values) is its own value
    // multiplied by its parent's displayed value when cascading is enabled (it is by default).
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // --- life cycle --------------------------------------------------------------------------------
    /// Called when the node (or an ancestor) enters the running scene: resumes its schedules, actions and
    /// listeners. A node that lives outside every scene may call onEnter() itself to become running.
    virtual void onEnter();
    /// Called after onEnter, once the whole subtree is running.
    virtual void onEnterTransitionDidFinish();
    /// Called when the node leaves the running scene: pauses schedules, actions and listeners.
    virtual void onExit();
    /// Stops every action and schedule and removes the node's listeners; recursive.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- scheduling --------------------------------------------------------------------------------
    /// update(dt) runs once per frame while the node runs, before actions; dt is the frame time in seconds.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    /// Calls `callback` every `interval` seconds (0 = every frame) under `key`; rescheduling a key
    /// changes its interval.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, const std::string& key) { schedule(callback, 0.0f, key); }
    /// Calls `callback` once after `delay` seconds.
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Pauses the node's schedules, actions and event listeners together (not its children's).
    virtual void pause();
    virtual void resume();

    // --- actions -----------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing -----------------------------------------------------------------------------------
    /// Draws the subtree: children with negative z, then this node, then the rest. `parentTransform`
    /// maps the parent's space to design space.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws this node only; `transform` maps its space to design space.
    virtual void draw(Renderer& renderer, const AffineTransform& transform) {}

    /// A debugging aid: the class name of the node (scenes and layers override it; the host's summary
    /// line prints it for the running scene's top layer).
    virtual std::string getDescription() const { return "Node"; }

protected:
    Node();
    ~Node() override;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);

    /// Sorts children by z-order keeping insertion order among equals (called lazily before walking).
    void sortAllChildren() const;
    /// Hooks for derived nodes whose look depends on colour, opacity or size.
    virtual void updateDisplayedColorAndOpacity() {}

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    /// Calls updateDisplayedColorAndOpacity on this node and its whole subtree.
    void propagateDisplayedChange();
    /// Whether work started on this node now (a schedule, an action) must begin paused.
    bool startsPaused() const;

    mutable std::vector<Node*> m_children;
    mutable bool m_childrenDirty = false;
    Node* m_parent = nullptr;
    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    std::string m_textKey;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_visible = true;
    bool m_ignoreAnchor = false;

    uint8_t m_opacity = 255;
    Color3B m_color = Color3B::WHITE;
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = true;

    bool m_running = false;

    friend class NodeOrder;
};

}  // namespace engine
