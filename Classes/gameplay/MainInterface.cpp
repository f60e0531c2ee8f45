// The play layer's set-up: creation, initialisation in its order, and the per-stage set-up and reset.

#include "gameplay/MainInterface.h"

#include <cstdlib>

#include <engine/armature/Armature.h>
#include <engine/base/Director.h>
#include <engine/platform/Log.h>
#include <engine/scene/Label.h>
#include <engine/scene/ProgressTimer.h>
#include <engine/scene/Sprite.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "common/StringUtils.h"
#include "gameplay/PlayAnimations.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/PlayRules.h"
#include "objects/GestureSets.h"

using namespace engine;

namespace {

const char* const TAG = "PLAY";
constexpr float CLOUD_HEIGHT = 400.0f;   ///< above the middle of the screen
constexpr float SCENERY_DROP = 220.0f;   ///< the scenery picture sits this far below the middle
constexpr uint8_t DUSK_CLOUD_OPACITY = 225;

// File names without path or suffix; addPicture completes them through getFilePath. The "next"
// pair is the following period's look, and buildBackground lays it at opacity 0 over the current
// one.
struct PeriodPictures {
    const char* base;
    const char* scenery;
    const char* nextBase;     ///< null at night: nothing fades in
    const char* nextScenery;
};

// Each period's next pair equals the current pair of the period after it, so a change to one case
// must be matched in the case before it. Night falls under default.
PeriodPictures picturesOf(playrules::Period period) {
    switch (period) {
    case playrules::Period::Day: return {"di_biantian", "baitian", "di_wanxia", "wanxia"};
    case playrules::Period::Dusk: return {"di_wanxia", "wanxia", "di_yewan", "yewan"};
    default: return {"di_yewan", "yewan", nullptr, nullptr};
    }
}

/// A picture of the background added to the layer (at the back, in the order made), or null
/// (logged by the sprite) when the picture is missing.
Sprite* addPicture(Layer* layer, const char* name, const Vec2& at, uint8_t opacity = 255, float scale = 1.0f) {
    // The sprite is added last in its layer so far, so callers control what covers what by the
    // order of their calls. They store the result unchecked, which is why the scenery pointers may
    // be null.
    Sprite* sprite = Sprite::create(getFilePath(name, SUFFIX_PNG));
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    sprite->setOpacity(opacity);
    sprite->setScale(scale);
    layer->addChild(sprite, playlooks::BACKGROUND_Z);
    return sprite;
}

// Takes the pointer by reference so that the member itself becomes null. A second call then does
// nothing, and no pointer to a removed picture stays behind.
void removeAndForget(Sprite*& sprite) {
    if (sprite) sprite->removeFromParent();
    sprite = nullptr;
}

}  // namespace

// The layer is registered with the controller only when both objects were made. If the layer
// fails, the caller still gets a scene, but an empty one, and the controller keeps its earlier
// layer.
Scene* MainInterface::createScene() {
    Scene* scene = Scene::create();
    MainInterface* layer = MainInterface::create();
    if (scene && layer) {
        scene->addChild(layer);
        GameController::getInstance()->setCurrentShowLayer(layer);
    }
    return scene;
}

// The constructor is protected; makeAutoreleased reaches it as a friend declared in the header.
MainInterface* MainInterface::create() { return makeAutoreleased<MainInterface>(); }

MainInterface::~MainInterface() = default;

bool MainInterface::init() {
    if (!Layer::init()) return false;
    listenForKeys();
    listenForTouches(true);
    touch.recognizer = std::make_unique<GestureRecognizer::GeometricRecognizer>();
    touch.recognizer->loadTemplates();
    loadStrokeResources();
    registerMissingAnimations();

    // The stage data comes before the UI, so the stage counter, the record and the background are
    // already in place when initStageUI runs.
    initStageData();
    initStageUI();
    frameFinishedCallback = [this] { onFrameFinishedCallF(); };
    results.runCoins = 0;
    results.runScore = 0;
    for (int& kills : results.killsByKind) kills = 0;
    if (ui.startCountdownLabel) ui.startCountdownLabel->setString("3");
    return true;
}

void MainInterface::initStageData() {
    GameController* game = GameController::getInstance();
    stage.spawnedCount = 0;
    stage.countdownTimer = 0.0f;
    stage.removedCount = 0;

    // `started` counts the stages begun before this one, so it is the zero-based index, while
    // stageCounter is the one-based number. After a reset, started is 0 and stageCounter becomes
    // 1, so beginStage is not called; on the next call they are 1 and 2, and beginStage(2) runs.
    const int started = stage.stageCounter;
    stage.stageCounter = started + 1;
    game->setStageIndex(playrules::reportedStageIndex(started));
    // Only a run gets past the first stage; the first is reached when the run starts.
    if (stage.stageCounter > 1) game->runStatistics.beginStage(stage.stageCounter);
    // A play-through that outruns the stage list goes on with its last record.
    const int record = playrules::stageRecordIndex(started, static_cast<int>(game->stageList.size()));
    stage.stageData = record < 0 ? nullptr : game->stageList.at(size_t(record));
    const int warlocks = playrules::reportedStageIndex(started) - 1;
    // Unlike stageData, this record does not stay at the end of the list: once the index reaches
    // the list's size the pointer is null, so its users have to check it.
    stage.warlockRecord = warlocks < static_cast<int>(game->stageList.size()) ? game->stageList.at(size_t(warlocks)) : nullptr;

    // Has to follow the choice of stageData, which it reads. It also runs without a record,
    // because it then empties the lists of the stage before.
    readStageLists();
    if (stage.stageData) {
        stage.magicBallSchedule = splitGestureSet(stage.stageData->getMagicBallInterval());
        stage.helicopterSchedule = splitGestureSet(stage.stageData->getHelicopterInterval());
        stage.magicBottleSchedule = splitGestureSet(stage.stageData->getMagicBottleInterval());
        const std::vector<std::string> interval = split_string(stage.stageData->getRefreshInterval(), ',');
        // split_string always adds the tail, so there is at least one item even for an empty text,
        // which atof reads as 0. "2.5,1" gives a base of 2.5 and a random part of 1; "2.5" gives
        // the base alone and leaves the random part as it was.
        stage.refreshIntervalBase = static_cast<float>(std::atof(interval[0].c_str()));
        if (interval.size() > 1) stage.refreshIntervalRandom = static_cast<float>(std::atof(interval[1].c_str()));
    } else {
        log::error(TAG, "no stage record for stage %d: the stage list is empty, nothing will spawn", stage.stageCounter);
        stage.magicBallSchedule.clear();
        stage.helicopterSchedule.clear();
        stage.magicBottleSchedule.clear();
    }

    // The period is worked out from stageCounter, so this must come after the counter has been
    // raised.
    buildBackground();
    if (stage.stageData && stage.stageData->getAirshipAttackableDuration() >= 1) {
        stage.bombBatchIndex = 0;
        stage.bombsInBatch = 0;
    }
}

void MainInterface::readStageLists() {
    // Emptied before the null check, so a stage without a record never keeps the symbols and odds
    // of the previous one.
    stage.lists = StageLists{};
    const StageData* data = stage.stageData;
    if (!data) return;
    stage.lists.refreshOdds = playrules::parseNumbers(data->getRefreshOdds());
    stage.lists.thinOrcSymbols = splitGestureSet(data->getThinOrcGestureSet());
    stage.lists.warlockSymbols = splitGestureSet(data->getWarlockGestureSet());
    stage.lists.fatOrcSymbols = splitGestureSet(data->getFatOrcGestureSet());
    stage.lists.goldSymbols = splitGestureSet(data->getGoldGestureSet());
    stage.lists.airshipSymbols = splitGestureSet(data->getAirshipGestureSet());
}

// Rebuilds the whole background at each stage start, even when the period stays the same. The
// order matters: base, scenery, then the transparent next base and next scenery, and the clouds
// over them all.
void MainInterface::buildBackground() {
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 middle(window.width / 2, window.height / 2);
    const playrules::Period period = playrules::periodOf(stage.stageCounter);
    const PeriodPictures pictures = picturesOf(period);

    removeAndForget(scenery.baseSprite);
    scenery.baseSprite = addPicture(this, pictures.base, middle, 255, 2.0f);
    removeAndForget(scenery.sceneSprite);
    scenery.sceneSprite = addPicture(this, pictures.scenery, middle - Vec2(0, SCENERY_DROP));
    removeAndForget(scenery.nextSceneSprite);
    removeAndForget(scenery.nextBaseSprite);
    if (pictures.nextBase) {
        scenery.nextBaseSprite = addPicture(this, pictures.nextBase, middle, 0, 2.0f);
        scenery.nextSceneSprite = addPicture(this, pictures.nextScenery, middle - Vec2(0, SCENERY_DROP), 0);
    }

    for (Sprite*& cloud : scenery.dayClouds) removeAndForget(cloud);
    for (Sprite*& cloud : scenery.duskClouds) removeAndForget(cloud);
    const float cloudY = middle.y + CLOUD_HEIGHT;
    switch (period) {
    case playrules::Period::Day:
        scenery.dayClouds[0] = addPicture(this, "yun_baitian", Vec2(middle.x, cloudY));
        // The two clouds stand exactly one window width apart, the second off the left edge: in a
        // window 640 wide they are centred at 320 and -320.
        scenery.dayClouds[1] = addPicture(this, "yun_baitian", Vec2(-middle.x, cloudY));
        // The dusk clouds start invisible at the same places as the day clouds, so they can take
        // over without a jump.
        scenery.duskClouds[0] = addPicture(this, "yun_wanxia", Vec2(middle.x, cloudY), 0);
        scenery.duskClouds[1] = addPicture(this, "yun_wanxia", Vec2(-middle.x, cloudY), 0);
        // Dusk neither schedules nor stops this timer: started by day, it runs on until the night
        // case unschedules it by the same name.
        schedule([this](float dt) { bgScroll(dt); }, "bgScroll");
        break;
    case playrules::Period::Dusk:
        // The dusk clouds go on from where they stood at the end of the day.
        scenery.duskClouds[0] = addPicture(this, "yun_wanxia", Vec2(scenery.cloudPosition.x, cloudY), DUSK_CLOUD_OPACITY);
        // Keeps the pair one window width apart wherever the first cloud stands: with a width of
        // 640 and a stored x of 500, this one goes to -140.
        scenery.duskClouds[1] =
            addPicture(this, "yun_wanxia", Vec2(scenery.cloudPosition.x - window.width, cloudY), DUSK_CLOUD_OPACITY);
        break;
    case playrules::Period::Night:
        unschedule("bgScroll");
        break;
    }
}

// Leaves the bgScroll timer alone; the scenery pointers stay null until buildBackground fills them
// again.
void MainInterface::removeBackground() {
    removeAndForget(scenery.baseSprite);
    removeAndForget(scenery.sceneSprite);
    removeAndForget(scenery.nextSceneSprite);
    removeAndForget(scenery.nextBaseSprite);
    for (Sprite*& cloud : scenery.dayClouds) removeAndForget(cloud);
    for (Sprite*& cloud : scenery.duskClouds) removeAndForget(cloud);
}

// Only takes things down: afterwards there is no stage record and no background, and quota() gives
// 0, until initStageData runs.
void MainInterface::clearStageData() {
    GameController* game = GameController::getInstance();
    scenery.princessTimer = 0.0f;
    scenery.princessMoveInterval = 3.0f;
    results.resultsCounting = false;
    targetableOrcs.clear();

    // The spirit goes with its run: a new run brings its own, and a hidden one would stay on the princess.
    if (props.fireSpirit) props.fireSpirit->removeFromParent();
    props.fireSpirit = nullptr;
    // A fireball still in flight would steer on after its state is forgotten: it goes now.
    endFireball();

    items = game->itemList;
    // Clearing the list only gives up its own hold; the objects would stay on the layer as
    // children. So each is taken off its parent first, while the list still keeps it alive.
    for (GameSprite* object : activeSprites) object->removeFromParent();
    activeSprites.clear();
    // Orcs of a black hole that never closed would stay hanging at the top of the next run.
    for (GameSprite* object : blackHoleSprites) object->removeFromParent();
    blackHoleSprites.clear();
    stage.magicBallSchedule.clear();
    stage.helicopterSchedule.clear();
    stage.lists = StageLists{};

    for (Label* label : ui.statLabels) label->setString("0");
    results.runCoins = 0;
    results.runScore = 0;
    for (int& kills : results.killsByKind) kills = 0;
    for (int& kills : results.doubleKillsByKind) kills = 0;
    results.resultsComputed = false;
    results.resultsBanked = false;
    setRecognizeResultLabel(nullptr);

    playPhase = PHASE_SPAWNING;
    stage.spawnedCount = 0;
    stage.spawnTimer = 2.0f;
    // Must be zeroed here, since initStageData writes it only when the record holds a second
    // number; otherwise the last run's value would carry over.
    stage.refreshIntervalRandom = 0.0f;
    stage.stageData = nullptr;
    stage.warlockRecord = nullptr;
    // With 0 here, the next initStageData takes the first record and raises the counter to 1.
    stage.stageCounter = 0;

    removeBackground();
    if (battle.airship) battle.airship->removeFromParent();
    // The list holds the addresses of the members, so removeAndForget can null the members and not
    // copies of them.
    for (Sprite** bar : {&battle.airshipBarBack, &battle.airshipBarCap, &battle.airshipBarMarker, &battle.airshipBarTrack})
        removeAndForget(*bar);
    if (battle.airshipProgress) battle.airshipProgress->removeFromParent();
    // Resets the whole battle state, its node pointers included. The nodes have to leave their
    // parents before this, as nothing here could reach them afterwards.
    battle = AirshipBattle{};
    stage.removedCount = 0;
    stage.bombBatchIndex = 0;
    stage.bombsInBatch = 0;

    if (ui.reviveCountdownLabel) ui.reviveCountdownLabel->setString("10");

    props.fireSpitTimer = 0.0f;
    results.resultRow = 0;
    effects.autoBurstCount = 0;
    effects.pendingSpell = 0;
    if (effects.spellIcon) effects.spellIcon->removeFromParent();
    effects.spellIcon = nullptr;
    touch.strokeHitCount = 0;
    effects.autoBurstEnded = false;
    // The spells end with the run.
    effects.slowActive = false;
    effects.doubleCoinActive = false;
    removeEffectNodes(effects.slowEffectNodes);
    removeEffectNodes(effects.doubleCoinEffectNodes);
    if (effects.autoBurstEffectNode) effects.autoBurstEffectNode->removeFromParent();
    effects.autoBurstEffectNode = nullptr;
}

// The reference to an array fixes the length at two, the pair showTimedSpell makes. Null entries
// are skipped, so it may be called when the spell never ran.
void MainInterface::removeEffectNodes(Node* (&nodes)[2]) {
    for (Node*& node : nodes) {
        if (node) node->removeFromParent();
        node = nullptr;
    }
}

// Gives 0 while there is no record, so a caller cannot tell that from a record asking for 0 orcs.
int MainInterface::quota() const { return stage.stageData ? stage.stageData->getOrcNumber() : 0; }

// The index is passed on as given, with no range check here.
int MainInterface::buff(int index) const { return GameController::getInstance()->buff[index]; }
