// How the recognizer answers the strokes that pin its behaviour down: the straight and
// the zigzag line, a template's own points, ties, bad input, and the caller's list.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "StrokeMaker.h"
#include "gesture/GeometricRecognizer.h"
#include "gesture/SampleGestures.h"

namespace {

using GestureRecognizer::GeometricRecognizer;
using GestureRecognizer::Path;
using GestureRecognizer::RecognitionResult;

// Returns a fresh recognizer with default settings and the built-in templates, so no test sees
// templates that another one added.
GeometricRecognizer loadedRecognizer() {
    GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    return recognizer;
}

// A line of 251 points from x = 100 to x = 600 at constant height. Its bounding box has no height
// at all, which is the case that scaling to a box must cope with.
Path straightStroke() {
    Path stroke;
    for (int x = 100; x <= 600; x += 2) stroke.emplace_back(static_cast<float>(x), 600.0f);
    return stroke;
}

// Pins the defaults before anything is loaded. The template list starts empty, so loadTemplates()
// or addTemplate() has to come before a useful recognize().
TEST(GeometricRecognizerTest, StartsWithTheGameSettings) {
    const GeometricRecognizer recognizer;
    // Compared as bits because the half diagonal divides every distance on the way to a score, so
    // a change in its last bit could move scores.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(recognizer.getHalfDiagonal()), 0x4437935Au);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(recognizer.getGoldenRatio()), 0x3F1E377Au);
    EXPECT_EQ(recognizer.getAngleRange(), 5.0f);
    EXPECT_EQ(recognizer.getAnglePrecision(), 2.0f);
    EXPECT_EQ(recognizer.getNumPointsInGesture(), 64);
    EXPECT_FALSE(recognizer.getRotationInvariance());
    EXPECT_EQ(recognizer.getSquareWidth(), 720);
    EXPECT_EQ(recognizer.getSquareHeight(), 1280);
    EXPECT_TRUE(recognizer.getTemplates().empty());
}

// Switching off again must bring back 5, so the setter has to write the range in both directions.
TEST(GeometricRecognizerTest, RotationInvarianceWidensTheSearchToFortyFiveRadians) {
    GeometricRecognizer recognizer;
    recognizer.setRotationInvariance(true);
    EXPECT_EQ(recognizer.getAngleRange(), 45.0f);
    recognizer.setRotationInvariance(false);
    EXPECT_EQ(recognizer.getAngleRange(), 5.0f);
}

// Having no templates is reported as "Unknown" with score 0. That differs from "None of Match"
// with score 1, which is the answer when templates exist but none could be matched.
TEST(GeometricRecognizerTest, WithoutTemplatesEveryStrokeIsUnknown) {
    const GeometricRecognizer recognizer;
    for (const Path& stroke : {straightStroke(), Path{}}) {
        const RecognitionResult result = recognizer.recognize(stroke);
        EXPECT_EQ(result.name, "Unknown");
        EXPECT_EQ(result.score, 0.0);
        EXPECT_EQ(result.symbolType, GestureRecognizer::Unknown);
    }
}

TEST(GeometricRecognizerTest, StraightStrokeIsAHorizontalLineScoringAbout093) {
    const RecognitionResult result = loadedRecognizer().recognize(straightStroke());
    EXPECT_EQ(result.name, "Line");
    EXPECT_EQ(result.symbolType, GestureRecognizer::HorizontalLine);
    // The score is 1 minus the distance divided by the half diagonal, so 0.93 means a distance of
    // about 7% of the half diagonal.
    EXPECT_NEAR(result.score, 0.93, 0.005);
}

TEST(GeometricRecognizerTest, ZigzagOfThreePixelsDropsTheLineToAbout055) {
    // Stretching the 3-pixel height to the full box magnifies the zigzag.
    Path stroke;
    // The heights alternate between 600 and 603 over the same span from x = 100 to x = 600 as
    // straightStroke(), so the drop in score comes from the zigzag alone.
    for (int i = 0; i <= 100; ++i) stroke.emplace_back(100.0f + 5.0f * i, 600.0f + 3.0f * (i % 2));
    const RecognitionResult result = loadedRecognizer().recognize(stroke);
    EXPECT_EQ(result.name, "Line");
    EXPECT_EQ(result.symbolType, GestureRecognizer::HorizontalLine);
    EXPECT_NEAR(result.score, 0.55, 0.005);
}

// The counterpart with no width. Both line templates are named "Line", so only the symbol type
// tells which of them won.
TEST(GeometricRecognizerTest, VerticalStrokeMatchesTheVerticalLine) {
    Path stroke;
    for (int y = 300; y <= 900; y += 2) stroke.emplace_back(200.0f, static_cast<float>(y));
    const RecognitionResult result = loadedRecognizer().recognize(stroke);
    EXPECT_EQ(result.name, "Line");
    EXPECT_EQ(result.symbolType, GestureRecognizer::VerticalLine);
}

TEST(GeometricRecognizerTest, TemplatePointsMatchTheirSymbolAtRotatedAnglesOnly) {
    // The search never probes angle 0, so even a template's own points score below 1;
    // "Z" is even beaten by its hand-drawn twin "Z1".
    const GeometricRecognizer recognizer = loadedRecognizer();
    const GestureRecognizer::SampleGestures samples;
    for (const GestureRecognizer::SampleGesture& sample : GestureRecognizer::SampleGestures::catalogue()) {
        SCOPED_TRACE(sample.name);
        // The inner parentheses are required, because a call binds more tightly than the .*
        // operator.
        const RecognitionResult result = recognizer.recognize((samples.*sample.make)());
        // The symbol is checked for every template, the name only for "Z": several templates share
        // a symbol, and a sibling may come closer than the template itself.
        EXPECT_EQ(result.symbolType, sample.symbolType);
        EXPECT_GE(result.score, 0.79);
        EXPECT_LE(result.score, 0.94);
        if (std::string(sample.name) == "Z") {
            EXPECT_EQ(result.name, "Z1");
        }
    }
}

// The star has 100 points in five runs of 20, so each tip begins at a multiple of 20. Five tips in
// two directions give ten strokes, and the shared dice places each one differently.
TEST(GeometricRecognizerTest, StarFromAnyTipInEitherDirectionIsAStar) {
    const GeometricRecognizer recognizer = loadedRecognizer();
    const GestureRecognizer::SampleGestures samples;
    const Path star = samples.getGestureStar();
    GestureTesting::Dice dice(17);
    for (bool reversed : {false, true}) {
        for (std::size_t tip = 0; tip < 5; ++tip) {
            SCOPED_TRACE(testing::Message() << "tip " << tip << (reversed ? " reversed" : ""));
            // Rotates the point list to start at the chosen tip. For tip 2 it takes points 40 to
            // 99, then 0 to 39, and the closing copy of point 40 makes 101.
            Path shape(star.begin() + static_cast<std::ptrdiff_t>(20 * tip), star.end());
            shape.insert(shape.end(), star.begin(), star.begin() + static_cast<std::ptrdiff_t>(20 * tip));
            shape.push_back(shape.front());  // a hand closes the star
            // Reversing after the star is closed keeps it closed, starting and ending at the same
            // tip.
            if (reversed) std::reverse(shape.begin(), shape.end());
            const RecognitionResult result = recognizer.recognize(GestureTesting::handDrawn(shape, dice, 4.0f));
            EXPECT_EQ(result.symbolType, GestureRecognizer::Star) << result.name;
            EXPECT_GT(result.score, 0.6);
        }
    }
}

// Both templates hold the same points, so their distances to any stroke are equal and only the
// order of adding can decide. The second round swaps the names, which rules out a choice by name.
TEST(GeometricRecognizerTest, OnEqualDistancesTheEarlierTemplateWins) {
    const Path shape = GestureRecognizer::SampleGestures().getGestureOmega();
    for (const auto& [first, second] : {std::pair{"first", "second"}, std::pair{"second", "first"}}) {
        GeometricRecognizer recognizer;
        recognizer.addTemplate(first, shape, GestureRecognizer::Omega);
        recognizer.addTemplate(second, shape, GestureRecognizer::Beta);
        const RecognitionResult result = recognizer.recognize(straightStroke());
        EXPECT_EQ(result.name, first);
        EXPECT_EQ(result.symbolType, GestureRecognizer::Omega);
    }
}

// The score here is 1.0 although nothing matched, so a caller must look at the name or symbol
// before trusting a high score.
TEST(GeometricRecognizerTest, CoincidingPointsMatchNothing) {
    const RecognitionResult result = loadedRecognizer().recognize(Path(20, engine::Vec2(300.0f, 400.0f)));
    EXPECT_EQ(result.name, "None of Match");
    EXPECT_EQ(result.score, 1.0);
    EXPECT_EQ(result.symbolType, GestureRecognizer::Unknown);
}

// Runs hostile strokes through one loaded recognizer. Where no match is possible the exact answer
// is pinned; elsewhere it only has to be well formed, since which symbol wins carries no meaning.
TEST(GeometricRecognizerTest, BadInputGivesADefinedAnswer) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    Path longDuplicateRuns;
    // 50 places with 500 copies each give 25000 points, of which only 50 are distinct.
    for (int i = 0; i < 50; ++i) longDuplicateRuns.insert(longDuplicateRuns.end(), 500, {10.0f * i, 3.0f * i});
    Path hundredThousand;
    for (int i = 0; i < 100000; ++i) hundredThousand.emplace_back(300.0f + 200.0f * std::sin(i * 0.001f), 0.01f * i);

    // One stroke with its expected outcome: matchesNothing asks for the exact "None of Match"
    // answer, while false accepts any valid symbol and a score that is not NaN.
    struct Case {
        const char* what;
        Path stroke;
        bool matchesNothing;
    };
    // From -big to big the extent overflows to infinity although both coordinates are finite, so
    // this case belongs with the NaN and infinite ones. A single point is expected to get an
    // ordinary answer, unlike the 20 coinciding points in the test above.
    const Case cases[] = {
        {"empty stroke", {}, true},
        {"NaN coordinate", {{100, 100}, {nan, 200}, {300, 300}}, true},
        {"infinite coordinate", {{100, 100}, {200, inf}, {300, 300}}, true},
        {"coordinates at the float limits", {{-big, -big}, {big, big}}, true},
        {"two points one float step apart", {{1e7f, 5}, {std::nextafter(1e7f, 2e7f), 5}}, false},
        {"single point", {{360, 640}}, false},
        {"long duplicate runs", longDuplicateRuns, false},
        {"100 000 points", hundredThousand, false},
        {"tiny coordinates", {{1e-30f, 2e-30f}, {3e-30f, 1e-30f}, {5e-30f, 4e-30f}}, false},
    };
    const GeometricRecognizer recognizer = loadedRecognizer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RecognitionResult result = recognizer.recognize(c.stroke);
        if (c.matchesNothing) {
            EXPECT_EQ(result.name, "None of Match");
            EXPECT_EQ(result.score, 1.0);
            EXPECT_EQ(result.symbolType, GestureRecognizer::Unknown);
        } else {
            // Unknown and Beta serve as the two ends of the symbol range, so a symbol added beyond
            // Beta would need this bound moved.
            EXPECT_GE(result.symbolType, GestureRecognizer::Unknown);
            EXPECT_LE(result.symbolType, GestureRecognizer::Beta);
            EXPECT_FALSE(std::isnan(result.score));
        }
        // An upper limit and not an equality, because it must hold for the empty stroke as well as
        // for 100 000 points.
        EXPECT_LE(recognizer.normalizePath(c.stroke).size(), 64u);
    }
}

// Passes one list through recognition, template storage and the separate steps, then compares it
// with a copy. The single check at the end shows that some call changed the points, not which one.
TEST(GeometricRecognizerTest, LeavesTheCallersPointsAsTheyWere) {
    GeometricRecognizer recognizer = loadedRecognizer();
    const Path original = GestureRecognizer::SampleGestures().getGestureHeart();
    Path stroke = original;
    recognizer.recognize(stroke);
    recognizer.addTemplate("mine", stroke, GestureRecognizer::Heart);
    recognizer.normalizePath(stroke);
    recognizer.resample(stroke);
    recognizer.rotateBy(stroke, 1.0f);
    recognizer.rotateToZero(stroke);
    recognizer.scaleToSquare(stroke);
    recognizer.translateToOrigin(stroke);
    recognizer.distanceAtBestAngle(stroke, recognizer.getTemplates().front());
    EXPECT_EQ(stroke, original);
}

TEST(GeometricRecognizerTest, OperationsAgreeWithRecognize) {
    // The public steps, chained by hand, reach the distance and winner recognize() reports.
    const GeometricRecognizer recognizer = loadedRecognizer();
    Path stroke;
    for (int i = 0; i < 90; ++i) stroke.emplace_back(200.0f + 3.0f * i, 500.0f + 150.0f * std::sin(0.08f * i));
    const Path normalized = recognizer.normalizePath(stroke);
    // Fatal on purpose: a shorter path would make the distances below meaningless.
    ASSERT_EQ(normalized.size(), 64u);
    float best = std::numeric_limits<float>::max();
    std::size_t winner = 0;
    for (std::size_t i = 0; i < recognizer.getTemplates().size(); ++i) {
        const float d = recognizer.distanceAtBestAngle(normalized, recognizer.getTemplates()[i]);
        // The strict comparison keeps the earlier template on a tie, the same rule that
        // OnEqualDistancesTheEarlierTemplateWins pins for recognize(). A NaN distance also fails
        // it and so never becomes the best.
        if (d < best) {
            best = d;
            winner = i;
        }
    }
    const RecognitionResult result = recognizer.recognize(stroke);
    EXPECT_EQ(result.name, recognizer.getTemplates()[winner].name);
    // The arithmetic must stay in float and be widened only at the end. The comparison is exact,
    // and a calculation in double would usually end in different bits.
    EXPECT_EQ(result.score, static_cast<double>(1.0f - best / recognizer.getHalfDiagonal()));
}

// The distance to a one-point template comes out as NaN. NaN is never smaller than anything, so
// such a template cannot win, and as the only one it leaves no match.
TEST(GeometricRecognizerTest, TemplateShorterThanTheStrokeCannotWin) {
    GeometricRecognizer recognizer;
    recognizer.addTemplate("dot", {{100.0f, 100.0f}}, GestureRecognizer::Beta);
    EXPECT_TRUE(std::isnan(recognizer.pathDistance(recognizer.normalizePath(straightStroke()),
                                                   recognizer.getTemplates().front().points)));
    EXPECT_EQ(recognizer.recognize(straightStroke()).name, "None of Match");
}

}  // namespace
