// Motion streak: a fading ribbon follows the finger (the mouse with the button held). Until the first
// touch a second streak traces a circle on its own, changing colour, so a still picture shows one too.

#include <cmath>

#include <engine/action/Actions.h>
#include <engine/event/EventDispatcher.h>
#include <engine/event/EventListener.h>
#include <engine/event/Touch.h>
#include <engine/base/Director.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/Scene.h>

#include "DemoArt.h"
#include "DemoMain.h"

using namespace engine;

namespace {

Scene* createScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 24, 40, 255)), -10);

    MotionStreak* tracer = MotionStreak::create(1.2f, 4.0f, 24.0f, Color3B(120, 200, 255), demo::makeBox(8, 8, Color4B(255, 255, 255, 255)));
    // This is the circle's point at angle 0 (360 + 200, 640), so the streak begins on its path
    // without a stray line leading to it.
    tracer->setPosition(Vec2(560, 640));
    scene->addChild(tracer);
    // Shared ownership keeps the angle alive after createScene returns and lets the call-back
    // change it from one frame to the next.
    auto angle = std::make_shared<float>(0.0f);
    tracer->schedule([tracer, angle](float dt) {
        *angle += dt * 3.0f;
        // The angle grows by 3 radians a second, so one turn takes about 2.1 s, whatever the frame
        // rate.
        tracer->setPosition(Vec2(360 + 200 * std::cos(*angle), 640 + 200 * std::sin(*angle)));
    }, "circle");
    tracer->runAction(RepeatForever::create(Sequence::create(TintTo::create(1.0f, 255, 120, 200), TintTo::create(1.0f, 120, 200, 255))));

    MotionStreak* finger = MotionStreak::create(2.0f, 3.0f, 28.0f, Color3B(255, 220, 90), demo::makeBox(8, 8, Color4B(255, 255, 255, 255)));
    scene->addChild(finger);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [finger](Touch* touch, Event*) {
        // Cleared before the move; otherwise a ribbon would join the end of the last touch to the
        // start of this one.
        finger->reset();
        finger->setPosition(touch->getLocation());
        // Claims the touch, so that its moves and its end reach the handlers below.
        return true;
    };
    listener->onTouchMoved = [finger](Touch* touch, Event*) { finger->setPosition(touch->getLocation()); };
    listener->onTouchEnded = [finger](Touch* touch, Event*) { finger->setPosition(touch->getLocation()); };
    // Tied to the scene, which also holds the streak that the handlers point to.
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    return scene;
}

}  // namespace

int main(int argc, char** argv) { return demo::runDemo(argc, argv, {"streak", createScene}); }
