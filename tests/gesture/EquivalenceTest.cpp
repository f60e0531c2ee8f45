// The game's recognizer against its plain, literal form. Every shortcut it takes must
// leave the winner, its symbol and the very bits of its score where the literal form puts
// them, for hand strokes and for nonsense alike.

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FingerStrokes.h"
#include "HumanStrokeLog.h"
#include "LiteralRecognizer.h"
#include "StrokeMaker.h"
#include "gesture/GeometricRecognizer.h"
#include "gesture/SampleGestures.h"

namespace {

using GestureBaseline::LiteralRecognizer;
using GestureRecognizer::GeometricRecognizer;
using GestureRecognizer::Path;
using GestureRecognizer::RecognitionResult;
using GestureTesting::Dice;

// Calls each catalogue entry's make member on one SampleGestures object and returns the raw shapes
// in catalogue order. These are the points before normalisation, so their lengths differ from
// shape to shape.
std::vector<Path> templateShapes() {
    std::vector<Path> shapes;
    const GestureRecognizer::SampleGestures samples;
    for (const auto& sample : GestureRecognizer::SampleGestures::catalogue())
        shapes.push_back((samples.*sample.make)());
    return shapes;
}

// Gives 41 strokes for each shape: 40 redrawn copies, then the untouched shape. With the 42
// templates that SampleGesturesTest expects, that makes 1722 strokes. The caller's dice is
// advanced throughout, so a change in the number or order of draws changes every later stroke.
std::vector<Path> noisyTemplates(Dice& dice) {
    std::vector<Path> strokes;
    for (const Path& shape : templateShapes()) {
        // The jitter is drawn anew for each copy, from 0 up to 25 units, so one shape is tried
        // both almost clean and badly shaken.
        for (int k = 0; k < 40; ++k) strokes.push_back(GestureTesting::handDrawn(shape, dice, dice.uniform(0.0f, 25.0f)));
        strokes.push_back(shape);  // the template's own points
    }
    return strokes;
}

// Builds 800 wandering lines that resemble no template on purpose. A walk starts inside the 720 by
// 1280 area but is never held there, so long ones may leave it.
std::vector<Path> randomWalks(Dice& dice) {
    std::vector<Path> strokes;
    for (int k = 0; k < 800; ++k) {
        Path stroke{{dice.uniform(0.0f, 720.0f), dice.uniform(0.0f, 1280.0f)}};
        // below(300) gives 0 to 299, so a walk has 2 to 301 points. The starting point is one of
        // them, which is why the loop below begins at 1.
        const int length = 2 + dice.below(300);
        const float step = dice.uniform(0.5f, 40.0f);
        float heading = dice.uniform(-3.2f, 3.2f);
        for (int i = 1; i < length; ++i) {
            // The turns add up, at most 0.6 radians at a time, so the line bends instead of
            // jumping about. The heading needs no wrapping because sine and cosine are periodic.
            heading += dice.uniform(-0.6f, 0.6f);
            stroke.push_back(stroke.back() + engine::Vec2(std::cos(heading), std::sin(heading)) * step);
        }
        strokes.push_back(stroke);
    }
    return strokes;
}

// Returns 415 strokes: 14 written out by hand, one very long one and 400 random ones. The
// hand-written ones come first, and the rotation-invariant test, which may take only part of the
// list, relies on that order.
std::vector<Path> degenerateStrokes(Dice& dice) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    // Between them these reach empty and zero-size boxes, extents that overflow to infinity (from
    // -big to big), subnormal values, and NaN or infinity in the middle of a stroke. Near 1e7
    // adjacent floats are 1 apart, so that pair is as close as two distinct points can be there.
    std::vector<Path> strokes = {
        {},
        {{360, 640}},
        {{0, 0}},
        {{3e38f, -3e38f}},
        {{100, 100}, {100, 100}},
        Path(50, {250.0f, 250.0f}),
        {{-big, -big}, {big, big}},
        {{big, 0}, {big, 10}},
        {{1e7f, 5}, {std::nextafter(1e7f, 2e7f), 5}},
        {{1e-30f, 0}, {2e-30f, 1e-30f}, {4e-30f, 3e-30f}},
        {{std::numeric_limits<float>::denorm_min(), 0}, {0, std::numeric_limits<float>::denorm_min()}},
        {{nan, nan}, {1, 1}},
        {{1, 1}, {2, inf}, {3, 3}},
        {{-inf, 0}, {inf, 0}},
    };
    Path hundredThousand;
    // Neighbouring points lie at most about 0.03 units apart, so the path length is a sum of very
    // many tiny steps, where a different order of additions would show in the last bits.
    for (int i = 0; i < 100000; ++i) hundredThousand.emplace_back(360.0f + 0.001f * i, 640.0f + 300.0f * std::sin(0.0001f * i));
    strokes.push_back(hundredThousand);

    for (int k = 0; k < 400; ++k) {
        Path stroke;
        const int length = 1 + dice.below(120);
        // The exponent is drawn evenly, so tiny and huge strokes are equally likely. The upper
        // end, about 3.16e38, still fits a float, yet the difference of two such coordinates can
        // overflow.
        const float magnitude = std::pow(10.0f, dice.uniform(-38.0f, 38.5f));
        const bool horizontal = dice.chance(0.2f);
        // Drawn only when the stroke is not horizontal, so about 20% of strokes are flat, 16% are
        // upright and none is both.
        const bool vertical = !horizontal && dice.chance(0.2f);
        const float fixed = dice.uniform(-1.0f, 1.0f) * magnitude;
        for (int i = 0; i < length; ++i) {
            engine::Vec2 p{dice.uniform(-1.0f, 1.0f) * magnitude, dice.uniform(-1.0f, 1.0f) * magnitude};
            if (horizontal) p.y = fixed;
            if (vertical) p.x = fixed;
            // About three points in ten are repeated 1 to 200 times, which puts runs of
            // zero-length segments inside a stroke.
            const int repeats = dice.chance(0.3f) ? 1 + dice.below(200) : 1;  // a finger at rest
            stroke.insert(stroke.end(), static_cast<std::size_t>(repeats), p);
        }
        // The stroke has at least one point here, so below() never divides by zero. This draw and
        // the next are independent, so one stroke can carry both a NaN and an infinity.
        if (dice.chance(0.05f)) stroke[static_cast<std::size_t>(dice.below(static_cast<int>(stroke.size())))].x = nan;
        if (dice.chance(0.05f)) stroke[static_cast<std::size_t>(dice.below(static_cast<int>(stroke.size())))].y = -inf;
        strokes.push_back(stroke);
    }
    return strokes;
}

// Sets up both recognizers alike and compares them stroke by stroke. The kind and index in a
// failure message identify the stroke, because the generated lists come from fixed seeds.
void expectSameAnswers(bool rotationInvariant, const std::vector<Path>& strokes, const char* kind) {
    GeometricRecognizer ours;
    LiteralRecognizer literal;
    ours.setRotationInvariance(rotationInvariant);
    literal.setRotationInvariance(rotationInvariant);
    ours.loadTemplates();
    literal.loadTemplates();

    int differences = 0;
    // Stops after ten differences, so one systematic deviation does not flood the log with
    // thousands of messages.
    for (std::size_t i = 0; i < strokes.size() && differences < 10; ++i) {
        const RecognitionResult fast = ours.recognize(strokes[i]);
        const RecognitionResult plain = literal.recognize(strokes[i]);
        // The scores are compared as bits because == would call two NaNs different and would let
        // 0.0 pass for -0.0.
        const bool same = fast.name == plain.name && fast.symbolType == plain.symbolType &&
                          std::bit_cast<std::uint64_t>(fast.score) == std::bit_cast<std::uint64_t>(plain.score);
        if (!same) {
            ++differences;
            // A non-fatal failure, so the loop goes on to the next stroke. Hexfloat shows the
            // exact value, where decimal output could print two differing scores alike.
            ADD_FAILURE() << kind << " stroke " << i << " (" << strokes[i].size() << " points): ours "
                          << fast.name << " " << std::hexfloat << fast.score << " " << fast.symbolType << ", literal "
                          << plain.name << " " << plain.score << std::defaultfloat << " " << plain.symbolType;
        }
    }
}

TEST(EquivalenceTest, HandDrawnTemplatesGetTheLiteralAnswer) {
    Dice dice(3);
    expectSameAnswers(false, noisyTemplates(dice), "noisy template");
}

TEST(EquivalenceTest, FingerDrawnTemplatesGetTheLiteralAnswer) {
    // As the play layer records them (long, 2 units apart, each move run backwards) and as
    // the finger passed, one point a frame: uneven speed, wobble, rests.
    std::vector<Path> strokes = GestureBench::noisyTemplateStrokes(12, 99u);
    const GestureRecognizer::SampleGestures samples;
    // Raised after every call, so no two finger paths share a seed.
    std::uint32_t seed = 5000u;
    for (const auto& sample : GestureRecognizer::SampleGestures::catalogue())
        for (int k = 0; k < 12; ++k) strokes.push_back(GestureBench::fingerPath((samples.*sample.make)(), seed++));
    expectSameAnswers(false, strokes, "finger-drawn template");
}

TEST(EquivalenceTest, StrokesDrawnByPeopleGetTheLiteralAnswer) {
    // The shared logs stay outside the repository; a clone without them skips this.
    const std::filesystem::path folder = GestureTool::humanStrokeFolder(BRAKKMARCH_SHARED_HUMAN_STROKES);
    const std::vector<std::filesystem::path> logs = GestureTool::humanStrokeLogs(folder);
    if (logs.empty()) GTEST_SKIP() << "no logs of human strokes in " << folder << " (set BRAKKMARCH_HUMAN_STROKES)";
    std::vector<Path> strokes;
    for (const std::filesystem::path& log : logs) {
        // Once a log has been found, failing to read it is an error and not a reason to skip.
        const auto read = GestureTool::readHumanStrokeLog(log);
        ASSERT_TRUE(read.has_value()) << log;
        for (const GestureTool::HumanStroke& stroke : *read) strokes.push_back(stroke.points);
    }
    expectSameAnswers(false, strokes, "human");
}

TEST(EquivalenceTest, RandomWalksGetTheLiteralAnswer) {
    Dice dice(5);
    expectSameAnswers(false, randomWalks(dice), "random walk");
}

TEST(EquivalenceTest, DegenerateStrokesGetTheLiteralAnswer) {
    Dice dice(7);
    expectSameAnswers(false, degenerateStrokes(dice), "degenerate");
}

TEST(EquivalenceTest, RotationInvariantSearchGetsTheLiteralAnswer) {
    // The game keeps rotation invariance off, but the setting must stay exact too.
    Dice dice(11);
    std::vector<Path> strokes = randomWalks(dice);
    // Keeps the first 300 of the 800 walks, leaving room for the other kinds below the limit of
    // 600.
    strokes.resize(300);
    for (Path& stroke : GestureBench::noisyTemplateStrokes(2, 7u)) strokes.push_back(std::move(stroke));
    for (const Path& stroke : degenerateStrokes(dice)) {
        // The degenerate strokes only fill what is left up to 600, beginning with the hand-written
        // ones.
        if (strokes.size() >= 600) break;
        strokes.push_back(stroke);
    }
    expectSameAnswers(true, strokes, "rotation invariant");
}

}  // namespace
