// brakkmarch-flatness [--human-strokes=DIR]: the figures behind the flat-line rule (strokerules::FLAT_LINE_RATIO).
//
// A stroke's flatness is its box's shorter side over its longer one, of the points the play field keeps
// (the stroke capture's 2-unit sampling). The rule takes a stroke at or below the bound for a line
// without asking the recognizer, so the bound must
//   - reach every level line that the recognizer alone misreads (its stretch of the box to the screen
//     turns the tremble of a level line into a V, an upside-down V or a zigzag), and
//   - stay below every other symbol a hand draws.
// The program prints, for lines drawn by the stroke maker (dead level with a tremble, and tilted by a
// few degrees), how flat they are and how often the recognizer alone reads them; how flat the other
// symbols get, drawn by the stroke maker with an ordinary and a heavy hand and by people (the shared
// logs of human strokes); and the margins the chosen bound leaves on both sides.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "HumanStrokeLog.h"
#include "gesture/GeometricRecognizer.h"
#include "gesture/SampleGestures.h"
#include "remote/StrokeMaker.h"
#include "stroke/StrokeCapture.h"
#include "stroke/StrokeRules.h"

namespace {

using engine::Vec2;
using GestureRecognizer::GestureSymbolType;
using GestureRecognizer::Path;

constexpr int SEEDS = 100;
const float LINE_LENGTHS[] = {150.0f, 300.0f, 420.0f, 600.0f};

/// What the play field keeps of a finger through `points`: down at the first, a move to each later one.
Path kept(const Path& points) {
    bool gate = true;
    Path stroke;
    StrokeCapture capture(gate, stroke);
    if (points.empty()) return stroke;
    capture.begin(points.front(), true);
    for (size_t i = 1; i < points.size(); ++i) capture.move(points[i]);
    return stroke;
}

float flatness(const Path& points) { return strokerules::boxFlatness(points).value_or(1.0f); }

/// The recognizer's reading alone, as the play field took it before the flat-line rule.
GestureSymbolType recognizerAlone(const GestureRecognizer::GeometricRecognizer& recognizer, const Path& points) {
    if (points.size() < 2) return GestureRecognizer::Unknown;
    const GestureRecognizer::RecognitionResult result = recognizer.recognize(points);
    if (!strokerules::strokeAccepted(result.score)) return GestureRecognizer::Unknown;
    return strokerules::strokeSymbol(result.name, result.symbolType, points.front(), points.back());
}

Path turned(const Path& points, Vec2 centre, float degrees) {
    const float turn = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(turn), s = std::sin(turn);
    Path out;
    for (const Vec2& p : points) {
        const Vec2 d = p - centre;
        out.push_back(centre + Vec2(d.x * c - d.y * s, d.x * s + d.y * c));
    }
    return out;
}

/// A level line as the stroke maker draws it, `length` long, turned by `degrees`.
Path makerLine(GestureSymbolType line, float length, float degrees, float jitter, float spacing, uint32_t seed) {
    strokemaker::StrokeStyle style;
    style.tilt = 0.0f;
    style.jitter = jitter;
    style.spacing = spacing;
    style.seed = seed;
    const engine::Rect box(360.0f - length / 2, 640.0f - length / 2, length, length);
    return turned(strokemaker::makeStroke(line, box, style), Vec2(360, 640), degrees);
}

struct Tally {
    int strokes = 0;
    int recognized = 0;  ///< read as the right line by the recognizer alone
    int flat = 0;        ///< at or below the bound
    int ruled = 0;       ///< read as the right line by the stroke rules (the bound, then the recognizer)
    float flattest = std::numeric_limits<float>::max();
    float roundest = 0.0f;
    void add(float f, bool right, bool ruledRight) {
        ++strokes;
        recognized += right;
        ruled += ruledRight;
        flat += f <= strokerules::FLAT_LINE_RATIO;
        flattest = std::min(flattest, f);
        roundest = std::max(roundest, f);
    }
};

double percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

/// The line strokes: the largest flatness of a line the recognizer alone misreads, over all of them.
float reportLines(const GestureRecognizer::GeometricRecognizer& recognizer) {
    float worstMissed = 0.0f;
    std::printf("Level lines drawn by the stroke maker, horizontal and vertical, lengths 150, 300, 420 and 600,\n"
                "%d seeds each (flatness of the points the field keeps; \"alone\": read as the right line by the\n"
                "recognizer without the rule; \"flat\": at or below the bound %.2f; \"rules\": read as the right line\n"
                "by the stroke rules, the bound and then the recognizer)\n", SEEDS, double(strokerules::FLAT_LINE_RATIO));
    std::printf("  %-36s %8s %8s %8s %7s %7s\n", "hand", "flattest", "roundest", "alone", "flat", "rules");
    struct Hand {
        const char* name;
        float degrees, jitter, spacing;
    };
    const Hand hands[] = {
        {"dead level, no tremble", 0, 0, 10},      {"dead level, tremble 1.5", 0, 1.5f, 10},
        {"dead level, tremble 3 (the maker's)", 0, 3, 10}, {"dead level, tremble 5", 0, 5, 10},
        {"dead level, tremble 3, slow (2)", 0, 3, 2}, {"tilted 1 degree, tremble 3", 1, 3, 10},
        {"tilted 2 degrees, tremble 3", 2, 3, 10}, {"tilted 3 degrees, tremble 3", 3, 3, 10},
        {"tilted 4 degrees, tremble 3", 4, 3, 10}, {"tilted 6 degrees, tremble 3", 6, 3, 10},
        {"tilted 8 degrees, tremble 3", 8, 3, 10}, {"tilted 12 degrees, tremble 3", 12, 3, 10},
    };
    for (const Hand& hand : hands) {
        Tally tally;
        for (GestureSymbolType line : {GestureRecognizer::HorizontalLine, GestureRecognizer::VerticalLine}) {
            for (float length : LINE_LENGTHS) {
                for (uint32_t seed = 1; seed <= SEEDS; ++seed) {
                    for (float side : {-1.0f, 1.0f}) {
                        const Path points = kept(makerLine(line, length, side * hand.degrees, hand.jitter, hand.spacing, seed));
                        const float f = flatness(points);
                        const bool right = recognizerAlone(recognizer, points) == line;
                        if (!right) worstMissed = std::max(worstMissed, f);
                        const strokerules::StrokeVerdict verdict = strokerules::judgeStroke(points, recognizer);
                        tally.add(f, right, verdict.confident() && verdict.symbol == line);
                        if (hand.degrees == 0.0f) break;  // a level line has no side to lean to
                    }
                }
            }
        }
        std::printf("  %-36s %8.4f %8.4f %7.1f%% %6.1f%% %6.1f%%\n", hand.name, double(tally.flattest), double(tally.roundest),
                    percent(tally.recognized, tally.strokes), percent(tally.flat, tally.strokes), percent(tally.ruled, tally.strokes));
    }

    // The careful lines a player drew in the tutorial's first lesson and play refused.
    std::printf("\nThe careful lines that were refused\n");
    struct Careful {
        const char* name;
        Path points;
    };
    Path bowed, sagging, stepped;
    for (int i = 0; i <= 210; ++i) {
        const float x = 150.0f + 2.0f * float(i);
        const float u = float(i) / 210.0f;
        bowed.emplace_back(x, 600.0f + 3.0f * 4.0f * u * (1.0f - u));
        sagging.emplace_back(x, 600.0f - 5.0f * 4.0f * u * (1.0f - u));
    }
    for (int i = 0; i <= 100; ++i) stepped.emplace_back(100.0f + 5.0f * float(i), 600.0f + 2.7f * float(i % 2));
    const Careful careful[] = {{"bowed up 3 over 420", bowed}, {"sagging 5 over 420", sagging}, {"2.7-unit steps over 500", stepped}};
    for (const Careful& line : careful) {
        const Path points = kept(line.points);
        const GestureRecognizer::RecognitionResult result = recognizer.recognize(points);
        const float f = flatness(points);
        if (recognizerAlone(recognizer, points) != GestureRecognizer::HorizontalLine) worstMissed = std::max(worstMissed, f);
        std::printf("  %-36s flatness %.4f, the recognizer alone: \"%s\" %.2f\n", line.name, double(f), result.name.c_str(), result.score);
    }
    std::printf("\nThe flattest line the recognizer alone misreads: %.4f\n\n", double(worstMissed));
    return worstMissed;
}

/// The other symbols by the stroke maker; the smallest flatness of any.
float reportMakerSymbols() {
    std::printf("Every other template drawn by the stroke maker in a 300-unit box, %d seeds each\n", SEEDS);
    std::printf("  %-16s %10s %10s\n", "template", "ordinary", "heavy hand");
    const GestureRecognizer::SampleGestures maker;
    float flattest = std::numeric_limits<float>::max();
    for (const GestureRecognizer::SampleGesture& entry : GestureRecognizer::SampleGestures::catalogue()) {
        if (entry.symbolType == GestureRecognizer::HorizontalLine || entry.symbolType == GestureRecognizer::VerticalLine) continue;
        const Path shape = (maker.*entry.make)();
        float least[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        for (int heavy = 0; heavy < 2; ++heavy) {
            for (uint32_t seed = 1; seed <= SEEDS; ++seed) {
                strokemaker::StrokeStyle style;
                style.seed = seed;
                if (heavy) {
                    style.jitter = 6.0f;
                    style.tilt = 12.0f;
                }
                const Path points = kept(strokemaker::makeStroke(shape, engine::Rect(210, 490, 300, 300), style));
                least[heavy] = std::min(least[heavy], flatness(points));
            }
            flattest = std::min(flattest, least[heavy]);
        }
        std::printf("  %-16s %10.4f %10.4f\n", entry.name, double(least[0]), double(least[1]));
    }
    std::printf("The flattest: %.4f\n\n", double(flattest));
    return flattest;
}

/// The human logs; the smallest flatness of any stroke, or nothing read.
float reportHumanStrokes(const std::filesystem::path& folder) {
    const std::vector<std::filesystem::path> logs = GestureTool::humanStrokeLogs(folder);
    if (logs.empty()) {
        std::printf("No logs of human strokes in %s: that part is skipped (--human-strokes=DIR).\n\n", folder.string().c_str());
        return std::numeric_limits<float>::max();
    }
    const float bounds[] = {0.05f, 0.1f, 0.15f, 0.2f, 0.25f};
    std::printf("Strokes drawn by people (%s): the flattest of each kind and how many lie at or below\n", folder.string().c_str());
    std::printf("  %-18s %7s %9s %6s %6s %6s %6s %6s\n", "kind", "strokes", "flattest", "0.05", "0.10", "0.15", "0.20", "0.25");
    float flattest = std::numeric_limits<float>::max();
    for (const std::filesystem::path& log : logs) {
        const auto strokes = GestureTool::readHumanStrokeLog(log);
        if (!strokes) continue;
        float least = std::numeric_limits<float>::max();
        int under[5] = {};
        for (const GestureTool::HumanStroke& human : *strokes) {
            const float f = flatness(kept(human.points));
            least = std::min(least, f);
            for (int b = 0; b < 5; ++b) under[b] += f <= bounds[b];
        }
        flattest = std::min(flattest, least);
        std::printf("  %-18s %7zu %9.4f %6d %6d %6d %6d %6d\n", log.stem().string().c_str(), strokes->size(), double(least), under[0],
                    under[1], under[2], under[3], under[4]);
    }
    std::printf("The flattest: %.4f\n\n", double(flattest));
    return flattest;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path humans = GestureTool::humanStrokeFolder(BRAKKMARCH_SHARED_HUMAN_STROKES);
    for (int i = 1; i < argc; ++i) {
        const char* const flag = "--human-strokes=";
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
            humans = argv[i] + std::strlen(flag);
        } else {
            std::fprintf(stderr, "usage: brakkmarch-flatness [--human-strokes=DIR]\n");
            return 2;
        }
    }
    GestureRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    const float missed = reportLines(recognizer);
    const float maker = reportMakerSymbols();
    const float people = reportHumanStrokes(humans);
    const float other = std::min(maker, people);
    const float bound = strokerules::FLAT_LINE_RATIO;
    std::printf("The bound %.2f: above the flattest misread line by %.4f, below the flattest other symbol by %.4f\n",
                double(bound), double(bound - missed), double(other - bound));
    return missed < bound && bound < other ? 0 : 1;
}
