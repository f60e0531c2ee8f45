// Particles: a fountain loaded from a property-list file with its own spark picture, a smoke column
// made in code, and a burst that plays once every two seconds.

#include <memory>

#include <engine/action/Actions.h>
#include <engine/scene/ParticleSystem.h>
#include <engine/scene/Scene.h>

#include "DemoArt.h"
#include "DemoFolder.h"
#include "DemoMain.h"

using namespace engine;

namespace {

// Shared between main, which owns its lifetime, and createScene, which writes the files into it.
std::unique_ptr<demo::DemoFolder> s_folder;

// Sparks leave upwards at 520 and are pulled down by 600, so a typical one peaks after 520 / 600 =
// 0.87 s, about 225 units up. At the end of its 1.6 s life it is still some 64 units above the
// source, and its alpha has reached 0. The texture name at the end must match the file that
// createScene writes.
const char* FOUNTAIN_PLIST = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>maxParticles</key><integer>300</integer>
  <key>duration</key><real>-1</real>
  <key>life</key><real>1.6</real>
  <key>lifeVariance</key><real>0.4</real>
  <key>speed</key><real>520</real>
  <key>speedVariance</key><real>80</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>14</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-600</real>
  <key>startSize</key><real>28</real>
  <key>endSize</key><real>8</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.8</real>
  <key>startColorBlue</key><real>0.3</real>
  <key>startColorAlpha</key><real>1</real>
  <key>endColorRed</key><real>1</real>
  <key>endColorGreen</key><real>0.2</real>
  <key>endColorBlue</key><real>0.1</real>
  <key>endColorAlpha</key><real>0</real>
  <key>textureFileName</key><string>demo_spark.png</string>
</dict>
</plist>
)";

Scene* createScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(16, 16, 28, 255)), -10);

    // Written before any system is made, since the property list and both configurations refer to
    // it by name. If it fails, the fountain is left out, while the smoke and the burst are still
    // created without a texture name.
    bool haveSpark = s_folder && s_folder->writePng("demo_spark.png", *demo::makeDisc(16, Color4B(255, 255, 255, 255), true));
    if (haveSpark && s_folder->writeText("demo_fountain.plist", FOUNTAIN_PLIST)) {
        if (ParticleSystemQuad* fountain = ParticleSystemQuad::create("demo_fountain.plist")) {
            fountain->setPosition(Vec2(360, 300));
            scene->addChild(fountain);
        }
    }

    // Fields not set here keep ParticleConfig's defaults. On its starting speed alone a puff
    // travels about 90 * 3 = 270 units while it triples in size.
    ParticleConfig smoke;
    smoke.maxParticles = 120;
    smoke.life = 3.0f;
    smoke.lifeVariance = 0.5f;
    smoke.speed = 90;
    smoke.speedVariance = 20;
    smoke.angleVariance = 10;
    smoke.positionVariance = Vec2(20, 0);
    smoke.startSize = 30;
    smoke.endSize = 90;
    smoke.startColor = {0.7f, 0.7f, 0.75f, 0.6f};
    // Ending at alpha 0 lets each puff fade out instead of vanishing at full strength.
    smoke.endColor = {0.4f, 0.4f, 0.45f, 0.0f};
    if (haveSpark) smoke.textureFileName = "demo_spark.png";
    if (ParticleSystemQuad* column = ParticleSystemQuad::createWithConfig(smoke)) {
        column->setPosition(Vec2(150, 700));
        scene->addChild(column);
    }

    ParticleConfig burst;
    burst.maxParticles = 80;
    burst.duration = 0.1f;
    // 800 a second for 0.1 s makes 80 particles, exactly maxParticles. Change the three together,
    // or the burst is cut short or leaves part of its pool unused.
    burst.emissionRate = 800;
    burst.life = 0.9f;
    burst.speed = 260;
    burst.speedVariance = 60;
    // 180 degrees to either side covers the full circle, so the default direction does not matter.
    burst.angleVariance = 180;
    burst.startSize = 14;
    burst.endSize = 4;
    burst.startColor = {0.5f, 1.0f, 0.6f, 1.0f};
    burst.endColor = {0.2f, 0.6f, 1.0f, 0.0f};
    if (haveSpark) burst.textureFileName = "demo_spark.png";
    if (ParticleSystemQuad* pop = ParticleSystemQuad::createWithConfig(burst)) {
        pop->setPosition(Vec2(540, 900));
        scene->addChild(pop);
        // The action runs on pop itself, and a node's destructor removes its actions, so the raw
        // pointer in the call-back cannot outlive the node. The 2 s wait exceeds the roughly 1 s
        // that a burst lasts (0.1 s emitting plus 0.9 s of life).
        pop->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(2.0f), CallFunc::create([pop] { pop->resetSystem(); }))));
    }
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before runDemo, which calls createScene; with no folder the spark would not be
    // written.
    s_folder = std::make_unique<demo::DemoFolder>();
    int status = demo::runDemo(argc, argv, {"particles", createScene});
    s_folder.reset();
    return status;
}
