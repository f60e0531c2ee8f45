/*
 * Puts up one whole running game for a test and gives the test the steps to drive it. SetUp
 * installs the clock, sound backend, folders and view before it asks for the controller, so the
 * game starts with them in place. After that, time passes through step(), which moves the clock
 * and the main loop together. openPlay() fills `play` and startRun() builds on it; spawnOrc(),
 * bombAt() and effectsNamed() use that pointer unchecked, so one of those two must have succeeded
 * first.
 */
#include "PlayFixture.h"

#include <engine/base/LoadedResources.h>
#include <engine/base/Director.h>
#include <engine/base/GLView.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/UserDefault.h>
#include <engine/render/Texture2D.h>
#include <engine/scene/Scene.h>
#include <engine/armature/Armature.h>
#include <engine/ui/Button.h>
#include <engine/ui/Helper.h>

#include "app/GameController.h"
#include "platform/TempDirectory.h"

using namespace engine;

PlayFixture::PlayFixture() = default;
PlayFixture::~PlayFixture() = default;

void PlayFixture::SetUp() {
    m_clock.install();
    auto backend = std::make_unique<RecordingAudioBackend>();
    // Ownership moves to the engine on the next line; `audio` is only a view for reading the
    // recorded calls, valid until TearDown replaces the backend.
    audio = backend.get();
    AudioEngine::setBackend(std::move(backend));
    m_saveDir = std::make_unique<engine::testing::TempDirectory>();
    FileUtils& files = FileUtils::getInstance();
    files.purge();
    files.setDefaultResourceRootPath(BRAKKMARCH_ASSETS_DIR);
    files.setWritablePath(m_saveDir->path().string());
    // Drops an instance left from an earlier test, whose values would otherwise outlive the change
    // of writable folder.
    UserDefault::destroyInstance();
    GLView* view = GLView::createWithFrameSize("play tests", Size(720, 1280));
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    Director::getInstance()->setOpenGLView(view);
    ableToTouch = false;

    game = GameController::getInstance();
    // A fatal failure here makes gtest skip the test body but still run TearDown, so test bodies
    // can count on loaded tables.
    ASSERT_TRUE(game->dataLoaded()) << game->getDataError();
    game->run();
    step();
}

void PlayFixture::TearDown() {
    Director::getInstance()->reset();
    GameController::destroyInstance();
    play = nullptr;
    game = nullptr;
    UserDefault::destroyInstance();
    releaseLoadedResources();
    AudioEngine::setBackend(nullptr);
    HostBridge::clearRegisteredMethods();
    m_clock.uninstall();
    // The scratch folder goes last, after the controller and the saved values that were pointed at
    // it.
    m_saveDir.reset();
}

void PlayFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run by this frame reads the time at which the frame ends.
        m_clock.advance(FRAME);
        Director::getInstance()->mainLoop(FRAME);
    }
}

MainInterface* PlayFixture::openPlay() {
    game->switchGameStatus(STATUS_PLAYING);
    step();
    // The cast gives null when some other layer is showing, which startRun() passes on as its own
    // failure.
    play = dynamic_cast<MainInterface*>(game->getCurrentShowLayer());
    return play;
}

MainInterface* PlayFixture::startRun() {
    if (!openPlay()) return nullptr;
    step(31);  // the prop panel drops in
    tap(play->ui.startButton);
    // Enabled stroke input is taken as the sign that the countdown is over; 600 frames allow it
    // ten seconds.
    const bool began = stepUntil([&] { return play->touch.strokeInputEnabled; }, 600);
    return began ? play : nullptr;
}

void PlayFixture::tap(Node* node) {
    // A null or detached node is skipped without a frame passing, so a wrong path from uiNode()
    // shows up only in the checks that follow.
    if (!node || !node->getParent()) return;
    // The bounding box is in the parent's space, hence the parent converts it. Origin (100, 40)
    // and size 60 x 20 give (130, 50) there.
    const Vec2 centre = node->getParent()->convertToWorldSpace(node->getBoundingBox().origin +
                                                               Vec2(node->getBoundingBox().size.width / 2, node->getBoundingBox().size.height / 2));
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.dispatchTouchBegan(0, centre);
    events.dispatchTouchEnded(0, centre);
    step();
}

Node* PlayFixture::uiNode(const std::string& path) const {
    return play && play->ui.root ? ui::Helper::seekNodeByPath(play->ui.root, path) : nullptr;
}

StageData* PlayFixture::plainStage(int orcs) {
    StageData* data = StageData::create();
    data->setStageID(1);
    data->setOrcNumber(orcs);
    // A draw below 100 falls to the first entry, the thin orc.
    data->setRefreshInterval("1.0");
    data->setRefreshOdds("100,0,0");
    // Spacings of 99 first match at number 99, so shorter stages get neither kind through spacing.
    data->setWarlockInterval(99);
    data->setFatOrcInterval(99);
    data->setDropSpeedScale(1.0f);
    data->setThinOrcGestureSet("0,1");
    data->setWarlockGestureSet("0,1");
    data->setFatOrcGestureSet("0,1,2,3,4,5");
    data->setGoldGestureSet("0,1");
    data->setGoldSymbolChangeAmount(1);
    data->setAirshipGestureSet("0,1,2,3");
    data->setSymbolChangeInterval(5.0f);
    data->balloonCounts = {1};
    data->balloonCountOdds = {100};
    return data;
}

void PlayFixture::useStages(std::initializer_list<StageData*> stages) {
    game->stageList.clear();
    for (StageData* data : stages) game->stageList.pushBack(data);
}

GameSprite* PlayFixture::spawnOrc() {
    play->createGameSprite(false);
    // The last target is taken for the new orc, so the answer is new only if createGameSprite()
    // added one.
    return play->targetableOrcs.empty() ? nullptr : play->targetableOrcs.at(play->targetableOrcs.size() - 1);
}

NoneBalloonSprite* PlayFixture::bombAt(Vec2 at, float dropSpeed, GestureRecognizer::GestureSymbolType symbol) {
    NoneBalloonSprite* bomb = NoneBalloonSprite::create();
    Armature* body = Armature::create("zhdan");
    bomb->addChild(body);
    bomb->setArmature(body);
    bomb->setSpriteType(Bomb);
    bomb->setPosition(at);
    // Fall speeds are negative because y grows upward; fallSpeed(0), for instance, is -4.
    bomb->setDropSpeed(dropSpeed);
    bomb->setSymbolType(symbol);
    play->addChild(bomb);
    play->activeSprites.pushBack(bomb);
    play->targetableOrcs.pushBack(bomb);
    return bomb;
}

Node* PlayFixture::tipsButton(int index) const {
    Scene* scene = game->getCurrentScene();
    if (!scene) return nullptr;
    Node* dialog = nullptr;
    for (Node* child : scene->getChildren()) {
        // No early exit: with several dialogs open, the last one in child order wins.
        if (child->getName() == "tipsLayer") dialog = child;
    }
    if (!dialog || dialog->getChildren().empty()) return nullptr;
    int seen = 0;
    for (Node* child : dialog->getChildren().front()->getChildren()) {
        // Other widgets do not use up an index, since `seen` moves only when the cast succeeds.
        if (dynamic_cast<ui::Button*>(child) && seen++ == index) return child;
    }
    return nullptr;
}

int PlayFixture::effectsNamed(const std::string& animation) const {
    int count = 0;
    for (Node* child : play->getChildren()) {
        if (auto* armature = dynamic_cast<Armature*>(child); armature && armature->getArmatureName() == animation) ++count;
    }
    return count;
}

int PlayFixture::soundsPlayed(const std::string& fileEnd) const {
    int count = 0;
    for (const auto& call : audio->calls()) {
        // The length test comes first because the unsigned subtraction below would wrap for a path
        // shorter than the ending.
        if (call.what == "play" && call.path.size() >= fileEnd.size() &&
            call.path.compare(call.path.size() - fileEnd.size(), fileEnd.size(), fileEnd) == 0)
            ++count;
    }
    return count;
}
