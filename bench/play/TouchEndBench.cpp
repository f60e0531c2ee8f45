// The cost of lifting the finger: from the touch-ended event to the last burst of the stroke, on a field of
// 30 orcs (thin orcs, warlocks and fat orcs of three balloons, symbols 0 to 5). Each measured lift ends a
// stroke drawn from the templates for the symbol of an orc in reach, so the path is the whole of it:
// the sparkles removed, the recognizer, the trail's fade set up, the symbol applied (every balloon that
// shows it bursts with its effect and sound, carriers fall, the combo shows), and the debug lines the
// game writes. The goal is a median below 0.5 ms. The stroke's down and moves, and the refilling of the
// field between lifts, are not measured.
//
//   BM_TouchEndRecognizedStroke  a good stroke, applied; reports median_us, p95_us and the balloons burst per lift
//   BM_TouchEndWeakStroke        a scribble the recognizer refuses: recognition and the red fade only

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/Log.h>

#include "PlaySession.h"
#include "gameplay/MainInterface.h"
#include "remote/StrokeMaker.h"

using namespace engine;

namespace {

constexpr int ORCS = 30;
const Rect HAND_BOX(210, 420, 300, 300);

std::string scratchDir(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("brakkmarch-bench-") + name)).string();
}

/// The field full again: the orcs that fell go, new ones come, all back up where they can be hit.
void refill(PlaySession& session) {
    MainInterface& play = *session.play();
    for (size_t i = play.activeSprites.size(); i-- > 0;) {
        GameSprite* orc = play.activeSprites.at(i);
        if (!orc->dropping) continue;
        play.targetableOrcs.eraseObject(orc);
        orc->removeFromParent();
        play.activeSprites.erase(i);
    }
    session.fillField(ORCS, true);
}

/// The first balloon symbol of an orc whose balloons can be hit now.
GestureRecognizer::GestureSymbolType symbolInReach(const MainInterface& play) {
    for (const GameSprite* orc : play.activeSprites) {
        if (!orc->balloons.empty() && orc->getPositionY() < 800.0f) return orc->balloons.at(0)->getSymbolType();
    }
    return GestureRecognizer::HorizontalLine;
}

size_t balloonsOnTheField(const MainInterface& play) {
    size_t balloons = 0;
    for (const GameSprite* orc : play.activeSprites) balloons += orc->balloons.size();
    return balloons;
}

/// Down and moves of a stroke, as the finger gives them before it lifts.
void drawWithoutLifting(const GestureRecognizer::Path& stroke) {
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.dispatchTouchBegan(0, stroke.front());
    for (size_t i = 1; i < stroke.size(); ++i) events.dispatchTouchMoved(0, stroke[i]);
}

template <class MakeStroke>
void timeLifts(benchmark::State& state, const char* name, MakeStroke makeStroke) {
    PlaySession session(scratchDir(name));
    if (!session.startRun()) {
        state.SkipWithError("play did not begin");
        return;
    }
    log::setDebugEnabled(true);  // the lines the game writes are part of the path
    session.fillField(ORCS, true);
    for (int i = 0; i < 60; ++i) session.frame();  // animations settle
    MainInterface& play = *session.play();
    std::vector<double> microseconds;
    long burst = 0;
    uint32_t seed = 0;
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        refill(session);
        const GestureRecognizer::Path stroke = makeStroke(play, ++seed);
        drawWithoutLifting(stroke);
        const size_t before = balloonsOnTheField(play);
        const auto start = std::chrono::steady_clock::now();
        events.dispatchTouchEnded(0, stroke.back());
        const auto end = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(elapsed);
        microseconds.push_back(elapsed * 1e6);
        burst += long(before) - long(balloonsOnTheField(play));
        session.frame();
    }
    log::setDebugEnabled(false);
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds.empty() ? 0.0 : microseconds[microseconds.size() / 2];
    state.counters["p95_us"] = microseconds.empty() ? 0.0 : microseconds[microseconds.size() * 95 / 100];
    state.counters["burst_per_lift"] = microseconds.empty() ? 0.0 : double(burst) / double(microseconds.size());
    state.counters["orcs"] = double(play.activeSprites.size());
}

void BM_TouchEndRecognizedStroke(benchmark::State& state) {
    timeLifts(state, "touch-end", [](const MainInterface& play, uint32_t seed) {
        strokemaker::StrokeStyle style;
        style.seed = seed;
        return strokemaker::makeStroke(symbolInReach(play), HAND_BOX, style);
    });
}
BENCHMARK(BM_TouchEndRecognizedStroke)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TouchEndWeakStroke(benchmark::State& state) {
    timeLifts(state, "touch-end-weak", [](const MainInterface&, uint32_t) {
        GestureRecognizer::Path scribble;
        for (int i = 0; i < 40; ++i) scribble.push_back(Vec2(float(360 + (i % 2 ? 120 : -120)), float(640 + (i % 3 - 1) * 100 - i * 3)));
        return scribble;
    });
}
BENCHMARK(BM_TouchEndWeakStroke)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
