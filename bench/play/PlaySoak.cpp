// A ten-minute headless play run (36000 frames of 1/60 s), reporting the process's memory once a
// minute: the resident size now and its peak so far. A scripted player keeps the run going: it bursts
// the balloons of every orc that has come down past the middle of the screen, sets off the bombs, and
// pays for a revival (or goes through the results and starts again) when something reaches the ground.
// The airship battles run out their time, so every stage of the tuning comes round, endlessly.
//
//   play_soak [--minutes N] [--draw]
//
// --draw also draws every frame with the SDL software renderer at 720 x 1280 (textures and text
// included in the memory); without it the run is what `brakkmarch --headless` does.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <engine/backend/sdl/SdlRenderer.h>
#include <engine/backend/sdl/SdlTextRasterizer.h>
#include <engine/base/Director.h>
#include <engine/render/TextRasterizer.h>

#include "PlaySession.h"
#include "app/GameController.h"
#include "gameplay/MainInterface.h"

using namespace engine;

namespace {

constexpr int FRAMES_PER_MINUTE = 60 * 60;
constexpr float REACH = 900.0f;  ///< the scripted player bursts what has come down below this height

/// "VmRSS" or "VmHWM" of this process, in megabytes.
double memoryMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field) + 1) / 1024.0;
    }
    return 0.0;
}

/// One frame's worth of the scripted player.
void playOneFrame(MainInterface& play) {
    if (play.playPhase == PHASE_DEFEATED) {
        if (play.animationStep == MainInterface::STEP_DEFEAT && GameController::getInstance()->getMoney() >= 10000) {
            GameController::getInstance()->updateMoney(-10000);
            play.relive();
        }
        return;
    }
    if (play.playPhase == PHASE_OPENING && play.animationStep == MainInterface::STEP_READY) {
        play.startGameCallF(play.ui.startButton, ui::Widget::TouchEventType::ENDED);
        return;
    }
    const std::vector<GameSprite*> field(play.activeSprites.begin(), play.activeSprites.end());
    for (GameSprite* object : field) {
        if (object->getPositionY() > REACH || object->landed) continue;
        if (isOrcKind(object->getSpriteType()) && !object->balloons.empty()) {
            const std::vector<Balloon*> balloons(object->balloons.begin(), object->balloons.end());
            for (Balloon* balloon : balloons) play.balloonCrack(balloon, false, 0.0f);
            object->balloons.clear();
            play.orcDrop(object, MainInterface::DROP_POPPED);
        } else if (object->getSpriteType() == Bomb && object->getDropSpeed() < 0.0f) {
            play.bombExplode(static_cast<NoneBalloonSprite*>(object));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int minutes = 10;
    bool draw = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--minutes") && i + 1 < argc) {
            minutes = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--draw")) {
            draw = true;
        } else {
            std::fprintf(stderr, "usage: play_soak [--minutes N] [--draw]\n");
            return 2;
        }
    }
    if (draw) SdlTextRasterizer::install();
    int stagesSeen = 0;
    {
        PlaySession session((std::filesystem::temp_directory_path() / "brakkmarch-soak").string());
        MainInterface* play = session.play();
        if (!play || !session.startRun()) {
            std::fprintf(stderr, "play_soak: play did not begin\n");
            return 1;
        }
        std::unique_ptr<SdlRenderer> renderer = draw ? SdlRenderer::createOffscreen(720, 1280) : nullptr;
        std::printf("minute  rss_MB  peak_MB  stage  objects  frames_per_s\n");
        const auto start = std::chrono::steady_clock::now();
        auto lap = start;
        for (int minute = 1; minute <= minutes; ++minute) {
            for (int frame = 0; frame < FRAMES_PER_MINUTE; ++frame) {
                playOneFrame(*play);
                session.frame();
                if (renderer) Director::getInstance()->drawScene(*renderer);
                stagesSeen = std::max(stagesSeen, play->stage.stageCounter);
            }
            const auto now = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(now - lap).count();
            lap = now;
            std::printf("%6d  %6.1f  %7.1f  %5d  %7zu  %12.0f\n", minute, memoryMegabytes("VmRSS:"), memoryMegabytes("VmHWM:"),
                        play->stage.stageCounter, play->activeSprites.size(), FRAMES_PER_MINUTE / seconds);
            std::fflush(stdout);
        }
        const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%d minutes of play in %.1f s; %d stages reached; kills by kind %d %d %d %d %d\n", minutes, total, stagesSeen,
                    play->results.killsByKind[0], play->results.killsByKind[1], play->results.killsByKind[2],
                    play->results.killsByKind[3], play->results.killsByKind[4]);
        renderer.reset();
    }
    if (draw) TextRasterizer::set(nullptr);
    return 0;
}
