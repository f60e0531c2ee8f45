/*
 * Times two halves of the same job on one generated file: turning its text into strokes, and
 * recognizing those strokes. Both benchmarks reach the file through strokeFile(), which writes it
 * on first use and removes it at program exit. That first call comes before the timed loop, so
 * writing is not measured. The summary finds its results by the names used at registration, so the
 * two must stay in step.
 */
#include "StrokeFileBenchmark.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "FingerStrokes.h"
#include "LineReader.h"
#include "StrokeText.h"
#include "gesture/GeometricRecognizer.h"
#include "gesture/SampleGestures.h"

namespace GestureBench {

namespace {

constexpr int kFileStrokes = 100000;

// The file as the tool is given it: one stroke a line, design coordinates to a tenth.
class StrokeFile {
public:
    // Leaves written_ false when the file cannot be opened, which the benchmarks test before
    // reading.
    StrokeFile() {
        std::error_code error;
        // The process id keeps two simultaneous runs from overwriting or deleting each other's
        // file.
        path_ = std::filesystem::temp_directory_path(error) / ("brakkmarch-strokes-" + std::to_string(::getpid()) + ".txt");
        std::FILE* out = std::fopen(path_.c_str(), "w");
        if (out == nullptr) return;
        const GestureRecognizer::SampleGestures samples;
        const auto& catalogue = GestureRecognizer::SampleGestures::catalogue();
        for (int k = 0; k < kFileStrokes; ++k) {
            // Cycles through the catalogue, while the seed 777 + k differs each time, so a shape
            // that returns is drawn differently.
            const GestureRecognizer::Path shape = (samples.*catalogue[static_cast<std::size_t>(k) % catalogue.size()].make)();
            const GestureRecognizer::Path finger = fingerPath(shape, 777u + static_cast<std::uint32_t>(k));
            for (std::size_t i = 0; i < finger.size(); ++i)
                std::fprintf(out, "%s%.1f,%.1f", i > 0 ? " " : "", static_cast<double>(finger[i].x),
                             static_cast<double>(finger[i].y));
            std::fputc('\n', out);
        }
        // Closing writes out the last buffered text, so the size is taken only afterwards.
        written_ = std::fclose(out) == 0;
        bytes_ = std::filesystem::file_size(path_, error);
    }
    // The error_code form keeps a failed removal from throwing out of the destructor.
    ~StrokeFile() {
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
    // A copy would delete the file while the other object still names it.
    StrokeFile(const StrokeFile&) = delete;
    StrokeFile& operator=(const StrokeFile&) = delete;

    bool written() const { return written_; }
    const std::filesystem::path& path() const { return path_; }
    std::uintmax_t bytes() const { return bytes_; }

private:
    std::filesystem::path path_;
    bool written_ = false;
    std::uintmax_t bytes_ = 0;
};

// Built on the first call, so a run whose filter leaves out both file benchmarks writes nothing.
StrokeFile& strokeFile() {
    static StrokeFile file;
    return file;
}

// Reads the whole file the way the tool reads its input; the strokes, when kept.
std::size_t readStrokeFile(const std::filesystem::path& path, std::vector<GestureRecognizer::Path>* kept) {
    GestureTool::LineReader reader(path);
    std::string_view line;
    GestureRecognizer::Path stroke;
    std::size_t strokes = 0;
    while (reader.next(line)) {
        // Blank lines and lines that do not parse are skipped and not counted.
        if (GestureTool::isBlank(line) || !GestureTool::parseStrokeInto(line, stroke)) continue;
        ++strokes;
        benchmark::DoNotOptimize(stroke.data());
        // Stored as a copy, because stroke is reused for the next line.
        if (kept != nullptr) kept->push_back(stroke);
    }
    return strokes;
}

void readFile(benchmark::State& state) {
    const StrokeFile& file = strokeFile();
    if (!file.written()) return state.SkipWithError("the stroke file could not be written");
    for (auto _ : state) benchmark::DoNotOptimize(readStrokeFile(file.path(), nullptr));
    state.SetBytesProcessed(state.iterations() * static_cast<benchmark::IterationCount>(file.bytes()));
}

void recognizeFile(benchmark::State& state) {
    const StrokeFile& file = strokeFile();
    if (!file.written()) return state.SkipWithError("the stroke file could not be written");
    // Static, so the repetitions share one parsed set and the file is not read again for each of
    // them.
    static std::vector<GestureRecognizer::Path> strokes;
    if (strokes.empty()) readStrokeFile(file.path(), &strokes);
    GestureRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    for (auto _ : state)
        for (const GestureRecognizer::Path& stroke : strokes) benchmark::DoNotOptimize(recognizer.recognize(stroke));
}

}  // namespace

void registerStrokeFileBenchmarks() {
    for (const auto& [name, body] : {std::pair{"file/read", &readFile}, std::pair{"file/recognize", &recognizeFile}})
        benchmark::RegisterBenchmark(name, body)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void printStrokeFileSummary(const std::map<std::string, double>& medians) {
    const auto read = medians.find("file/read");
    const auto recognize = medians.find("file/recognize");
    // Returning here also keeps strokeFile() below from creating the file just to report its size.
    if (read == medians.end() || recognize == medians.end()) return;
    // The medians arrive in microseconds: 2,500,000 prints as 2500 ms.
    std::printf("\nstroke file of %d strokes (%.0f MB): reading and parsing %.0f ms, recognising %.0f ms\n", kFileStrokes,
                static_cast<double>(strokeFile().bytes()) / 1e6, read->second / 1000.0, recognize->second / 1000.0);
}

}  // namespace GestureBench
