/*
 * Runs the real game inside a test, one frame at a time, on a 720 by 1280 view with audio that is
 * only recorded. SetUp prepares an empty save directory, launch starts the game on it, and step
 * and tap drive it. shutDown ends the game but keeps the saves, so a test can launch again as a
 * returning player; TearDown then removes them.
 */
#include "FrontEndFixture.h"

#include <memory>

#include <unistd.h>

#include <engine/base/LoadedResources.h>
#include <engine/base/Director.h>
#include <engine/base/GLView.h>
#include <engine/base/Ref.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/UserDefault.h>
#include <engine/render/Texture2D.h>
#include <engine/scene/Scene.h>
#include "text/GameLanguage.h"

using namespace engine;

void FrontEndTest::SetUp() {
    // The process id keeps test processes running side by side out of each other's saves.
    saveDir = std::filesystem::temp_directory_path() / ("brakkmarch-screens-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    FileUtils& files = FileUtils::getInstance();
    files.purge();
    files.setDefaultResourceRootPath(BRAKKMARCH_ASSETS_DIR);
    files.setWritablePath(saveDir.string() + "/");
}

void FrontEndTest::TearDown() {
    // Does nothing if the test has already shut the game down. It comes first so that the game
    // ends while its audio backend and save directory still exist.
    shutDown();
    AudioEngine::setBackend(nullptr);
    HostBridge::clearRegisteredMethods();
    FileUtils::getInstance().setWritablePath("");
    FileUtils::getInstance().purge();
    std::filesystem::remove_all(saveDir);
}

GameController* FrontEndTest::launch() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The engine takes ownership on the next line, so this pointer is valid only until the backend
    // is replaced. Each launch brings a new recorder, and playsOf counts from the latest launch.
    audio = backend.get();
    AudioEngine::setBackend(std::move(backend));
    UserDefault::destroyInstance();
    Director::getInstance()->setOpenGLView(GLView::createWithFrameSize("screens", Size(720, 1280)));
    game = GameController::getInstance();
    game->run();
    step();
    return game;
}

void FrontEndTest::shutDown() {
    if (!game) return;
    Director::getInstance()->reset();
    GameController::destroyInstance();
    game = nullptr;
    UserDefault::destroyInstance();
    releaseLoadedResources();
    text::resetLanguage();
    FileUtils::getInstance().setDefaultResourceRootPath(BRAKKMARCH_ASSETS_DIR);
}

void FrontEndTest::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.0f / 60.0f);
}

// Tests the condition before each step and returns how many frames were needed, 0 if it already
// held. With maxFrames 2 it looks after 0, 1 and 2 frames, then gives -1.
int FrontEndTest::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame <= maxFrames; ++frame) {
        if (done()) return frame;
        step();
    }
    return -1;
}

void FrontEndTest::tap(Vec2 point) {
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.dispatchTouchBegan(0, point);
    events.dispatchTouchEnded(0, point);
}

Vec2 FrontEndTest::centreOf(const Node* node) {
    const Size size = node->getContentSize();
    // Converting the local centre takes in the node's scale and its parents', so a tap lands on
    // the button as drawn.
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Scene* FrontEndTest::runningScene() { return Director::getInstance()->getRunningScene(); }

std::string FrontEndTest::shownLayer() {
    Scene* scene = runningScene();
    if (!scene || scene->getChildren().empty()) return "none";
    return scene->getChildren().back()->getDescription();
}

int FrontEndTest::playsOf(const std::string& fileEnd) const {
    int count = 0;
    // Only the end of the path is compared, so the folder does not matter.
    for (const auto& call : audio->calls())
        if (call.what == "play" && call.path.ends_with(fileEnd)) ++count;
    return count;
}
