// Times one recognize() of the game's recognizer and of its literal form on each bench
// stroke, then prints the medians side by side with their ratio.

#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchStrokes.h"
#include "LiteralRecognizer.h"
#include "gesture/GeometricRecognizer.h"

namespace {

using GestureBench::BenchStroke;

void recognizeOurs(benchmark::State& state, const BenchStroke& stroke) {
    GestureRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    for (auto _ : state) benchmark::DoNotOptimize(recognizer.recognize(stroke.points));
}

void recognizeLiteral(benchmark::State& state, const BenchStroke& stroke) {
    GestureBaseline::LiteralRecognizer recognizer;
    recognizer.loadTemplates();
    for (auto _ : state) benchmark::DoNotOptimize(recognizer.recognize(stroke.points));
}

// Keeps the median of every benchmark while the console shows them as usual.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // microseconds
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<BenchStroke> strokes = GestureBench::benchStrokes();
    for (const BenchStroke& stroke : strokes) {
        for (const auto& [side, body] : {std::pair{"literal", &recognizeLiteral}, std::pair{"ours", &recognizeOurs}}) {
            benchmark::RegisterBenchmark((std::string(side) + "/" + stroke.name).c_str(), body, stroke)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(9)
                ->ReportAggregatesOnly(true);
        }
    }
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-12s %8s %12s %12s %8s\n", "stroke", "points", "literal us", "ours us", "ratio");
    for (const BenchStroke& stroke : strokes) {
        const auto literal = reporter.medians.find("literal/" + stroke.name);
        const auto ours = reporter.medians.find("ours/" + stroke.name);
        if (literal == reporter.medians.end() || ours == reporter.medians.end()) continue;
        std::printf("%-12s %8zu %12.2f %12.3f %7.1fx\n", stroke.name.c_str(), stroke.points.size(),
                    literal->second, ours->second, literal->second / ours->second);
    }
    benchmark::Shutdown();
    return 0;
}
