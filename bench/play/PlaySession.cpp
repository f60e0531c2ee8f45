/*
 * Runs the real game inside the benchmark process by driving its process-wide singletons, so one
 * session has to end before the next begins. Construction sets up the surroundings, launches the
 * game and keeps a pointer to the play layer. Time then passes only through frame(), which
 * startRun() calls repeatedly to get past the countdown. fillField() and liftObjects() use the
 * play layer unchecked, so call them only after startRun() has returned true.
 */
#include "PlaySession.h"

#include <filesystem>

#include <engine/base/LoadedResources.h>
#include <engine/base/Director.h>
#include <engine/base/GLView.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/AudioEngine.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/Log.h>
#include <engine/platform/UserDefault.h>
#include <engine/render/Texture2D.h>

#include "app/GameController.h"
#include "gameplay/MainInterface.h"

using namespace engine;

namespace {
constexpr float FRAME = 1.0f / 60.0f;
// At this speed 600 frames lower an object by 12 pixels.
constexpr float SLOW_FALL = -0.02f;  ///< pixels per frame: slow enough to stay aloft while measured
}  // namespace

PlaySession::PlaySession(const std::string& saveDir) : m_saveDir(saveDir) {
    log::setDebugEnabled(false);
    m_clock.install();
    AudioEngine::setBackend(std::make_unique<RecordingAudioBackend>());
    std::filesystem::remove_all(m_saveDir);
    std::filesystem::create_directories(m_saveDir);
    FileUtils& files = FileUtils::getInstance();
    files.setDefaultResourceRootPath(BRAKKMARCH_ASSETS_DIR);
    files.setWritablePath(m_saveDir);
    UserDefault::destroyInstance();
    GLView* view = GLView::createWithFrameSize("play bench", Size(720, 1280));
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    Director::getInstance()->setOpenGLView(view);

    GameController* game = GameController::getInstance();
    game->run();
    frame();
    game->switchGameStatus(STATUS_PLAYING);
    frame();
    // The cast gives null when another layer is showing; startRun() then returns false.
    m_play = dynamic_cast<MainInterface*>(game->getCurrentShowLayer());
}

PlaySession::~PlaySession() {
    Director::getInstance()->reset();
    GameController::destroyInstance();
    UserDefault::destroyInstance();
    releaseLoadedResources();
    AudioEngine::setBackend(nullptr);
    m_clock.uninstall();
    // With an error code the removal reports failure instead of throwing, which would end the
    // program inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_saveDir, ignored);
}

void PlaySession::frame() {
    // The clock moves first, so code run by this frame already reads the new time.
    m_clock.advance(FRAME);
    Director::getInstance()->mainLoop(FRAME);
}

bool PlaySession::startRun() {
    if (!m_play || !m_play->ui.startButton) return false;
    for (int i = 0; i < 31; ++i) frame();
    ui::Button* start = m_play->ui.startButton;
    const Rect box = start->getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent converts its centre to the
    // world point that the touch needs.
    const Vec2 centre = start->getParent()->convertToWorldSpace(box.origin + Vec2(box.size.width / 2, box.size.height / 2));
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.dispatchTouchBegan(0, centre);
    events.dispatchTouchEnded(0, centre);
    // Gives up after 600 frames, ten seconds of game time.
    for (int i = 0; i < 600 && !m_play->touch.strokeInputEnabled; ++i) frame();
    return m_play->touch.strokeInputEnabled;
}

void PlaySession::fillField(int count, bool orcsOnly) {
    MainInterface& play = *m_play;
    StageData* data = play.stage.stageData;
    if (!data) return;
    // A busy stage: every spawn number brings something, fat orcs carry three balloons.
    data->setOrcNumber(100000);
    data->setFatOrcInterval(5);
    data->setWarlockInterval(4);
    data->balloonCounts = {3};
    data->balloonCountOdds = {100};
    data->setThinOrcGestureSet("0,1,2,3,4,5");
    data->setFatOrcGestureSet("0,1,2,3,4,5");
    data->setWarlockGestureSet("0,1,2,3,4,5");
    play.readStageLists();
    // Cleared after the lists are read, so these schedules hold only what the loop below adds.
    play.stage.helicopterSchedule.clear();
    play.stage.magicBallSchedule.clear();
    play.stage.magicBottleSchedule.clear();
    while (int(play.activeSprites.size()) < count) {
        const int n = play.stage.spawnedCount + 1;
        // Spawn numbers 6, 26, 46 go to the helicopter list and 16, 36, 56 to the bottle list,
        // each entered before its spawn call.
        if (!orcsOnly && n % 20 == 6) play.stage.helicopterSchedule.push_back(std::to_string(n));
        if (!orcsOnly && n % 20 == 16) play.stage.magicBottleSchedule.push_back(std::to_string(n));
        play.createGameSprite(false);
    }
    while (int(play.activeSprites.size()) > count) {
        GameSprite* extra = play.activeSprites.at(play.activeSprites.size() - 1);
        extra->removeFromParent();
        play.activeSprites.erase(play.activeSprites.size() - 1);
    }
    play.stage.spawnedCount = data->getOrcNumber();  // the wave spawns nothing more
    liftObjects();
}

void PlaySession::liftObjects() {
    MainInterface& play = *m_play;
    for (size_t i = 0; i < play.activeSprites.size(); ++i) {
        GameSprite* object = play.activeSprites.at(i);
        if (object->getFlySpeed() != 0.0f) {
            object->setPositionX(700.0f);  // flyers start their crossing again
            continue;
        }
        // The place depends only on the index, so every lift gives the same layout: index 6 lands
        // at x 80 + 582 % 560 = 102, y 400 + 786 % 700 = 486.
        object->setPosition(80.0f + float((i * 97) % 560), 400.0f + float((i * 131) % 700));
        object->setDropSpeed(SLOW_FALL);
    }
}
