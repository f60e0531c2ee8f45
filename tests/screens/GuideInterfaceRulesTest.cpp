// The tutorial's rules without a scene: the lessons, where the demonstrating hand is during its pass,
// and which strokes burst the lesson's balloon.

#include <gtest/gtest.h>

#include "screens/GuideInterfaceRules.h"

using namespace guide;
using engine::Vec2;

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

TEST(GuideInterfaceRulesTest, TheHandSlidesTheLineAtAnEvenPaceAndDrawsAnEvenV) {
    EXPECT_FLOAT_EQ(demoPassSeconds(0), 2.0f);
    EXPECT_FLOAT_EQ(demoPassSeconds(2), 2.0f);
    EXPECT_EQ(handAt(0, 0.0f), HAND_REST);
    EXPECT_EQ(handAt(0, 1.0f), Vec2(360.0f, 240.0f)) << "halfway: 90 units a second";
    EXPECT_EQ(handAt(0, 2.5f), Vec2(450.0f, 240.0f)) << "at the end once the pass is over";

    EXPECT_EQ(handAt(2, 1.0f), Vec2(360.0f, 80.0f)) << "the V's point";
    EXPECT_EQ(handAt(2, 2.0f), Vec2(450.0f, 240.0f));
    // Both arms alike: each moment of the way down mirrors the same moment of the way up.
    for (const float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        const Vec2 down = handAt(2, t);
        const Vec2 up = handAt(2, 2.0f - t);
        EXPECT_NEAR(down.x + up.x, 720.0f, 1e-3f) << t;
        EXPECT_NEAR(down.y, up.y, 1e-3f) << t;
    }
    EXPECT_TRUE(demoPass(4).empty());
    EXPECT_EQ(handAt(4, 1.0f), HAND_REST) << "no lesson, no pass";
    EXPECT_EQ(handAt(2, -1.0f), HAND_REST);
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
