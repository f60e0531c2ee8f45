// The stroke rules apart from any layer: the points a move adds, measured from the last place kept; the
// 0.6 threshold and the line split; the flat-line rule, on the careful lines the recognizer refused and
// against every other symbol a hand draws; the verdict; and the good trail's tint.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "HumanStrokeLog.h"
#include "LoadedRecognizer.h"
#include "gesture/SampleGestures.h"
#include "remote/StrokeMaker.h"
#include "stroke/StrokeRules.h"

using engine::Vec2;
using GestureRecognizer::GestureSymbolType;
using GestureRecognizer::Path;
using namespace strokerules;

namespace {

const GestureRecognizer::GeometricRecognizer& recognizer() { return loadedRecognizer(); }

/// The careful level lines that the recognizer alone refused: one bowed up 3 units over 420, one
/// sagging 5, and one whose every other point steps 2.7 units up.
Path bowedLine(float rise) {
    // Makes 211 points, 2 units apart, from x 150 to x 570.
    Path points;
    for (int i = 0; i <= 210; ++i) {
        const float u = float(i) / 210.0f;
        // The factor 4u(1 - u) is 0 at both ends and 1 at u = 0.5, so `rise` is the greatest
        // departure from 600. A rise of 3 gives y 603 at i = 105, while the first and last points
        // stay level.
        points.emplace_back(150.0f + 2.0f * float(i), 600.0f + rise * 4.0f * u * (1.0f - u));
    }
    return points;
}

Path steppedLine() {
    Path points;
    // Even points lie at 600 and odd ones at 602.7, so the box is 500 by 2.7 although the path
    // zigzags all the way.
    for (int i = 0; i <= 100; ++i) points.emplace_back(100.0f + 5.0f * float(i), 600.0f + 2.7f * float(i % 2));
    return points;
}

// Swaps x and y of each point, which trades the box's width and height: a level line becomes an
// upright one with the same tremble.
Path turned(const Path& points) {
    Path out;
    for (const Vec2& p : points) out.emplace_back(p.y, p.x);
    return out;
}

}  // namespace

TEST(StrokeRules, AMoveAddsAPointEveryTwoUnitsFromTheNewPlaceBackTowardTheLastOneKept) {
    struct Case {
        Vec2 kept, current;
        std::vector<Vec2> expected;
    };
    // Samples are counted from the new place back, so the last gap, next to the kept place, may be
    // shorter than 2. From 100 to 106 they fall at t = 0, 2 and 4, and t = 6 would be the kept
    // place itself. The slant is 5 long with direction (0.6, 0.8), so t = 2 gives (3 - 1.2, 4 -
    // 1.6) = (1.8, 2.4).
    const Case cases[] = {
        {{100, 100}, {101, 100}, {}},                                    // a tremble
        {{100, 100}, {102, 100}, {}},                                    // exactly 2: still nothing
        {{100, 100}, {102.5f, 100}, {{102.5f, 100}, {100.5f, 100}}},     // 2.5: t = 0 and t = 2
        {{100, 100}, {106, 100}, {{106, 100}, {104, 100}, {102, 100}}},  // the kept place is not repeated
        {{0, 0}, {3, 4}, {{3, 4}, {1.8f, 2.4f}, {0.6f, 0.8f}}},          // along a slant
    };
    for (const Case& c : cases) {
        // One point is there beforehand to show that samples are appended to a stroke and do not
        // replace it. This is why the size below is one more than expected and the index is
        // shifted by one.
        std::vector<Vec2> points{{-1, -1}};
        EXPECT_EQ(appendMoveSamples(points, c.kept, c.current), !c.expected.empty()) << "whether the new place is kept";
        ASSERT_EQ(points.size(), c.expected.size() + 1) << c.current.x << "," << c.current.y;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(points[i + 1].x, c.expected[i].x, 1e-4f);
            EXPECT_NEAR(points[i + 1].y, c.expected[i].y, 1e-4f);
        }
    }
    std::vector<Vec2> none;
    EXPECT_FALSE(appendMoveSamples(none, {0, 0}, {NAN, 5}));
    EXPECT_TRUE(none.empty()) << "a broken finger position adds nothing";
}

TEST(StrokeRules, AMoveFarBeyondAnyScreenAddsABoundedRunOfFinitePointsBetweenItsEnds) {
    // A record once made the finger jump to y 1e9: the samples never ended and ate the memory.
    struct Case {
        Vec2 kept, current;
        size_t expected;
    };
    // The length at which samples 2 units apart reach the cap. One unit less still gives exactly
    // the cap: the last sample lies 2 units before `longest`, which is 1 unit short of the kept
    // place.
    const float longest = SAMPLE_SPACING * MAX_MOVE_SAMPLES;
    // The first case is 28284 long, so t runs 0, 2, ... 28282 and makes 14142 samples, and the cap
    // must not cut it. In the last case each difference is 6e38, beyond the largest float of about
    // 3.4e38, yet the points must stay finite.
    const Case cases[] = {
        {{0, 0}, {0, 28284.0f}, 14142},                          // corner to corner of the remote's range: exact
        {{0, 0}, {longest - 1.0f, 0}, size_t(MAX_MOVE_SAMPLES)},  // just short of the bound: every 2 units
        {{300, 700}, {300, 1e9f}, size_t(MAX_MOVE_SAMPLES)},
        {{0, 0}, {33554432.0f, 0}, size_t(MAX_MOVE_SAMPLES)},     // 2^25, where adding 2 to a float stops
        {{-3e38f, 3e38f}, {3e38f, -3e38f}, size_t(MAX_MOVE_SAMPLES)},  // the distance overflows a float
    };
    for (const Case& c : cases) {
        std::vector<Vec2> points;
        appendMoveSamples(points, c.kept, c.current);
        // An ASSERT, since `front()` below needs a point to be there.
        ASSERT_EQ(points.size(), c.expected) << c.current.x << "," << c.current.y;
        EXPECT_EQ(points.front(), c.current) << "the new place comes first";
        for (const Vec2& p : points) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            // The cases run in either direction along each axis, so the bounds are sorted first.
            // The last case goes up in x and down in y.
            ASSERT_GE(p.x, std::fmin(c.kept.x, c.current.x));
            ASSERT_LE(p.x, std::fmax(c.kept.x, c.current.x));
            ASSERT_GE(p.y, std::fmin(c.kept.y, c.current.y));
            ASSERT_LE(p.y, std::fmax(c.kept.y, c.current.y));
        }
    }
}

TEST(StrokeRules, OnlyAScoreAboveSixTenthsCounts) {
    EXPECT_FALSE(strokeAccepted(0.6));
    EXPECT_TRUE(strokeAccepted(0.6000001));
    EXPECT_FALSE(strokeAccepted(-0.3));
    EXPECT_TRUE(strokeAccepted(1.0));
}

TEST(StrokeRules, ALineIsVerticalWhenItRunsAtLeastAsFarUpOrDownAsSideways) {
    using GestureRecognizer::HorizontalLine;
    using GestureRecognizer::VerticalLine;
    struct Case {
        Vec2 first, last;
        GestureSymbolType expected;
    };
    // The signs of the differences do not count: the second case runs -300 by -20 and is as
    // horizontal as the first. At 100 by 99.9 the sideways run is just longer, so the tie rule no
    // longer applies.
    const Case cases[] = {
        {{100, 600}, {400, 620}, HorizontalLine},
        {{400, 620}, {100, 600}, HorizontalLine},
        {{300, 900}, {320, 500}, VerticalLine},
        {{300, 300}, {400, 400}, VerticalLine},  // a tie is vertical
        {{300, 300}, {400, 399.9f}, HorizontalLine},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strokeSymbol("Line", HorizontalLine, c.first, c.last), c.expected);
        EXPECT_EQ(strokeSymbol("Line", VerticalLine, c.first, c.last), c.expected) << "whichever line template won";
    }
    // Only a result named "Line" is split by its ends. This V's ends lie straight above each
    // other, which would make a line vertical, and it still keeps its template's symbol.
    EXPECT_EQ(strokeSymbol("V", GestureRecognizer::V, {0, 0}, {0, 300}), GestureRecognizer::V);
    EXPECT_EQ(strokeSymbol("None of Match", GestureRecognizer::Unknown, {0, 0}, {1, 1}), GestureRecognizer::Unknown);
}

TEST(StrokeRules, AStrokeWhoseBoxIsFlatIsTheLineItsBoxLiesAlong) {
    using GestureRecognizer::HorizontalLine;
    using GestureRecognizer::VerticalLine;
    // The height at which a box 300 wide is exactly as flat as the rule allows. It is derived from
    // the constant, so the two cases around the bound follow a change of the ratio.
    const float atBound = 300.0f * FLAT_LINE_RATIO;
    struct Case {
        const char* what;
        Path points;
        std::optional<GestureSymbolType> expected;
    };
    // It is the box that decides, not the ends or the length of the path: the to-and-fro stroke
    // turns back twice but stays in a box 400 by 10. A box of no size has no long side to name, so
    // coinciding points and an empty path give no line.
    const Case cases[] = {
        {"bowed up 3 over 420", bowedLine(3.0f), HorizontalLine},
        {"sagging 5 over 420", bowedLine(-5.0f), HorizontalLine},
        {"2.7-unit steps", steppedLine(), HorizontalLine},
        {"the steps upright", turned(steppedLine()), VerticalLine},
        {"drawn right to left", {{600, 600}, {400, 604}, {100, 601}}, HorizontalLine},
        {"to and fro along a level", {{100, 600}, {500, 610}, {200, 605}, {450, 600}}, HorizontalLine},
        {"exactly at the bound", {{0, 0}, {300, atBound}}, HorizontalLine},
        {"just above the bound", {{0, 0}, {300, atBound * 1.01f}}, std::nullopt},
        {"a V", {{100, 900}, {250, 600}, {400, 900}}, std::nullopt},
        {"a square", {{0, 0}, {100, 100}}, std::nullopt},
        {"one place, twice", {{5, 5}, {5, 5}}, std::nullopt},
        {"nothing", {}, std::nullopt},
        {"across the whole float range", {{-3e38f, 0}, {3e38f, 10}}, HorizontalLine},
    };
    for (const Case& c : cases) EXPECT_EQ(flatLine(c.points), c.expected) << c.what;
}

TEST(StrokeRules, TheVerdictTakesAFlatStrokeForALineAndAsksTheRecognizerAboutTheRest) {
    using Kind = StrokeVerdict::Kind;
    // The careful lines: the recognizer alone refuses each, the verdict takes it.
    for (const Path& line : {bowedLine(3.0f), bowedLine(-5.0f), steppedLine()}) {
        const GestureRecognizer::RecognitionResult alone = recognizer().recognize(line);
        // The recognizer may fail either way, by a low score or by another name. If changed
        // templates made it read these lines by itself, this check would fail although the flat
        // rule still held.
        EXPECT_FALSE(strokeAccepted(alone.score) && alone.name == "Line") << "\"" << alone.name << "\" " << alone.score;
        const StrokeVerdict verdict = judgeStroke(line, recognizer());
        EXPECT_EQ(verdict.kind, Kind::CONFIDENT);
        EXPECT_EQ(verdict.symbol, GestureRecognizer::HorizontalLine);
        EXPECT_TRUE(verdict.flat);
        EXPECT_FALSE(verdict.recognized) << "the recognizer is not asked";
        EXPECT_EQ(verdict.points, line.size());
    }

    // Down from (200, 900) to (360, 500), then up to (520, 900). The second loop starts at 1 so
    // that the corner is not added twice.
    Path v;
    for (int i = 0; i <= 40; ++i) v.emplace_back(200.0f + 4.0f * float(i), 900.0f - 10.0f * float(i));
    for (int i = 1; i <= 40; ++i) v.emplace_back(360.0f + 4.0f * float(i), 500.0f + 10.0f * float(i));
    const StrokeVerdict good = judgeStroke(v, recognizer());
    EXPECT_EQ(good.kind, Kind::CONFIDENT);
    EXPECT_EQ(good.symbol, GestureRecognizer::V);
    EXPECT_FALSE(good.flat);
    // Stops the test before the next line reads an empty optional.
    ASSERT_TRUE(good.recognized);
    EXPECT_GT(good.recognized->score, 0.6);

    Path tilted;  // a line leaning 30 degrees is no flat box: the recognizer tells it by its direction
    // Runs 400 sideways and 230 up, so the box is far from flat, while the longer sideways run
    // makes the line horizontal.
    for (int i = 0; i <= 100; ++i) tilted.emplace_back(200.0f + 4.0f * float(i), 600.0f + 2.3f * float(i));
    const StrokeVerdict line = judgeStroke(tilted, recognizer());
    EXPECT_FALSE(line.flat);
    EXPECT_EQ(line.kind, Kind::CONFIDENT);
    EXPECT_EQ(line.symbol, GestureRecognizer::HorizontalLine);

    Path scribble;  // no template is like it: weak, and its best template's own symbol for the tutorial
    // x jumps between 240 and 480 at every point, and y cycles through three rows 100 apart that
    // sink by 3 a point: 540, 637, 734, then 531.
    for (int i = 0; i < 40; ++i) scribble.emplace_back(float(360 + (i % 2 ? 120 : -120)), float(640 + (i % 3 - 1) * 100 - i * 3));
    const StrokeVerdict weak = judgeStroke(scribble, recognizer());
    EXPECT_EQ(weak.kind, Kind::WEAK);
    ASSERT_TRUE(weak.recognized);
    EXPECT_EQ(weak.symbol, weak.recognized->symbolType);

    // A single point and an empty path are taps. Three points on one place are not short enough
    // for that and go on to the recognizer.
    EXPECT_EQ(judgeStroke({{300, 300}}, recognizer()).kind, Kind::TAP);
    EXPECT_EQ(judgeStroke({}, recognizer()).kind, Kind::TAP);
    // Points that all coincide have no box: the recognizer's "None of Match" stands, which hits nothing.
    const StrokeVerdict still = judgeStroke({{300, 300}, {300, 300}, {300, 300}}, recognizer());
    EXPECT_FALSE(still.flat);
    EXPECT_EQ(still.symbol, GestureRecognizer::Unknown);
}

TEST(StrokeRules, EveryLevelLineAHandDrawsIsTakenWithItsTremble) {
    // Dead level, where the recognizer alone misreads about one in seven, at the lengths of a careful
    // finger and with the stroke maker's tremble and a heavier one.
    int misreadAlone = 0, strokes = 0;
    // Two directions, four lengths, two trembles and 100 seeds make 1600 strokes.
    for (const GestureSymbolType line : {GestureRecognizer::HorizontalLine, GestureRecognizer::VerticalLine}) {
        for (const float length : {150.0f, 300.0f, 420.0f, 600.0f}) {
            for (const float tremble : {3.0f, 5.0f}) {
                for (uint32_t seed = 1; seed <= 100; ++seed) {
                    strokemaker::StrokeStyle style;
                    // With no tilt, the tremble is the only thing that can take the line off its
                    // level.
                    style.tilt = 0.0f;
                    style.jitter = tremble;
                    style.seed = seed;
                    // A square around (360, 640), so one box serves both directions: a length of
                    // 150 spans 285 to 435 across and 565 to 715 up.
                    const engine::Rect box(360 - length / 2, 640 - length / 2, length, length);
                    const Path points = strokemaker::makeStroke(line, box, style);
                    const StrokeVerdict verdict = judgeStroke(points, recognizer());
                    ASSERT_TRUE(verdict.confident() && verdict.symbol == line)
                        << "line " << line << ", " << length << " long, tremble " << tremble << ", seed " << seed;
                    const GestureRecognizer::RecognitionResult alone = recognizer().recognize(points);
                    // The recognizer's answer goes through the same split by the ends, so a line
                    // template of the wrong direction does not count as a misreading.
                    const GestureSymbolType read = strokeSymbol(alone.name, alone.symbolType, points.front(), points.back());
                    // Adds 1 when the score is too low or the symbol is another one.
                    misreadAlone += !(strokeAccepted(alone.score) && read == line);
                    ++strokes;
                }
            }
        }
    }
    // More than 80 of the 1600 must be misread. Otherwise the strokes would no longer show that
    // the flat rule is needed.
    EXPECT_GT(misreadAlone, strokes / 20) << "these are the lines the rule is for";
}

TEST(StrokeRules, NoOtherSymbolTheStrokeMakerDrawsIsTakenForALine) {
    const GestureRecognizer::SampleGestures maker;
    for (const GestureRecognizer::SampleGesture& entry : GestureRecognizer::SampleGestures::catalogue()) {
        // These two are meant to be flat, so the check below would fail on them.
        if (entry.symbolType == GestureRecognizer::HorizontalLine || entry.symbolType == GestureRecognizer::VerticalLine) continue;
        // `make` is a pointer to a member function, called on `maker`. The shape is made once for
        // each symbol, and each seed then draws it differently.
        const Path shape = (maker.*entry.make)();
        for (const bool heavy : {false, true}) {
            for (uint32_t seed = 1; seed <= 100; ++seed) {
                strokemaker::StrokeStyle style;
                style.seed = seed;
                // The light hand keeps the style's defaults and only the seed changes.
                if (heavy) {
                    style.jitter = 6.0f;
                    style.tilt = 12.0f;
                }
                const Path points = strokemaker::makeStroke(shape, engine::Rect(210, 490, 300, 300), style);
                // Any symbol in the optional is a failure, whichever line it names.
                ASSERT_FALSE(flatLine(points)) << entry.name << (heavy ? ", heavy hand" : "") << ", seed " << seed;
            }
        }
    }
}

TEST(StrokeRules, NoStrokeDrawnByPeopleIsTakenForALine) {
    const std::filesystem::path folder = GestureTool::humanStrokeFolder(BRAKKMARCH_SHARED_HUMAN_STROKES);
    const std::vector<std::filesystem::path> logs = GestureTool::humanStrokeLogs(folder);
    // Without logs the test is skipped rather than passed, so a run that checked nothing shows as
    // such.
    if (logs.empty()) GTEST_SKIP() << "no logs of human strokes in " << folder << " (set BRAKKMARCH_HUMAN_STROKES)";
    size_t strokes = 0;
    for (const std::filesystem::path& log : logs) {
        const auto read = GestureTool::readHumanStrokeLog(log);
        ASSERT_TRUE(read) << log;
        for (const GestureTool::HumanStroke& human : *read) {
            // No label is left out, so the logs must hold no line strokes: a flat one added to
            // them would fail here. EXPECT lets the loop go on and name each stroke that fails.
            EXPECT_FALSE(flatLine(human.points)) << log.stem() << " " << human.label;
            ++strokes;
        }
    }
    // 16 times 330 is 5280, so a run that reads clearly fewer strokes fails instead of passing on
    // a few.
    EXPECT_GT(strokes, 5000u) << "the logs hold 16 kinds of 330 strokes";
}

TEST(StrokeRules, AGoodTrailIsTintedWithAGreenFrom128To254) {
    // The value is 128 + n % 127, so it wraps after 254 and does not reach 255. For 2147483647 the
    // remainder is 7, which gives 135.
    EXPECT_EQ(trailGreen(0), 128);
    EXPECT_EQ(trailGreen(126), 254);
    EXPECT_EQ(trailGreen(127), 128);
    EXPECT_EQ(trailGreen(2147483647L), 128 + 2147483647L % 127);
    EXPECT_EQ(goodTrailTint(126), engine::Color3B(255, 254, 255));
}
