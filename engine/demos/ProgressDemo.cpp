// Progress timers: bars that grow from the left, from the bottom and from the middle, and radial
// timers that sweep clockwise (and one anticlockwise), all driven by ProgressTo actions.

#include <engine/action/Actions.h>
#include <engine/scene/Label.h>
#include <engine/scene/ProgressTimer.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>

#include "DemoArt.h"
#include "DemoMain.h"

using namespace engine;

namespace {

// Adds two sprites' worth of the same picture at one position: the dim frame first, so that it
// lies behind, then the timer. The caller still sets midpoint, change rate or direction on the
// returned timer.
ProgressTimer* timer(Node* parent, Texture2D* picture, ProgressTimer::Type type, Vec2 position) {
    // The empty frame behind, dimmed, so the unfilled part shows.
    Sprite* frame = Sprite::createWithTexture(picture);
    frame->setPosition(position);
    frame->setOpacity(50);
    parent->addChild(frame);
    ProgressTimer* t = ProgressTimer::create(Sprite::createWithTexture(picture));
    t->setType(type);
    t->setPosition(position);
    parent->addChild(t);
    return t;
}

// Fills to 100 in the given seconds, holds for 0.3 s, then drops to 0 with a zero-duration action
// that completes in one step. Without that drop the next round would start at 100 and show no
// movement.
void loop(ProgressTimer* t, float seconds) {
    t->runAction(RepeatForever::create(Sequence::create(ProgressTo::create(seconds, 100), DelayTime::create(0.3f),
                                                        ProgressTo::create(0.0f, 0))));
}

void caption(Node* parent, const char* text, Vec2 position) {
    Label* label = Label::createWithSystemFont(text, "Arial", 26);
    label->setPosition(position);
    parent->addChild(label);
}

Scene* createScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(28, 30, 36, 255)), -10);

    Texture2D* bar = demo::makeBox(480, 40, Color4B(90, 210, 110, 255), 4);
    ProgressTimer* left = timer(scene, bar, ProgressTimer::Type::BAR, Vec2(360, 1100));
    // The midpoint is the spot the bar grows from, here the left edge, and the change rate lets
    // only the width vary. At 50 percent the 480-pixel bar shows its left 240 pixels.
    left->setMidpoint(Vec2(0, 0.5f));
    left->setBarChangeRate(Vec2(1, 0));
    loop(left, 2.5f);
    caption(scene, "从左向右", Vec2(360, 1160));

    ProgressTimer* middle = timer(scene, bar, ProgressTimer::Type::BAR, Vec2(360, 960));
    // Growing from the centre extends both ends equally: 50 percent shows pixels 120 to 360.
    middle->setMidpoint(Vec2(0.5f, 0.5f));
    middle->setBarChangeRate(Vec2(1, 0));
    loop(middle, 2.0f);
    caption(scene, "从中间展开", Vec2(360, 1020));

    Texture2D* column = demo::makeBox(60, 300, Color4B(230, 160, 60, 255), 4);
    ProgressTimer* up = timer(scene, column, ProgressTimer::Type::BAR, Vec2(120, 650));
    // A midpoint y of 0 is the bottom edge, and the rate now varies only the height, so 50 percent
    // shows the lower 150 of 300 pixels.
    up->setMidpoint(Vec2(0.5f, 0));
    up->setBarChangeRate(Vec2(0, 1));
    loop(up, 3.0f);

    // One texture serves both this timer and the fixed one below, as each wraps it in sprites of
    // its own.
    Texture2D* disc = demo::makeDisc(110, Color4B(120, 170, 255, 255));
    ProgressTimer* clockwise = timer(scene, disc, ProgressTimer::Type::RADIAL, Vec2(420, 680));
    loop(clockwise, 3.0f);
    caption(scene, "顺时针", Vec2(420, 530));

    ProgressTimer* fixed = timer(scene, disc, ProgressTimer::Type::RADIAL, Vec2(220, 300));
    // No action runs on this one, so it stays a quarter full as a still reference.
    fixed->setPercentage(25);
    caption(scene, "25%", Vec2(220, 150));

    ProgressTimer* back = timer(scene, demo::makeDisc(110, Color4B(240, 110, 140, 255)), ProgressTimer::Type::RADIAL, Vec2(500, 300));
    // Only the sweep direction changes; the percentage still climbs from 0 to 100.
    back->setReverseDirection(true);
    loop(back, 2.0f);
    caption(scene, "逆时针", Vec2(500, 150));
    return scene;
}

}  // namespace

int main(int argc, char** argv) { return demo::runDemo(argc, argv, {"progress timers", createScene}); }
