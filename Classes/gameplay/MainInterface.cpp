#include "gameplay/MainInterface.h"

engine::Scene* MainInterface::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) scene->addChild(MainInterface::create());
    return scene;
}

MainInterface* MainInterface::create() { return engine::makeAutoreleased<MainInterface>(); }

bool MainInterface::init() { return Layer::init(); }
