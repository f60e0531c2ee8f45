// The cost of the remote-control interface's commands on the real game, in process: a `state` answer
// on a screen with many buttons (the tree walk, the JSON and its line), one frame stepped with its
// answer, and a 30-point stroke. Figures are per command.

#include <benchmark/benchmark.h>

#include <string>

#include <engine/base/Director.h>
#include <engine/scene/Scene.h>
#include <engine/ui/Button.h>
#include <engine/ui/Layout.h>

#include "app/GameController.h"
#include "support/GameHarness.h"

namespace {

/// A panel of `count` small touch-enabled buttons in a grid, all on screen, each with a name.
void addButtonPanel(int count) {
    auto* panel = engine::ui::Layout::create();
    panel->setName("panel");
    panel->setContentSize(engine::Size(720, 1280));
    for (int i = 0; i < count; ++i) {
        auto* button = engine::ui::Button::create();
        button->setName("Button_" + std::to_string(i));
        button->setContentSize(engine::Size(40, 40));
        button->setPosition(20.0f + static_cast<float>(i % 16) * 44.0f, 20.0f + static_cast<float>(i / 16) * 44.0f);
        button->setTouchEnabled(true);
        panel->addChild(button);
    }
    engine::Director::getInstance()->getRunningScene()->addChild(panel, 10);
}

void BM_StateWithManyButtons(benchmark::State& bench) {
    GameHarness game;
    addButtonPanel(static_cast<int>(bench.range(0)));
    game.controller().showTips("金币不足!", nullptr, nullptr, nullptr);
    size_t bytes = 0;
    for (auto _ : bench) {
        std::string answer = game.commandLine("state");
        bytes = answer.size();
        benchmark::DoNotOptimize(answer);
    }
    bench.counters["answer_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StateWithManyButtons)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_StepOneFrameInPlay(benchmark::State& bench) {
    GameHarness game(GameHarnessOptions().inPlay());
    game.command("step 1");
    for (auto _ : bench) benchmark::DoNotOptimize(game.commandLine("step 1"));
}
BENCHMARK(BM_StepOneFrameInPlay)->Unit(benchmark::kMicrosecond);

void BM_StrokeOfThirtyPoints(benchmark::State& bench) {
    GameHarness game(GameHarnessOptions().inPlay());
    std::string stroke = "stroke";
    for (int i = 0; i < 30; ++i) stroke += " " + std::to_string(100 + i * 17) + "," + std::to_string(600 + (i % 5) * 9);
    for (auto _ : bench) benchmark::DoNotOptimize(game.commandLine(stroke));
}
BENCHMARK(BM_StrokeOfThirtyPoints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
