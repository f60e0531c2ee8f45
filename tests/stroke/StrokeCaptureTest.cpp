// The stroke capture apart from any layer: the one-touch gate, a touch while strokes are not taken, a
// slow finger, a tap, and a cancel.

#include <gtest/gtest.h>

#include <algorithm>

#include "LoadedRecognizer.h"
#include "stroke/StrokeCapture.h"

using engine::Vec2;
using GestureRecognizer::Path;
using Kind = strokerules::StrokeVerdict::Kind;

namespace {

class StrokeCaptureTest : public ::testing::Test {
protected:
    /// A finger from `from` to `to` reporting every `step` units, lifted at the end.
    strokerules::StrokeVerdict draw(Vec2 from, Vec2 to, float step) {
        EXPECT_TRUE(capture.begin(from, true));
        const int moves = int(from.distance(to) / step);
        for (int i = 1; i <= moves; ++i) capture.move(from + (to - from) * (float(i) / float(moves)));
        return capture.end(*recognizer);
    }

    const GestureRecognizer::GeometricRecognizer* recognizer = &loadedRecognizer();
    bool gate = true;
    Path points;
    StrokeCapture capture{gate, points};
};

}  // namespace

TEST_F(StrokeCaptureTest, TheGateTakesOneTouchAtATimeAndItsLiftOrCancelOpensIt) {
    ASSERT_TRUE(capture.begin(Vec2(100, 600), true));
    EXPECT_FALSE(gate) << "taking the touch shuts the gate";
    EXPECT_TRUE(capture.drawing());
    capture.move(Vec2(110, 600));
    EXPECT_FALSE(capture.begin(Vec2(500, 500), true)) << "a second finger meanwhile is refused";
    EXPECT_EQ(points.size(), 5u) << "and the stroke goes on as it was";
    capture.end(*recognizer);
    EXPECT_TRUE(gate);
    EXPECT_FALSE(capture.drawing());

    gate = false;  // shut by something else: a stage clearing, a defeat
    EXPECT_FALSE(capture.begin(Vec2(300, 300), true));
    EXPECT_FALSE(capture.drawing());
    EXPECT_EQ(points.size(), 5u) << "a refused touch changes nothing";

    gate = true;
    ASSERT_TRUE(capture.begin(Vec2(300, 300), true));
    EXPECT_TRUE(points.empty()) << "a new stroke starts empty";
    capture.move(Vec2(340, 300));
    capture.cancel();
    EXPECT_TRUE(gate);
    EXPECT_FALSE(capture.drawing());
    EXPECT_TRUE(points.empty()) << "a cancelled stroke is dropped";
    capture.move(Vec2(400, 300));
    EXPECT_TRUE(points.empty()) << "and its late moves add nothing";
}

TEST_F(StrokeCaptureTest, ATouchWhileStrokesAreNotTakenKeepsNoPointAndComesToNoVerdict) {
    points = {Vec2(1, 1), Vec2(2, 2)};  // the last stroke's, as the layer shows them
    ASSERT_TRUE(capture.begin(Vec2(100, 600), false));
    EXPECT_FALSE(gate) << "the touch still holds the gate";
    EXPECT_FALSE(capture.drawing());
    capture.move(Vec2(400, 600));
    EXPECT_EQ(capture.end(*recognizer).kind, Kind::NO_STROKE);
    EXPECT_TRUE(gate);
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(StrokeCaptureTest, ASlowFingerDrawsTheStrokeAQuickOneDraws) {
    // Two units or less an event: every move alone is too short to keep a point, yet the finger goes
    // 400 units and the stroke keeps them.
    for (const float step : {10.0f, 2.0f, 1.5f, 0.5f}) {
        const strokerules::StrokeVerdict verdict = draw(Vec2(160, 600), Vec2(560, 600), step);
        EXPECT_EQ(verdict.kind, Kind::CONFIDENT) << step << " units an event";
        EXPECT_EQ(verdict.symbol, GestureRecognizer::HorizontalLine) << step;
        EXPECT_GE(points.size(), 199u) << step << ": a point every 2 units at least";
        float least = points.front().x, most = points.front().x;
        for (const Vec2& p : points) {
            least = std::min(least, p.x);
            most = std::max(most, p.x);
        }
        EXPECT_LE(least, 162.5f) << step << ": the stroke begins where the finger came down";
        EXPECT_GE(most, 558.0f) << step << ": and runs to where it lifted";
    }
    // A slow V keeps its shape too.
    ASSERT_TRUE(capture.begin(Vec2(200, 900), true));
    for (int i = 1; i <= 400; ++i) capture.move(Vec2(200.0f + 0.4f * float(i), 900.0f - 1.0f * float(i)));
    for (int i = 1; i <= 400; ++i) capture.move(Vec2(360.0f + 0.4f * float(i), 500.0f + 1.0f * float(i)));
    const strokerules::StrokeVerdict v = capture.end(*recognizer);
    EXPECT_EQ(v.kind, Kind::CONFIDENT);
    EXPECT_EQ(v.symbol, GestureRecognizer::V);
}

TEST_F(StrokeCaptureTest, ATapIsNoStrokeAndTheNextStrokeStartsAfresh) {
    ASSERT_TRUE(capture.begin(Vec2(300, 300), true));
    capture.move(Vec2(301, 300));
    capture.move(Vec2(301.5f, 301));
    EXPECT_EQ(capture.end(*recognizer).kind, Kind::TAP);
    EXPECT_TRUE(points.empty());

    const strokerules::StrokeVerdict line = draw(Vec2(360, 300), Vec2(360, 900), 10.0f);
    EXPECT_EQ(line.symbol, GestureRecognizer::VerticalLine);
    EXPECT_EQ(points.size(), 300u) << "the tap's place is no part of it";
}
