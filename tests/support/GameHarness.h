#pragma once
// GameHarness: the real game, launched in process and headless, driven through the remote-control
// interface as a player would drive it. Scenario tests build on it:
//
//   GameHarness game(GameHarnessOptions().inPlay());
//   ASSERT_TRUE(game.launched()) << game.launchError();
//   game.command("step 60");
//   nlohmann::json state = game.command("stroke 100,600 300,600 500,600");
//
// Each harness starts from nothing: a fresh temporary save folder (removed afterwards), the packaged
// assets of the build, the manual clock at the seed, and the C library's random generator as a new
// process has it, so that a scenario replays exactly. The Java host's methods are recorded instead of
// run (hostCalls()); a test decides for itself what "leave the game" means.
//
// Only one harness may exist at a time: the game's controller and the engine's services are
// process-wide. The destructor tears all of them down (scenes, listeners, the controller, the
// delegate, the save store, caches), so the next harness, or the next test, sees none of it.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/platform/Clock.h>

class GameController;
class RemoteSession;
namespace engine {
class HeadlessSession;
namespace testing {
class TempDirectory;
}
}  // namespace engine

/// What the harness launches; chain the setters: GameHarnessOptions().inPlay().withSeed(42).
struct GameHarnessOptions {
    /// Seconds on the manual clock at launch (`--seed`).
    long seed = engine::clock::ManualClock::DEFAULT_START.seconds;
    /// Straight to the play screen (`--start play`); it runs from the first frame on.
    bool startInPlay = false;
    /// Tables from this folder (`--data DIR`); empty: the packaged ones.
    std::string dataDir;
    /// A save folder to reuse (a second launch over the first one's saves); empty: a fresh one.
    std::filesystem::path saveDir;

    /// The language of the run (`--lang`): "en" or "zh"; empty: English, as a system without a locale.
    std::string lang;

    GameHarnessOptions& withSeed(long seconds) { seed = seconds; return *this; }
    GameHarnessOptions& inLanguage(std::string code) { lang = std::move(code); return *this; }
    GameHarnessOptions& inPlay() { startInPlay = true; return *this; }
    GameHarnessOptions& withData(std::string folder) { dataDir = std::move(folder); return *this; }
    GameHarnessOptions& withSaveDir(std::filesystem::path folder) { saveDir = std::move(folder); return *this; }
};

class GameHarness {
public:
    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// The game is running. When false, launchError() says why, commands answer an error, and
    /// session() and controller() must not be called.
    bool launched() const { return m_launched; }
    const std::string& launchError() const { return m_launchError; }

    /// One command line through the interface, its answer parsed.
    nlohmann::json command(const std::string& line);
    /// The same answer as the raw line (what the process would print).
    std::string commandLine(const std::string& line);
    nlohmann::json state() const;
    RemoteSession& session() { return *m_remote; }
    /// The headless session under the interface, for a test that steps frames itself (a built-in
    /// player feeding the input queue before each frame).
    engine::HeadlessSession& headless() { return *m_game; }

    GameController& controller() const;
    /// Java host calls made so far, as "AppActivity.exitGame1".
    const std::vector<std::string>& hostCalls() const { return m_hostCalls; }
    /// The save folder in use.
    const std::filesystem::path& saveDir() const { return m_saveDir; }

private:
    void launch(const GameHarnessOptions& options);
    void tearDown();

    std::unique_ptr<engine::testing::TempDirectory> m_ownSaveDir;  ///< the fresh save folder, when no folder was given
    std::filesystem::path m_saveDir;
    std::unique_ptr<engine::HeadlessSession> m_game;
    std::unique_ptr<RemoteSession> m_remote;
    std::vector<std::string> m_hostCalls;
    bool m_launched = false;
    std::string m_launchError;
};
