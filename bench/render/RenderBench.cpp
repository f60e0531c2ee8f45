// The cost of one play-field frame drawn by the headless software renderer at 720 x 1280: a sky, 60
// figures each under a balloon (drifting down, a third of them swaying), 10 labels (one counting), a
// motion streak following a zigzag and a particle fountain. Reported: the median frame time (logic step
// plus drawing, and drawing alone) and the peak resident memory of the process.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <engine/action/Actions.h>
#include <engine/backend/sdl/SdlRenderer.h>
#include <engine/backend/sdl/SdlTextRasterizer.h>
#include <engine/base/Director.h>
#include <engine/base/GLView.h>
#include <engine/render/Texture2D.h>
#include <engine/scene/Label.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/ParticleSystem.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>

#include "DemoArt.h"

using namespace engine;

namespace {

// The director is stepped by this constant instead of measured time, so the scene moves on equally
// per frame however long the drawing takes.
constexpr float FRAME = 1.0f / 60.0f;

// The layout is computed from the loop index with no random numbers, so each run places its
// figures and labels alike. Layer orders decide what covers what: the sky at -10, figures at 0 to
// 4, labels at 20, the fountain at 25 and the streak at 30.
Scene* buildPlayField() {
    Scene* scene = Scene::create();
    Sprite* sky = Sprite::createWithTexture(demo::makeGradient(720, 1280, Color4B(60, 90, 170, 255), Color4B(240, 190, 130, 255)));
    sky->setAnchorPoint(Vec2(0, 0));
    scene->addChild(sky, -10);

    Texture2D* figure = demo::makeFigure(60, 80);
    const Color4B balloonColours[] = {{230, 60, 60, 255}, {80, 200, 90, 255}, {90, 120, 240, 255}, {240, 200, 60, 255}};
    std::vector<Texture2D*> balloons;
    for (Color4B c : balloonColours) balloons.push_back(demo::makeBalloon(28, c));
    for (int i = 0; i < 60; ++i) {
        Sprite* orc = Sprite::createWithTexture(figure);
        // Multiplying before the modulo scatters neighbours over the field: figure 1 stands at
        // (153, 397), figure 6 at (78, 382).
        orc->setPosition(Vec2(float(40 + (i * 113) % 640), float(200 + (i * 197) % 1000)));
        Sprite* balloon = Sprite::createWithTexture(balloons[size_t(i) % balloons.size()]);
        // The position is relative to the 60 x 80 figure. With a centred anchor the 84-pixel-high
        // balloon spans 78 to 162, so its string just meets the head.
        balloon->setPosition(Vec2(30, 120));
        orc->addChild(balloon, -1);
        // The zero-length second move puts the figure back up 150 at once, so every loop ends
        // where it began and nobody drifts off the field during a long measurement.
        orc->runAction(RepeatForever::create(Sequence::create(MoveBy::create(4.0f, Vec2(0, -150)), MoveBy::create(0.0f, Vec2(0, 150)))));
        // This runs beside the drift as a second action. After the first swing from upright, each
        // one covers the 16 degrees between the two tilts.
        if (i % 3 == 0) {
            orc->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.8f, 8.0f), RotateTo::create(0.8f, -8.0f))));
        }
        scene->addChild(orc, i % 5);
    }

    const char* texts[] = {"分数 0", "金币 120", "第 3 关", "时间 59", "火球 x3", "护盾 x1", "黑洞 x2", "连击！", "魔法瓶", "保护公主"};
    for (int i = 0; i < 10; ++i) {
        Label* label = Label::createWithSystemFont(texts[i], i < 4 ? "Verdana-Bold" : "Arial", i < 4 ? 36.0f : 26.0f);
        label->setPosition(Vec2(float(120 + (i % 3) * 240), float(1240 - (i / 3) * 50)));
        scene->addChild(label, 20);
        if (i == 0) {
            // The counter is shared with the callback because it must outlive this function. Six
            // changes of text per second of stepped time keep label updates part of the logic
            // frames.
            auto score = std::make_shared<int>(0);
            label->schedule([label, score](float) { label->setString("分数 " + std::to_string(*score += 10)); }, 1.0f / 6.0f, "score");
        }
    }

    MotionStreak* streak = MotionStreak::create(0.5f, 3.0f, 20.0f, Color3B(255, 230, 120), demo::makeBox(8, 8, Color4B(255, 255, 255, 255)));
    scene->addChild(streak, 30);
    auto t = std::make_shared<float>(0.0f);
    streak->schedule([streak, t](float dt) {
        *t += dt;
        // The two different rates make the path cross itself, while the amplitudes keep it within
        // x 110 to 610 and y 340 to 940, inside the view.
        streak->setPosition(Vec2(360 + 250 * std::sin(*t * 2.3f), 640 + 300 * std::sin(*t * 5.1f)));
    }, "zigzag");

    ParticleConfig sparks;
    sparks.maxParticles = 150;
    sparks.life = 1.2f;
    sparks.speed = 300;
    sparks.speedVariance = 80;
    sparks.angleVariance = 25;
    sparks.gravity = Vec2(0, -300);
    sparks.startSize = 20;
    sparks.endSize = 6;
    sparks.startColor = {1.0f, 0.8f, 0.3f, 1.0f};
    sparks.endColor = {1.0f, 0.2f, 0.1f, 0.0f};
    ParticleSystemQuad* fountain = ParticleSystemQuad::createWithConfig(sparks);
    fountain->setPosition(Vec2(360, 200));
    scene->addChild(fountain, 25);
    return scene;
}

// This is the high-water mark of the whole process and it never falls, so a benchmark that runs
// later also reports whatever peak an earlier one reached.
long peakRssKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

/// The play field running on a 720 x 1280 view, drawn into an offscreen target of the same size.
class PlayField {
public:
    // The director is a singleton, so it is reset before a new view and scene go in, and only one
    // play field should exist at a time. The offscreen renderer has to be there before the warm-up
    // loop, since each frame draws through it.
    PlayField() {
        SdlTextRasterizer::install();
        Director* director = Director::getInstance();
        director->reset();
        GLView* view = GLView::createWithFrameSize("render bench", Size(720, 1280));
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        director->setOpenGLView(view);
        director->runWithScene(buildPlayField());
        m_renderer = SdlRenderer::createOffscreen(720, 1280);
        // A second of play first: the fountain fills up, the streak grows, every texture is uploaded.
        for (int i = 0; i < 60; ++i) frame();
    }
    // The scene goes first, while its renderer still exists; then the renderer, the cached
    // textures and the global rasterizer, so the next benchmark starts without leftovers.
    ~PlayField() {
        Director::getInstance()->reset();
        m_renderer.reset();
        TextureCache::getInstance().removeAllTextures();
        TextRasterizer::set(nullptr);
    }
    void frame() {
        Director::getInstance()->mainLoop(FRAME);
        draw();
    }
    // Without a main loop step the same moment is drawn again, so no action or schedule is
    // advanced by it.
    void draw() { Director::getInstance()->drawScene(*m_renderer); }
    SdlRenderer& renderer() { return *m_renderer; }

private:
    std::unique_ptr<SdlRenderer> m_renderer;
};

// Keeps a sample of its own for every iteration, because the library's own figure is a mean and a
// few slow frames would pull it up. Storing the sample comes after the second clock reading and
// stays out of it.
template <class Work>
void timeFrames(benchmark::State& state, Work work, PlayField& field) {
    std::vector<double> milliseconds;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        work();
        auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // The index is the upper middle for an even count: of 4 samples it takes the third smallest.
    // The 95th percentile works likewise, index 190 of 200, and stays below the size for any
    // sample that isn't empty.
    state.counters["median_ms"] = milliseconds.empty() ? 0.0 : milliseconds[milliseconds.size() / 2];
    state.counters["p95_ms"] = milliseconds.empty() ? 0.0 : milliseconds[milliseconds.size() * 95 / 100];
    state.counters["draw_calls"] = double(field.renderer().getDrawCallCount());
    state.counters["peak_rss_MB"] = double(peakRssKilobytes()) / 1024.0;
}

void BM_PlayFieldFrame(benchmark::State& state) {
    PlayField field;
    timeFrames(state, [&] { field.frame(); }, field);
}
BENCHMARK(BM_PlayFieldFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The gap between this median and that of the full frame is roughly the cost of the logic step.
void BM_PlayFieldDrawOnly(benchmark::State& state) {
    PlayField field;
    timeFrames(state, [&] { field.draw(); }, field);
}
BENCHMARK(BM_PlayFieldDrawOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
