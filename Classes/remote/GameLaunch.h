#pragma once
// How a scripted run starts the game: the options every desktop run accepts beyond the defaults, for
// tests, benchmarks and tools that need a known start.
//   --seed N      the manual wall clock (headless or in the window) starts at N seconds, so the same seed
//                 and input replay exactly;
//   --start play  the play screen straight after launch, as if title, intro and tutorial were done;
//   --data DIR    the stage, enemy and item tables from DIR instead of the packaged ones;
//   --lang en|zh  the game speaks this language for the run, whatever the system's or the saved choice.

#include <string>

#include <engine/platform/Clock.h>

struct GameLaunchOptions {
    engine::clock::WallTime clockStart = engine::clock::ManualClock::DEFAULT_START;
    bool startInPlay = false;
    std::string dataDir;  ///< empty: the packaged tables
    std::string lang;     ///< "en" or "zh"; empty: the saved choice, else the system's language
};

/// The largest seed: the start still fits the 32-bit seconds the game reads from the clock
/// (getSeconds).
inline constexpr long MAX_SEED_SECONDS = 2147483647L;

/// Before launch. Checks dataDir as `--check-data` does and, when it is good, makes the controller
/// read its tables from there; sets the run's language. False with the reason in `error` when the
/// folder cannot be played with or the language is neither "en" nor "zh".
bool prepareGameLaunch(const GameLaunchOptions& options, std::string& error);

/// Straight after a successful launch: enters the play status when startInPlay is set. The play scene
/// takes over at the end of the first frame, as every scene change does.
void finishGameLaunch(const GameLaunchOptions& options);

/// Forgets what prepareGameLaunch set up (tests that launch several games in one process).
void resetGameLaunch();
