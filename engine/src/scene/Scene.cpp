/*
 * Sets up scenes and layers that fill the window, routes touch and key events to a layer's
 * handlers, and draws plain coloured layers. Both init methods run Node::init first and then take
 * their size from the Director. A layer gets input only after listenForTouches or listenForKeys
 * has registered a listener for it. LayerColor builds on Layer and replaces the window size with
 * its own.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Scenes and layers cover the design area with their origin at their position; they still turn and
// scale about their centre.
void makeFullScreen(Node& node, const Size& size) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    node.setContentSize(size);
}

}  // namespace

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    makeFullScreen(*this, Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    makeFullScreen(*this, Director::getInstance()->getWinSize());
    return true;
}

// The handlers from here on do nothing, and this one answers false, so a plain Layer claims no
// touch.
bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

// The call-backs capture the layer as a bare pointer, so they must not run after it is destroyed;
// the listener is registered against this same node. Each call adds another listener, so a second
// call does not replace the first.
EventListenerTouchOneByOne* Layer::listenForTouches(bool swallowTouches) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallowTouches);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return listener;
}

EventListenerKeyboard* Layer::listenForKeys() {
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
    listener->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return listener;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return makeAutoreleased<LayerColor>([&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    // Alpha is kept as the node's opacity, apart from the colour, and draw joins the two again
    // from their displayed values.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    // There is no texture, so the source rectangle is empty and the colour alone decides what is
    // seen.
    renderer.drawQuad(nullptr, Rect(), Rect(0, 0, size.width, size.height), transform,
                      Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace engine
