#include "app/GameController.h"

#include <engine/action/Actions.h>
#include <engine/base/Director.h>
#include <engine/base/GLView.h>
#include <engine/event/EventDispatcher.h>
#include <engine/event/EventListener.h>
#include <engine/platform/AudioEngine.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/UserDefault.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>

#include "app/ResourcePaths.h"
#include "gameplay/MainInterface.h"
#include "screens/CGInterface.h"
#include "screens/Cover.h"
#include "screens/GuideInterface.h"
#include "screens/Loading.h"
#include "text/GameLanguage.h"

using namespace engine;

GameController* GameController::controller = nullptr;

namespace {
constexpr float DESIGN_WIDTH = 720.0f;
constexpr float DESIGN_HEIGHT = 1280.0f;

/// The first scene of the process starts at once; later ones replace the running scene at frame end.
void showScene(Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

/// A new scene with the screen's layer in it; null when either could not be made.
Scene* sceneHolding(Layer* layer) {
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    if (scene) scene->addChild(layer);
    return scene;
}
}  // namespace

GameController* GameController::getInstance() {
    if (!controller) {
        // Stored before init runs: the loading steps inside init reach the controller through here.
        controller = new (std::nothrow) GameController();
        controller->init();
    }
    return controller;
}

void GameController::destroyInstance() {
    if (!controller) return;
    controller->cleanup();
    controller->release();
    controller = nullptr;
}

bool GameController::init() {
    Node::init();
    setResourcePath();
    readData();
    readSaveFile();
    gestureLibrary.push_back(GestureRecognizer::Spiral);  // the built-in gesture always ends the library
    loadSettings();
    text::startLanguage();
    return true;
}

void GameController::run() {
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(GLView::create("Brakkmarch"));
    director->setAnimationInterval(1.0 / 60.0);
    director->getOpenGLView()->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, ResolutionPolicy::NO_BORDER);

    // The controller is in no scene; without this its schedule and its key listener would stay paused.
    onEnter();
    scheduleUpdate();

    switchGameStatus(STATUS_COVER);
    warnIfProgressIsLost();
    UserDefault::getInstance().setBoolForKey("isRepeat", false);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

void GameController::update(float) {}

void GameController::switchGameStatus(GameStatus newStatus) {
    if (newStatus == gameStatus) return;
    preGameStatus = gameStatus;
    gameStatus = newStatus;

    switch (newStatus) {
    case STATUS_LOADING:
        // The loading layer covers whatever screen is shown; the scene and its layer stay.
        if (currentScene) currentScene->addChild(Loading::create());
        break;
    case STATUS_PLAYING: {
        // The play layer names itself through setCurrentShowLayer while its scene is built.
        setCurrentShowLayer(nullptr);
        Scene* scene = MainInterface::createScene();
        setCurrentScene(scene);
        if (scene) showScene(scene);
        break;
    }
    case STATUS_COVER: {
        Cover* cover = Cover::create();
        presentScene(sceneHolding(cover), cover);
        if (musicID != -1) AudioEngine::stop(musicID);
        // The title music always starts at full volume; only the settings slider scales running music.
        musicID = AudioEngine::play2d(getFilePath("coverfinal", SUFFIX_MP3), true, 1.0f);
        break;
    }
    case STATUS_CG: {
        CGInterface* intro = CGInterface::create();
        presentScene(sceneHolding(intro), intro);
        break;
    }
    case STATUS_LOGO:
        showLogo();
        break;
    case STATUS_GUIDE: {
        GuideInterface* tutorial = GuideInterface::create();
        presentScene(sceneHolding(tutorial), tutorial);
        break;
    }
    default:
        break;  // 2, 5 and unknown values are recorded but show nothing new
    }
}

void GameController::presentScene(Scene* scene, Layer* layer) {
    setCurrentScene(scene);
    setCurrentShowLayer(layer);
    if (scene) showScene(scene);
}

void GameController::showLogo() {
    Scene* scene = Scene::create();
    LayerColor* orange = LayerColor::create(Color4B(255, 171, 0, 255));
    scene->addChild(orange);
    presentScene(scene, orange);

    Size win = Director::getInstance()->getWinSize();
    if (Sprite* logo = Sprite::create(getFilePath("Tumblewick-final", SUFFIX_PNG))) {
        logo->setPosition(win.width / 2, win.height / 2);
        orange->addChild(logo);
    }
    AudioEngine::play2d(getFilePath("TumblewickLogo", SUFFIX_WAV), false, static_cast<float>(getSoundVolume()));
    orange->runAction(Sequence::create(FadeIn::create(0.5f), DelayTime::create(2.5f), FadeOut::create(0.5f),
                                       CallFunc::create([this] { switchCover(); })));
}

void GameController::switchCover() { switchGameStatus(STATUS_COVER); }

void GameController::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::KEY_BACK) return;
    HostBridge::callStaticVoidMethod("AppActivity", "exitGame1", "()V");
}

void GameController::moreGames() { HostBridge::callStaticVoidMethod("CppCallJava", "moreGames", "()V"); }
