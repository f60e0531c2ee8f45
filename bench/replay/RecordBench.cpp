// The cost of records. A replay reads its whole record before the first frame, so a long run's record
// must read fast; a recorded run writes one line per input event, which must not weigh on its frames.
// Figures: the time to read a record of N events, and one frame with one touch event stepped on the
// director with and without a recorder watching the queue.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include <engine/base/Director.h>
#include <engine/event/InputQueue.h>
#include <engine/platform/InputRecord.h>
#include <engine/platform/InputRecorder.h>
#include <engine/scene/Scene.h>

namespace {

using Kind = engine::InputEvent::Kind;

const engine::RecordFormat FORMAT{"bench-record", 1};

/// A record of `events` events: strokes of 30 points drawn with the window's fractional coordinates,
/// one point a frame, a stroke every second.
std::string longRecord(int events) {
    std::string text = "bench-record 1\nseed 1767225600\nstart play\n";
    unsigned frame = 0;
    for (int i = 0; i < events; ++i) {
        const int point = i % 30;
        const Kind kind = point == 0 ? Kind::TOUCH_BEGAN : point == 29 ? Kind::TOUCH_ENDED : Kind::TOUCH_MOVED;
        const engine::Vec2 at(100.0f + static_cast<float>(point) * 17.333f, 600.0f + static_cast<float>(i % 7) / 3.0f);
        text += engine::formatRecordedInput({frame, engine::InputEvent::touch(kind, 0, at)}) + "\n";
        frame += point == 29 ? 31 : 1;
    }
    return text + "end " + std::to_string(frame + 1) + "\n";
}

void BM_ReadRecord(benchmark::State& bench) {
    const std::string text = longRecord(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        std::istringstream in(text);
        std::string error;
        auto record = engine::readInputRecord(in, FORMAT, error);
        if (!record) bench.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(record);
    }
    bench.counters["record_bytes"] = static_cast<double>(text.size());
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
// 600 events: a minute of busy drawing; 36000: ten minutes of drawing without a pause.
BENCHMARK(BM_ReadRecord)->Arg(600)->Arg(36000)->Unit(benchmark::kMillisecond);

/// One frame on an empty scene that carries one touch event, recorded into a file or not.
void BM_FrameWithOneTouchEvent(benchmark::State& bench) {
    const bool recording = bench.range(0) != 0;
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    const std::string path =
        (std::filesystem::temp_directory_path() / ("brakkmarch-bench-" + std::to_string(::getpid()) + ".record")).string();
    engine::InputRecorder recorder;
    std::string error;
    if (recording) {
        if (!recorder.open(path, error)) bench.SkipWithError(error.c_str());
        recorder.start(FORMAT, {{"seed", "1"}}, director->getInputQueue());
    }
    float x = 0.0f;
    for (auto _ : bench) {
        x += 0.37f;
        director->getInputQueue().push(engine::InputEvent::touch(Kind::TOUCH_MOVED, 0, engine::Vec2(x, 640.5f)));
        director->mainLoop(1.0f / 60.0f);
    }
    if (recording && !recorder.finish(director->getTotalFrames(), error)) bench.SkipWithError(error.c_str());
    std::remove(path.c_str());
    director->reset();
}
BENCHMARK(BM_FrameWithOneTouchEvent)->ArgName("recorded")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
