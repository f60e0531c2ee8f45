#include "app/AppDelegate.h"

#include <engine/base/Director.h>
#include <engine/platform/AudioEngine.h>

#include "app/GameController.h"
#include "common/RandomUtils.h"

AppDelegate::~AppDelegate() { engine::AudioEngine::end(); }

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;  // RGBA 8 bits each, depth 24, stencil 8, no multisampling
    setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // Seeded once from the clock before anything draws: the screens before play (the tutorial's orcs)
    // would otherwise draw the same numbers on every launch. On the manual clock of `--seed` and of a
    // replay the seed is the same again, so such a run still plays exactly as it did.
    randomInit();
    GameController* game = GameController::getInstance();
    // Damaged tables would make every stage misbehave; refuse to start instead (the host reports it).
    if (!game->dataLoaded()) return false;
    game->run();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::pauseAll();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::resumeAll();
}
