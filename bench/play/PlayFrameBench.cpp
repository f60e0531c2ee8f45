// The cost of a play frame. Two measurements, each reporting the median and 95th percentile of single
// frames:
//  - BM_PlayFrameLogic: the play layer's frame with 60 objects on the field (frame step, timers,
//    actions, skeletal animation), no drawing; the goal is a median below 0.17 ms, 1% of a 60 Hz frame.
//  - BM_BusyPlayFrameDrawn: a busy frame (background, clouds, 30 orcs with balloons, the warning banner,
//    the labels) stepped and drawn by the SDL software renderer at 720 x 1280; goal below 5.5 ms.
// With PLAY_BENCH_SCREENSHOT=file.png the busy frame is also written as a picture, to look at.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/backend/sdl/SdlRenderer.h>
#include <engine/backend/sdl/SdlTextRasterizer.h>
#include <engine/base/Director.h>
#include <engine/render/TextRasterizer.h>
#include <engine/ui/ActionTimeline.h>
#include <engine/scene/Scene.h>

#include "PlaySession.h"
#include "gameplay/MainInterface.h"

using namespace engine;

namespace {

constexpr int LIFT_EVERY = 600;  ///< frames between putting the objects back up (not timed)

std::string scratchDir(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("brakkmarch-bench-") + name)).string();
}

template <class Work>
void timeFrames(benchmark::State& state, PlaySession& session, Work work) {
    std::vector<double> milliseconds;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % LIFT_EVERY == 0) {
            state.PauseTiming();
            session.liftObjects();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds.empty() ? 0.0 : milliseconds[milliseconds.size() / 2];
    state.counters["p95_ms"] = milliseconds.empty() ? 0.0 : milliseconds[milliseconds.size() * 95 / 100];
    state.counters["objects"] = double(session.play()->activeSprites.size());
}

void BM_PlayFrameLogic(benchmark::State& state) {
    PlaySession session(scratchDir("logic"));
    if (!session.startRun()) {
        state.SkipWithError("play did not begin");
        return;
    }
    session.fillField(60);
    for (int i = 0; i < 120; ++i) session.frame();  // animations settle, the first casts begin
    session.liftObjects();
    // What the measured frames must really do: move the objects and pose their skeletons.
    GameSprite* first = session.play()->activeSprites.at(0);
    const float startY = first->getPositionY();
    const float startPose = first->getArmature()->getAnimation()->getCurrentFrame();
    timeFrames(state, session, [&] { session.frame(); });
    state.counters["first_moved_px"] = startY - first->getPositionY();
    state.counters["first_pose_changed"] = first->getArmature()->getAnimation()->getCurrentFrame() != startPose;
}
BENCHMARK(BM_PlayFrameLogic)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BusyPlayFrameDrawn(benchmark::State& state) {
    SdlTextRasterizer::install();
    {
        PlaySession session(scratchDir("drawn"));
        if (!session.startRun()) {
            state.SkipWithError("play did not begin");
            return;
        }
        session.fillField(30);
        MainInterface* play = session.play();
        // The warning banner as the countdown shows it, over the busy field.
        if (play->ui.playUITimeline) play->ui.playUITimeline->applyFrame(130);
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(720, 1280);
        Director& director = *Director::getInstance();
        for (int i = 0; i < 60; ++i) {  // every texture uploaded, every label drawn once
            session.frame();
            director.drawScene(*renderer);
        }
        session.liftObjects();
        if (const char* picture = std::getenv("PLAY_BENCH_SCREENSHOT")) {
            director.drawScene(*renderer);
            renderer->saveScreenshot(picture);
        }
        timeFrames(state, session, [&] {
            session.frame();
            director.drawScene(*renderer);
        });
        state.counters["draw_calls"] = double(renderer->getDrawCallCount());
        renderer.reset();
    }
    TextRasterizer::set(nullptr);
}
BENCHMARK(BM_BusyPlayFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
