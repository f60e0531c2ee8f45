// The tutorial's rules without a scene: the hand's red trail, the sampling of a finger move, and which
// strokes burst the lesson's balloon.

#include <gtest/gtest.h>

#include "screens/GuideInterfaceRules.h"

using namespace guide;
using engine::Vec2;
using GestureRecognizer::RecognitionResult;

// The counter runs 0, 2, 4, and the lesson's symbol is found by adding it to the first one. The
// end is a threshold and not an exact match, which is why 3 counts as done too.
TEST(GuideInterfaceRulesTest, TheLessonsAreTheLineAndThenTheVAndEndAfterTheSecond) {
    EXPECT_EQ(FIRST_LESSON, GestureRecognizer::HorizontalLine);
    EXPECT_EQ(FIRST_LESSON + LESSON_STEP, GestureRecognizer::V);
    EXPECT_FALSE(lessonsDone(0));
    EXPECT_FALSE(lessonsDone(2));
    EXPECT_TRUE(lessonsDone(4)) << "after the V the counter is 4";
    EXPECT_TRUE(lessonsDone(3));
}

TEST(GuideInterfaceRulesTest, TheLinesTrailDriftsRightAtFingertipHeight) {
    const Vec2 start = demoTrailStart(80.0f);
    EXPECT_EQ(start, Vec2(190.0f, 280.0f)) << "640 + 80 / 2 - 400";
    Vec2 at = start;
    // 120 frames are one pass of two seconds. At one unit a frame the trail goes from 190 to 310
    // and keeps its height.
    for (int frame = 0; frame < 120; ++frame) at = demoTrailStep(0, at);
    EXPECT_FLOAT_EQ(at.x, 310.0f);
    EXPECT_FLOAT_EQ(at.y, 280.0f);
}

TEST(GuideInterfaceRulesTest, TheVsTrailDipsUntilItPassesX280AndThenRises) {
    Vec2 at(190.0f, 300.0f);
    float lowest = at.y;
    int framesDown = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Lesson 2 moves 1.2 right and 2.2 up or down each frame. The direction depends on the x
        // the step arrives at, so the checks below look at next.x and not at.x.
        const Vec2 next = demoTrailStep(2, at);
        EXPECT_NEAR(next.x - at.x, 1.2f, 1e-4f);
        if (next.y < at.y) {
            ++framesDown;
            EXPECT_LE(next.x, 280.0f) << "it only falls left of the turn";
        } else {
            EXPECT_GT(next.x, 280.0f) << "it only rises right of the turn";
        }
        EXPECT_NEAR(std::abs(next.y - at.y), 2.2f, 1e-4f);
        at = next;
        lowest = std::min(lowest, at.y);
    }
    // 75 steps of 1.2 reach 280 exactly in decimals; in float the sum lands just past it a step early.
    EXPECT_GE(framesDown, 74);
    // The way from 190 to 280 is 90 units, or 75 steps of 1.2; both counts are accepted because of
    // the rounding.
    EXPECT_LE(framesDown, 75);
    // Derived from the counted frames, so it fits either count: 75 steps give 300 - 165 = 135.
    EXPECT_NEAR(lowest, 300.0f - float(framesDown) * 2.2f, 1e-3f);
    EXPECT_EQ(demoTrailStep(4, Vec2(5, 6)), Vec2(5, 6)) << "no lesson, no drift";
}

TEST(GuideInterfaceRulesTest, AFingerMoveIsSampledEveryTwoUnitsBackTowardWhereItWas) {
    EXPECT_TRUE(strokeSamples(Vec2(0, 0), Vec2(2, 0)).empty()) << "2 units or less add nothing";
    EXPECT_TRUE(strokeSamples(Vec2(5, 5), Vec2(5, 5)).empty());
    // The samples lie at distances 0 and 2 back from the new location, so x is 2.5 and then 0.5. A
    // move of exactly 2 adds none, as the first check shows.
    const std::vector<Vec2> two = strokeSamples(Vec2(0, 0), Vec2(2.5f, 0));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], Vec2(2.5f, 0)) << "the new location comes first";
    EXPECT_NEAR(two[1].x, 0.5f, 1e-5f);
    const std::vector<Vec2> ten = strokeSamples(Vec2(0, 0), Vec2(0, 20));
    ASSERT_EQ(ten.size(), 10u) << "t = 0, 2, ... 18; the old location itself is not repeated";
    // The samples go 20, 18, down to 2. The old location was already added by the move before, so
    // repeating it would double a point of the stroke.
    EXPECT_NEAR(ten.back().y, 2.0f, 1e-5f);
}

TEST(GuideInterfaceRulesTest, OnlyAConfidentLineIsDecidedByItsDirection) {
    const struct {
        const char* name;
        double score;
        GestureRecognizer::GestureSymbolType templateSymbol;
        bool vertical;
        GestureRecognizer::GestureSymbolType expected;
    } cases[] = {
        {"Line", 0.93, GestureRecognizer::HorizontalLine, false, GestureRecognizer::HorizontalLine},
        {"Line", 0.93, GestureRecognizer::HorizontalLine, true, GestureRecognizer::VerticalLine},
        {"Line", 0.61, GestureRecognizer::VerticalLine, false, GestureRecognizer::HorizontalLine},
        // Weak: the template's own symbol stands, whichever way the stroke went.
        {"Line", 0.55, GestureRecognizer::HorizontalLine, true, GestureRecognizer::HorizontalLine},
        {"Line", 0.6, GestureRecognizer::VerticalLine, false, GestureRecognizer::VerticalLine},
        {"V", 0.9, GestureRecognizer::V, true, GestureRecognizer::V},
        {"InverseV", 0.3, GestureRecognizer::V, false, GestureRecognizer::V},
        {"None of Match", 1.0, GestureRecognizer::Unknown, false, GestureRecognizer::Unknown},
    };
    // The drawn direction counts only when the name is "Line" and the score is above 0.6. A line
    // of 0.61 follows the stroke, one of exactly 0.6 keeps its template's symbol, and a V of 0.9
    // stays a V although drawn vertically.
    for (const auto& c : cases) {
        EXPECT_EQ(strokeSymbol(RecognitionResult(c.name, c.score, c.templateSymbol), c.vertical), c.expected)
            << c.name << " scoring " << c.score << (c.vertical ? " drawn vertically" : " drawn across");
    }
    EXPECT_TRUE(isConfident(0.6000001));
    EXPECT_FALSE(isConfident(0.6));
}

TEST(GuideInterfaceRulesTest, AStrokeIsVerticalWhenItRisesAtLeastAsFarAsItGoesAcross) {
    EXPECT_TRUE(isVerticalStroke(Vec2(0, 0), Vec2(10, 10))) << "a tie counts as vertical";
    // This stroke goes down by 600 and across by 10, so the distances are compared without their
    // sign.
    EXPECT_TRUE(isVerticalStroke(Vec2(300, 900), Vec2(310, 300)));
    EXPECT_FALSE(isVerticalStroke(Vec2(100, 600), Vec2(600, 620)));
}

// The arguments are the stroke's symbol, the balloon's symbol and whether a burst is still
// allowed. Equal symbols are not enough: two Unknown ones match each other and still burst
// nothing.
TEST(GuideInterfaceRulesTest, TheBalloonBurstsForItsOwnSymbolOnlyWhileItsOrcHangs) {
    using namespace GestureRecognizer;
    EXPECT_TRUE(burstsBalloon(HorizontalLine, HorizontalLine, true));
    EXPECT_FALSE(burstsBalloon(HorizontalLine, HorizontalLine, false)) << "the orc is already falling";
    EXPECT_FALSE(burstsBalloon(VerticalLine, HorizontalLine, true));
    EXPECT_FALSE(burstsBalloon(Unknown, Unknown, true)) << "a stroke that matched nothing bursts nothing";
    EXPECT_TRUE(burstsBalloon(V, V, true));
}

TEST(GuideInterfaceRulesTest, AConfidentTrailIsTintedBetweenPinkAndWhite) {
    // Green is 128 plus the number modulo 127, so it runs from 128 to 254 and starts over at 127,
    // while red and blue stay at 255.
    EXPECT_EQ(confidentTrailTint(0), engine::Color3B(255, 128, 255));
    EXPECT_EQ(confidentTrailTint(126), engine::Color3B(255, 254, 255));
    EXPECT_EQ(confidentTrailTint(127), engine::Color3B(255, 128, 255));
    // The largest 32-bit value leaves a remainder of 7, so green is 135; the large input must not
    // overflow on the way.
    EXPECT_EQ(confidentTrailTint(2147483647L), engine::Color3B(255, 128 + 2147483647L % 127, 255));
}
