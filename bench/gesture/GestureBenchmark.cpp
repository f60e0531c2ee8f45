// Times recognize() of the game's recognizer and of its literal form on each bench set,
// then prints the medians per recognize side by side with their ratio.
//
//   bench_gesture [--human-strokes=DIR] [benchmark flags]
// The logs of human strokes are read from DIR, else from the folder named by
// BRAKKMARCH_HUMAN_STROKES, else from the shared data folder beside the project; when
// none holds them, their sets are skipped with a message.
//
// The repetitions of all benchmarks run interleaved in random order (unless
// --benchmark_enable_random_interleaving=false is given), so that a machine busy with
// other work slows both sides of a ratio alike rather than one of them.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchStrokes.h"
#include "HumanStrokeLog.h"
#include "LiteralRecognizer.h"
#include "StrokeFileBenchmark.h"
#include "gesture/GeometricRecognizer.h"

namespace {

using GestureBench::BenchSet;

void recognizeOurs(benchmark::State& state, const BenchSet& set) {
    GestureRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    for (auto _ : state)
        for (const GestureRecognizer::Path& stroke : set.strokes) benchmark::DoNotOptimize(recognizer.recognize(stroke));
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(set.strokes.size()));
}

void recognizeLiteral(benchmark::State& state, const BenchSet& set) {
    GestureBaseline::LiteralRecognizer recognizer;
    recognizer.loadTemplates();
    for (auto _ : state)
        for (const GestureRecognizer::Path& stroke : set.strokes) benchmark::DoNotOptimize(recognizer.recognize(stroke));
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(set.strokes.size()));
}

// Keeps the median of every benchmark while the console shows them as usual.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // microseconds per iteration
};

// Takes --human-strokes=DIR out of the arguments, so the benchmark library never sees it.
std::filesystem::path humanStrokeFolder(int& argc, char** argv) {
    std::filesystem::path folder = GestureTool::humanStrokeFolder(BRAKKMARCH_SHARED_HUMAN_STROKES);
    const char* const flag = "--human-strokes=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            folder = argv[i] + std::strlen(flag);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return folder;
}

double meanPoints(const BenchSet& set) {
    double points = 0.0;
    for (const GestureRecognizer::Path& stroke : set.strokes) points += static_cast<double>(stroke.size());
    return set.strokes.empty() ? 0.0 : points / static_cast<double>(set.strokes.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path humanFolder = humanStrokeFolder(argc, argv);
    std::vector<BenchSet> sets = GestureBench::syntheticSets();
    for (BenchSet& set : GestureBench::fingerSets()) sets.push_back(std::move(set));
    std::vector<BenchSet> human = GestureBench::humanSets(humanFolder);
    if (human.empty())
        std::fprintf(stderr,
                     "GESTURE: no human stroke logs in %s; their sets are skipped "
                     "(give --human-strokes=DIR or BRAKKMARCH_HUMAN_STROKES)\n",
                     humanFolder.string().c_str());
    for (BenchSet& set : human) sets.push_back(std::move(set));

    for (const BenchSet& set : sets) {
        for (const auto& [side, body] : {std::pair{"literal", &recognizeLiteral}, std::pair{"ours", &recognizeOurs}}) {
            benchmark::RegisterBenchmark((std::string(side) + "/" + set.name).c_str(), body, set)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(9)
                ->ReportAggregatesOnly(true);
        }
    }
    GestureBench::registerStrokeFileBenchmarks();
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool chosen = false;
    for (char* arg : args) chosen = chosen || std::strncmp(arg, interleave, std::strlen("--benchmark_enable_random_interleaving")) == 0;
    if (!chosen) args.insert(args.begin() + 1, interleave);
    argc = static_cast<int>(args.size());
    benchmark::Initialize(&argc, args.data());
    if (benchmark::ReportUnrecognizedArguments(argc, args.data())) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nmedian time of one recognize, over the strokes of each set\n");
    std::printf("%-17s %7s %7s %12s %10s %8s\n", "set", "strokes", "points", "literal us", "ours us", "ratio");
    for (const BenchSet& set : sets) {
        // A filter may leave out either side; what was timed is still shown.
        const auto literal = reporter.medians.find("literal/" + set.name);
        const auto ours = reporter.medians.find("ours/" + set.name);
        const bool hasLiteral = literal != reporter.medians.end(), hasOurs = ours != reporter.medians.end();
        if (!hasLiteral && !hasOurs) continue;
        const double count = static_cast<double>(set.strokes.size());
        std::printf("%-17s %7zu %7.0f", set.name.c_str(), set.strokes.size(), meanPoints(set));
        if (hasLiteral) std::printf(" %12.2f", literal->second / count); else std::printf(" %12s", "-");
        if (hasOurs) std::printf(" %10.3f", ours->second / count); else std::printf(" %10s", "-");
        if (hasLiteral && hasOurs) std::printf(" %7.1fx", literal->second / ours->second);
        std::printf("\n");
    }
    GestureBench::printStrokeFileSummary(reporter.medians);
    benchmark::Shutdown();
    return 0;
}
