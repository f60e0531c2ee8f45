// Sprites and actions: figures hang from balloons and drift, sway, pulse, fade and change colour;
// a flipped twin, a batch of stars and a parent whose opacity fades all its children at once.

#include <engine/action/Actions.h>
#include <engine/render/Texture2D.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>
#include <engine/scene/SpriteBatchNode.h>

#include "DemoArt.h"
#include "DemoMain.h"

using namespace engine;

namespace {

/// A figure under a balloon; the balloon is a child, so it moves, sways and fades with it.
Sprite* hangingFigure(Color4B balloonColor) {
    Sprite* figure = Sprite::createWithTexture(demo::makeFigure(60, 80));
    Sprite* balloon = Sprite::createWithTexture(demo::makeBalloon(28, balloonColor));
    balloon->setPosition(Vec2(30, 80 + 40));
    figure->addChild(balloon, -1);
    return figure;
}

Scene* createScene() {
    Scene* scene = Scene::create();
    Sprite* sky = Sprite::createWithTexture(demo::makeGradient(8, 256, Color4B(40, 60, 140, 255), Color4B(240, 170, 110, 255)));
    sky->setAnchorPoint(Vec2(0, 0));
    sky->setScale(720.0f / 8.0f, 1280.0f / 256.0f);
    scene->addChild(sky, -10);

    // Drifting down and swaying, as the game's orcs do.
    Sprite* drifter = hangingFigure(Color4B(230, 60, 60, 255));
    drifter->setPosition(Vec2(150, 1100));
    drifter->runAction(RepeatForever::create(Sequence::create(MoveBy::create(3.0f, Vec2(0, -700)), MoveBy::create(0.0f, Vec2(0, 700)))));
    drifter->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.75f, 12.0f), RotateTo::create(0.75f, -12.0f))));
    scene->addChild(drifter);

    // Along a curve, pulsing.
    Sprite* flyer = hangingFigure(Color4B(80, 200, 90, 255));
    flyer->setPosition(Vec2(360, 500));
    BezierConfig curve{Vec2(150, 400), Vec2(300, -300), Vec2(0, 0)};
    flyer->runAction(RepeatForever::create(BezierBy::create(3.0f, curve)));
    flyer->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.4f), ScaleTo::create(0.5f, 1.0f))));
    scene->addChild(flyer);

    // Fading and tinting; the flipped twin looks the other way.
    Sprite* fader = hangingFigure(Color4B(90, 120, 240, 255));
    fader->setPosition(Vec2(560, 900));
    fader->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1.0f, 60), FadeTo::create(1.0f, 255))));
    scene->addChild(fader);
    Sprite* twin = hangingFigure(Color4B(240, 200, 60, 255));
    twin->setFlippedX(true);
    twin->setPosition(Vec2(560, 650));
    twin->runAction(RepeatForever::create(Sequence::create(TintTo::create(1.0f, 255, 90, 90), TintTo::create(1.0f, 255, 255, 255))));
    scene->addChild(twin);

    // One parent fades a whole row of children: opacity cascades.
    Node* row = Node::create();
    row->setPosition(Vec2(0, 220));
    for (int i = 0; i < 5; ++i) {
        Sprite* s = hangingFigure(Color4B(uint8_t(60 + 40 * i), 100, uint8_t(240 - 40 * i), 255));
        s->setPosition(Vec2(90.0f + 135.0f * float(i), 0));
        row->addChild(s);
    }
    row->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1.5f), FadeIn::create(1.5f))));
    scene->addChild(row);

    // A batch of stars sharing one picture.
    SpriteBatchNode* stars = SpriteBatchNode::createWithTexture(demo::makeDisc(6, Color4B(255, 255, 220, 255), true), 40);
    for (int i = 0; i < 24; ++i) {
        Sprite* star = Sprite::createWithTexture(stars->getTexture());
        star->setPosition(Vec2(float((i * 97) % 700 + 10), float(1180 - (i * 53) % 200)));
        star->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f * float(i % 7)), ScaleTo::create(0.4f, 1.8f), ScaleTo::create(0.4f, 1.0f))));
        stars->addChild(star);
    }
    scene->addChild(stars, -5);
    return scene;
}

}  // namespace

int main(int argc, char** argv) { return demo::runDemo(argc, argv, {"sprites and actions", createScene}); }
