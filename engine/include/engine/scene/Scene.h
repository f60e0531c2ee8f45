#pragma once
#include "engine/event/KeyCode.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Touch;

/// The root of what is shown. Its content size is the design size and it ignores its anchor point.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getDescription() const override { return "Scene"; }
};

/// A full-screen container node; screens derive from it.
///
/// Input: a screen overrides the handlers below and calls listenForTouches() / listenForKeys() in its
/// init; the listeners are registered with the layer's scene-graph priority, so they follow its life
/// (paused with it, removed by cleanup). The handlers run on the main thread during event dispatch.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getDescription() const override { return "Layer"; }

    /// A touch offered to the layer; true claims it, and only a claimed touch delivers moved, ended or
    /// cancelled. The default claims nothing.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    /// The system took the finger (or the window lost it) before it lifted.
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

    /// Registers a one-touch-at-a-time listener bound to the four touch handlers; returns it (owned by
    /// the dispatcher).
    EventListenerTouchOneByOne* listenForTouches(bool swallowTouches);
    /// Registers a keyboard listener bound to the two key handlers; returns it (owned by the dispatcher).
    EventListenerKeyboard* listenForKeys();
};

/// A layer filled with one colour (its opacity is the colour's alpha).
class LayerColor : public Layer {
public:
    /// Sized to the design area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "LayerColor"; }
};

}  // namespace engine
