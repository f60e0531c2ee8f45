// The busy play frame of bench/play (30 orcs with balloons, clouds, the warning banner, the labels). In
// the browser: frame by frame its logic and its drawing apart, drawn through WebGL by the batch renderer
// (read back, so a software GL's raster is in the figure) with the draw calls counted;
// then its logic alone, 3000 frames in a row. Natively: the same 3000 frames of logic, for the
// browser-to-native ratio. A page's clock reads to a tenth of a millisecond, more than a frame's logic
// takes, so the logic's figure is the mean of the 3000 frames, timed together, here and natively. The
// result is one line of JSON: on standard output natively, as window.frameBench in the page
// (frame.html), which bench/web/figures.js reads.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/ui/ActionTimeline.h>

#include "PlaySession.h"
#include "gameplay/MainInterface.h"

#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <engine/backend/sdl/SdlTextRasterizer.h>
#include <engine/backend/web/BatchRenderer.h>
#include <engine/backend/web/WebGLTarget.h>
#include <engine/backend/web/WebImageDecoder.h>
#else
#include <chrono>
#endif

namespace {

constexpr int WARM_FRAMES = 60;  ///< every texture uploaded and every label drawn once before timing
constexpr int LIFT_EVERY = 600;  ///< frames between putting the objects back up (not timed)
constexpr int LOGIC_FRAMES = 3000;

double now() {
#ifdef __EMSCRIPTEN__
    return emscripten_get_now();
#else
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

/// The mean of `frames` frames of logic in a row, in milliseconds.
double logicMean(PlaySession& session, int frames) {
    double total = 0.0;
    for (int done = 0; done < frames;) {
        session.liftObjects();
        const int run = std::min(LIFT_EVERY, frames - done);
        const double start = now();
        for (int i = 0; i < run; ++i) session.frame();
        total += now() - start;
        done += run;
    }
    return total / frames;
}

bool setUpBusyField(PlaySession& session) {
    if (!session.startRun()) return false;
    session.fillField(30);
    MainInterface* play = session.play();
    // The warning banner as the countdown shows it, over the busy field.
    if (play->ui.playUITimeline) play->ui.playUITimeline->applyFrame(130);
    return true;
}

std::string scratch() { return (std::filesystem::temp_directory_path() / "brakkmarch-busy-frame").string(); }

}  // namespace

#ifdef __EMSCRIPTEN__

namespace {

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile95(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() * 95 / 100];
}

struct Bench {
    PlaySession* session = nullptr;
    std::unique_ptr<engine::WebGLTarget> target;
    std::unique_ptr<engine::BatchRenderer> renderer;
    int frame = 0;
    int measured = 600;
    std::vector<double> logic, draw;
    int drawCalls = 0, uploads = 0;
};

Bench* s_bench = nullptr;

EM_JS(void, bm_bench_report, (const char* json), { window.frameBench = JSON.parse(UTF8ToString(json)); });

void report(const nlohmann::json& result) { bm_bench_report(result.dump().c_str()); }

EM_BOOL animationFrame(double, void*) {
    Bench& bench = *s_bench;
    engine::Director& director = *engine::Director::getInstance();
    const bool timed = bench.frame >= WARM_FRAMES;
    if (timed && (bench.frame - WARM_FRAMES) % LIFT_EVERY == LIFT_EVERY - 1) bench.session->liftObjects();
    const double start = now();
    bench.session->frame();
    const double stepped = now();
    director.drawScene(*bench.renderer);
    // Reading a pixel back waits until the GL has drawn everything (finish() need not, in a browser).
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    const double drawn = now();
    if (timed) {
        bench.logic.push_back(stepped - start);
        bench.draw.push_back(drawn - stepped);
        bench.drawCalls = std::max(bench.drawCalls, bench.renderer->lastFrame().drawCalls);
        bench.uploads += bench.renderer->lastFrame().uploads;
    }
    if (++bench.frame < WARM_FRAMES + bench.measured) return EM_TRUE;
    std::vector<double> total(bench.logic.size());
    for (size_t i = 0; i < total.size(); ++i) total[i] = bench.logic[i] + bench.draw[i];
    report({{"frames", bench.logic.size()},
            {"objects", bench.session->play()->activeSprites.size()},
            {"logicMeanMs", logicMean(*bench.session, LOGIC_FRAMES)},
            {"logicMedianMs", median(bench.logic)},
            {"drawMedianMs", median(bench.draw)},
            {"frameMedianMs", median(total)},
            {"frameP95Ms", percentile95(total)},
            {"drawCalls", bench.drawCalls},
            {"uploadsWhileMeasured", bench.uploads},
            {"pages", bench.renderer->pageCount()}});
    return EM_FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    s_bench = new Bench();
    // --unbatched: a draw for every picture, as SDL's GL renderer would draw the frame.
    engine::BatchRenderer::Settings settings;
    settings.batching = !(argc > 1 && std::string(argv[1]) == "--unbatched");
    engine::SdlTextRasterizer::install();
    s_bench->target = engine::WebGLTarget::create("#canvas");
    if (!s_bench->target) {
        report({{"error", "no WebGL"}});
        return 1;
    }
    s_bench->renderer = std::make_unique<engine::BatchRenderer>(*s_bench->target, &engine::decodeImageFile, settings);
    int width = 0, height = 0;
    s_bench->target->drawingBufferSize(width, height);
    s_bench->renderer->setOutputSize(width, height);
    s_bench->session = new PlaySession(scratch());
    if (!setUpBusyField(*s_bench->session)) {
        report({{"error", "play did not begin"}});
        return 1;
    }
    emscripten_request_animation_frame_loop(&animationFrame, nullptr);
    return 0;
}

#else

int main() {
    PlaySession session(scratch());
    if (!setUpBusyField(session)) {
        std::fprintf(stderr, "play did not begin\n");
        return 1;
    }
    for (int i = 0; i < WARM_FRAMES; ++i) session.frame();
    std::printf("%s\n", nlohmann::json{{"frames", LOGIC_FRAMES},
                                       {"objects", session.play()->activeSprites.size()},
                                       {"logicMeanMs", logicMean(session, LOGIC_FRAMES)}}
                             .dump()
                             .c_str());
    return 0;
}

#endif
