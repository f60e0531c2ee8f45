// How much faster than real time the game plays itself: a headless autoplay run (the good player,
// from a first launch through the title, the intro and the tutorial into play) without drawing, and
// the same with the SDL software renderer drawing every frame at 720 x 1280. Reported as the
// real-time factor (game seconds per wall second; goals: at least 200 without drawing, 5 with) and
// the frames per second. The launch is not timed.
//
//   autoplay_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <engine/backend/sdl/SdlRenderer.h>
#include <engine/base/Director.h>
#include <engine/platform/HeadlessSession.h>
#include <engine/platform/Log.h>

#include "autoplay/AutoPlayer.h"
#include "support/GameHarness.h"

namespace {

constexpr double FRAMES_PER_SECOND = 60.0;

/// One autoplay run of `frames` frames; draws every frame when `draw`. Wall seconds of the frames.
double playRun(long seed, int frames, bool draw) {
    GameHarness game(GameHarnessOptions().withSeed(seed));
    AutoPlayer player(AutoplaySkill::GOOD, uint64_t(seed));
    std::unique_ptr<engine::SdlRenderer> renderer = draw ? engine::SdlRenderer::createOffscreen(720, 1280) : nullptr;
    engine::Director* director = engine::Director::getInstance();
    engine::HeadlessSession& session = game.headless();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        player.beforeFrame(unsigned(frame), director->getInputQueue());
        session.stepFrame();
        if (renderer) director->drawScene(*renderer);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    renderer.reset();
    return seconds;
}

void runBenchmark(benchmark::State& bench, bool draw) {
    engine::log::setDebugEnabled(false);
    const int frames = static_cast<int>(bench.range(0));
    double wall = 0.0;
    long seed = 1;
    for (auto _ : bench) {
        const double seconds = playRun(seed++, frames, draw);
        bench.SetIterationTime(seconds);
        wall += seconds;
    }
    const double played = double(frames) * double(bench.iterations());
    bench.counters["realtime_factor"] = played / FRAMES_PER_SECOND / wall;
    bench.counters["frames_per_s"] = played / wall;
    engine::log::setDebugEnabled(true);
}

/// Ten minutes of game time, nothing drawn: what `brakkmarch --headless --autoplay` does.
void BM_AutoplayHeadless(benchmark::State& bench) { runBenchmark(bench, false); }
BENCHMARK(BM_AutoplayHeadless)->Arg(36000)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

/// Two minutes of game time, every frame drawn by the software renderer.
void BM_AutoplayDrawingEveryFrame(benchmark::State& bench) { runBenchmark(bench, true); }
BENCHMARK(BM_AutoplayDrawingEveryFrame)->Arg(7200)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
