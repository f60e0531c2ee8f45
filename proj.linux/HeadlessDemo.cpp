/*
 * Expands the demo switch into ordinary run options, and after the run prints what was played and
 * which picture files to look for. The first half works on the parsed options before anything is
 * launched. The second reads the game's statistics through the global controller, so it must be
 * called while that controller still exists.
 */
#include "HeadlessDemo.h"

#include <cstdio>
#include <filesystem>
#include <numeric>

#include <engine/backend/sdl/SdlHeadlessCapture.h>

#include "app/GameController.h"

bool applyDemoOptions(HostOptions& options, std::string& error) {
    if (options.demoDir.empty()) return true;
    // Autoplay is tested here before it is switched on below, so a true value can only come from
    // the command line.
    if (options.remote || !options.replayPath.empty() || options.autoplay || options.startGiven ||
        !options.saveDir.empty() || !options.screenshotPath.empty() || options.screenshotEvery > 0) {
        error = "--demo plays by itself on a scratch save and takes its own pictures; --remote, --replay, --autoplay, "
                "--start, --save-dir and the screenshot options do not go with it";
        return false;
    }
    options.headless = true;
    // Besides starting the player, this lets --skill through the later check in parseHostOptions,
    // which refuses a skill without autoplay.
    options.autoplay = true;
    options.launch.startInPlay = true;
    if (!options.framesGiven) options.frames = DEMO_FRAMES;
    // It plays all its frames: a lost run does not end it, the autoplay starts the next from the prop panel.
    options.framesGiven = true;
    options.screenshotEvery = DEMO_PICTURE_EVERY;
    options.screenshotDir = options.demoDir;
    options.screenshotPath = (std::filesystem::path(options.demoDir) / "last.png").string();
    return true;
}

void printDemoFigures(const HostOptions& options, int frames) {
    const GameController* game = GameController::controller;
    if (!game) return;
    const RunStatistics& run = game->runStatistics;
    const auto& kills = run.killsByKind;
    const int allKills = std::accumulate(kills.begin(), kills.end(), 0);
    // The score of the run still in play, else the best banked one.
    const long score = run.scoreInPlay > 0 ? run.scoreInPlay : run.scoreBest;
    std::printf("demo: the autoplay player (%s) played %d frames, %.0f s of game time, on a scratch save\n",
                autoplaySkillName(options.skill), frames, frames / 60.0);
    std::printf("demo: stages cleared %d (reached stage %d), kills %d (thin orcs %d, fat orcs %d, warlocks %d, bombs %d, "
                "airships %d), score %ld, strokes %d (%d recognized), defeats %zu\n",
                run.stagesCleared, run.stageReached, allKills, kills[0], kills[1], kills[2], kills[3], kills[4], score,
                run.strokesDrawn, run.strokesRecognized, run.defeats.size());
    std::printf("demo: pictures:");
    // This repeats the capture's schedule instead of listing the folder: 3600 frames name pictures
    // at 600, 1200 and so on to 3600, while a 500-frame run names only the last frame.
    for (int frame = DEMO_PICTURE_EVERY; frame <= frames; frame += DEMO_PICTURE_EVERY)
        std::printf(" %s", engine::SdlHeadlessCapture::periodicPicturePath(options.screenshotDir, frame).c_str());
    std::printf(" %s (the last frame)\n", options.screenshotPath.c_str());
}
