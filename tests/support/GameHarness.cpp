/*
 * Brings the whole game up inside the test process and takes it down again. The constructor claims
 * a process-wide flag, then launches in a fixed order: folders and services first, then the game's
 * launch options, the native entry, the headless session and last the remote interface. Commands
 * and state queries go through that interface, so its absence marks a failed launch and is
 * answered with an error. Tear-down serves a full launch, a failed one and one that threw.
 */
#include "support/GameHarness.h"

#include <cstdlib>
#include <stdexcept>

#include <engine/base/LoadedResources.h>
#include <engine/backend/sdl/SdlHost.h>
#include <engine/base/Director.h>
#include <engine/base/Ref.h>
#include <engine/platform/AudioEngine.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/HeadlessSession.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/UserDefault.h>
#include <engine/render/TextRasterizer.h>
#include <engine/render/Texture2D.h>

#include "app/GameController.h"
#include "app/NativeEntry.h"
#include "common/DataUtil.h"
#include "gameplay/MainInterface.h"
#include "remote/GameLaunch.h"
#include "remote/RemoteSession.h"
#include "platform/TempDirectory.h"

namespace {

// Stays true until tear-down has finished, since the services it guards are in use until then.
bool harnessAlive = false;

/// The state of the C library's 48-bit generator in a process that never seeded it.
constexpr long FRESH_PROCESS_SEED = 0x1234ABCD;

}  // namespace

GameHarness::GameHarness(GameHarnessOptions options) {
    // Thrown before the flag is touched, so the harness that already exists keeps its claim and
    // its services.
    if (harnessAlive) throw std::logic_error("only one GameHarness may exist at a time");
    harnessAlive = true;
    try {
        launch(options);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the clean-up is
        // done here. A launch that fails without throwing leaves a complete object, and its
        // destructor cleans up.
        tearDown();
        harnessAlive = false;
        throw;
    }
}

GameHarness::~GameHarness() {
    tearDown();
    harnessAlive = false;
}

void GameHarness::launch(const GameHarnessOptions& options) {
    if (options.saveDir.empty()) m_ownSaveDir = std::make_unique<engine::testing::TempDirectory>();
    m_saveDir = m_ownSaveDir ? m_ownSaveDir->path() : options.saveDir;

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(BRAKKMARCH_ASSETS_DIR);
    files.setWritablePath(m_saveDir.string());
    engine::installSdlTextRendering();  // labels measure as in the real game
    ::srand48(FRESH_PROCESS_SEED);
    ableToTouch = false;  // the play field's gate is process-wide: closed, as in a new process
    for (const char* method : {"AppActivity.exitGame1", "CppCallJava.exitGame", "CppCallJava.moreGames"}) {
        const std::string name = method;
        const size_t dot = name.find('.');
        // "AppActivity.exitGame1" is split into class and method; "()V" means no arguments and no
        // result. The callback holds `this`, so tear-down must clear it before the harness goes.
        engine::HostBridge::registerStaticMethod(name.substr(0, dot), name.substr(dot + 1), "()V",
                                                 [this, name] { m_hostCalls.push_back(name); });
    }

    GameLaunchOptions launchOptions;
    // The seed sets only the clock. The random generator above starts from its fixed state
    // whatever the seed is.
    launchOptions.clockStart = engine::clock::WallTime{options.seed, 0};
    launchOptions.startInPlay = options.startInPlay;
    launchOptions.dataDir = options.dataDir;
    launchOptions.lang = options.lang;
    if (!prepareGameLaunch(launchOptions, m_launchError)) return;

    brakkmarchNativeInit();
    m_game = std::make_unique<engine::HeadlessSession>(*brakkmarchDelegate(), launchOptions.clockStart);
    if (!m_game->launch()) {
        // The launch may fail before there is a controller, hence the null check; a data error is
        // preferred as the more exact reason.
        const GameController* game = GameController::controller;
        m_launchError = game && !game->getDataError().empty() ? game->getDataError() : "the launch failed";
        return;
    }
    finishGameLaunch(launchOptions);
    // Made last, so that a non-null `m_remote` means that every earlier step succeeded.
    m_remote = std::make_unique<RemoteSession>(*m_game);
    m_launched = true;
}

void GameHarness::tearDown() {
    // The interface refers to the session, so it goes first. Resetting a pointer that was not
    // filled does nothing, which lets this run after a launch that stopped early.
    m_remote.reset();
    engine::Director::getInstance()->reset();
    GameController::destroyInstance();
    m_game.reset();  // gives the wall clock back
    brakkmarchNativeShutdown();
    engine::AudioEngine::setBackend(nullptr);
    engine::UserDefault::destroyInstance();
    DataUtil::closeDB();
    engine::HostBridge::clearRegisteredMethods();
    engine::TextRasterizer::set(nullptr);
    engine::releaseLoadedResources();
    resetGameLaunch();
    engine::FileUtils::getInstance().setWritablePath("");
    // Last, after the save store and the database are closed and the writable path no longer
    // points into the folder.
    m_ownSaveDir.reset();
}

nlohmann::json GameHarness::command(const std::string& line) { return nlohmann::json::parse(commandLine(line)); }

std::string GameHarness::commandLine(const std::string& line) {
    // The error is JSON too, so `command` can parse it like any other answer.
    if (!m_remote) return nlohmann::json{{"error", "the game did not launch: " + m_launchError}}.dump();
    return m_remote->execute(line);
}

nlohmann::json GameHarness::state() const {
    if (!m_remote) return nlohmann::json{{"error", "the game did not launch: " + m_launchError}};
    return m_remote->state();
}

GameController& GameHarness::controller() const { return *GameController::controller; }
