/*
 * Runs the timed wait before the intro: it queues the animation loads, builds a bar filled by a
 * timed action, and uses that bar as the clock for leaving. Entering starts both. From then on
 * each frame finds the bar by its tag, moves the spot to match its percentage and, once that reads
 * 100, adds up the seconds since. The fill does not follow the loads, so the hand-over finishes
 * whatever is still pending before it changes the game status.
 */
#include "screens/Loading.h"

#include <nlohmann/json.hpp>

#include <engine/action/IntervalActions.h>
#include <engine/armature/ArmatureDataManager.h>
#include <engine/base/Director.h>
#include <engine/platform/Log.h>
#include <engine/scene/ProgressTimer.h>
#include <engine/scene/Sprite.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "screens/FrontEndRules.h"

using namespace engine;

namespace {

const char* const TAG = "LOADING";
constexpr float BAR_Y = 200.0f;
constexpr float SPOT_RISE = 5.0f;
constexpr int SPOT_Z = 1;
constexpr float PRELOAD_DELAY = 1.0f;

}  // namespace

Loading* Loading::create() { return makeAutoreleased<Loading>(); }

bool Loading::init() { return Layer::init(); }

void Loading::onEnter() {
    Layer::onEnter();
    log::debug(TAG, "loading overlay shown; registering %d animations", ANIMATION_COUNT);
    listenForTouches(true);
    elapsedAfterFull = 0.0f;
    registerAnimations();
    addBar();
    scheduleUpdate();
    scheduleOnce([this](float dt) { preLoadLayer(dt); }, PRELOAD_DELAY, "preLoadLayer");
}

// The name table holds two groups back to back. Entries below ANIMATION_GROUP_B_START are
// registered by their animation file alone; the rest also name an image and a plist, so an entry
// "x" asks for "x0.png" and "x0.plist" too. An entry moved across that index would be registered
// the other way.
void Loading::registerAnimations() {
    ArmatureDataManager& animations = ArmatureDataManager::getInstance();
    for (int i = 0; i < ANIMATION_GROUP_B_START; ++i)
        animations.addArmatureFileInfoAsync(getFilePath(ANIMATION_NAMES[size_t(i)], SUFFIX_ANIMATION));
    for (int i = ANIMATION_GROUP_B_START; i < ANIMATION_COUNT; ++i) {
        const std::string name = ANIMATION_NAMES[size_t(i)];
        animations.addArmatureFileInfoAsync(name + "0.png", name + "0.plist", getFilePath(name, SUFFIX_ANIMATION));
    }
}

void Loading::addBar() {
    const float barX = Director::getInstance()->getWinSize().width / 2.0f;
    if (Sprite* background = Sprite::create(getFilePath("loading0", SUFFIX_PNG))) {
        background->setPosition(barX, BAR_Y);
        addChild(background, 0, BAR_BACKGROUND_TAG);
    }

    // The bar is also the overlay's clock: without its picture an empty bar still fills, unseen, so
    // the intro still comes.
    Sprite* picture = Sprite::create(getFilePath("loading1", SUFFIX_PNG));
    if (!picture) picture = Sprite::create();
    ProgressTimer* bar = ProgressTimer::create(picture);
    if (!bar) {
        log::error(TAG, "no loading bar could be made");
        return;
    }
    bar->setType(ProgressTimer::Type::BAR);
    bar->setAnchorPoint(Vec2(0.5f, 0.5f));
    bar->setPosition(barX, BAR_Y);
    // A midpoint at x 0 pins the left end, and a change rate of 1 across and 0 up lets only the
    // width grow: at 50 percent the left half shows.
    bar->setMidpoint(Vec2(0.0f, 0.0f));
    bar->setBarChangeRate(Vec2(1.0f, 0.0f));
    addChild(bar, 0, BAR_TAG);
    bar->runAction(ProgressTo::create(frontend::LOADING_FILL_SECONDS, 100.0f));

    if (Sprite* spot = Sprite::create(getFilePath("guangdian", SUFFIX_PNG))) {
        spot->setPosition(frontend::lightSpotX(barX, bar->getContentSize().width, 0.0f), BAR_Y + SPOT_RISE);
        addChild(spot, SPOT_Z, LIGHT_SPOT_TAG);
    }
}

float Loading::getPercentage() const {
    auto* bar = dynamic_cast<ProgressTimer*>(getChildByTag(BAR_TAG));
    return bar ? bar->getPercentage() : 0.0f;
}

void Loading::update(float dt) {
    auto* bar = dynamic_cast<ProgressTimer*>(getChildByTag(BAR_TAG));
    if (!bar) return;
    const float percentage = bar->getPercentage();
    if (Node* spot = getChildByTag(LIGHT_SPOT_TAG))
        spot->setPositionX(frontend::lightSpotX(bar->getPositionX(), bar->getContentSize().width, percentage));
    if (percentage < 100.0f) return;

    // The frame that first finds the bar full already adds its whole dt, so after one full frame
    // of 0.02 s this holds 0.02, not 0.
    elapsedAfterFull += dt;
    if (frontend::loadingBarDone(percentage, elapsedAfterFull)) handOver();
}

void Loading::handOver() {
    // Stopped first, so that no later frame can hand over a second time.
    unscheduleUpdate();
    // The intro must not start before every animation is registered: on a slow device it would show
    // empty armatures. What is still outstanding is finished now, with the full bar on screen; waiting
    // here rather than frame by frame keeps the intro's first frame the same however fast the loader
    // was, so a headless run replays exactly.
    ArmatureDataManager& animations = ArmatureDataManager::getInstance();
    if (size_t pending = animations.getPendingLoadCount()) {
        log::debug(TAG, "bar full; waiting for %zu animation files", pending);
        animations.finishAsyncLoads();
    }
    GameController* game = GameController::getInstance();
    // The status being left is recorded before the switch to the new one.
    game->setPreGameStatus(STATUS_LOADING);
    game->switchGameStatus(STATUS_CG);
}

bool Loading::onTouchBegan(Touch*, Event*) { return true; }

void Loading::preLoadLayer(float) {}

void Loading::describeState(nlohmann::json& state) const {
    state["loading"] = {
        {"percent", getPercentage()},
        {"fullFor", elapsedAfterFull},
        {"animationsPending", ArmatureDataManager::getInstance().getPendingLoadCount()},
    };
}
