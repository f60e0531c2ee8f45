/*
 * Checks the front end's arithmetic and decisions as plain functions, without launching the game.
 * Each test feeds in values and compares the result, with the limits of each rule among the cases.
 */
#include <gtest/gtest.h>

#include "screens/FrontEndRules.h"

using namespace frontend;

TEST(FrontEndRulesTest, TheSkyMovesTwoUnitsAFrameAndBothCopiesWrapOnTheSameFrame) {
    SkyPositions sky;
    EXPECT_FLOAT_EQ(sky.a, 360.0f);
    EXPECT_FLOAT_EQ(sky.b, -360.0f);
    sky = scrollSky(sky);
    EXPECT_FLOAT_EQ(sky.a, 362.0f);
    EXPECT_FLOAT_EQ(sky.b, -358.0f);

    sky = SkyPositions{};
    for (int frame = 1; frame <= 1000; ++frame) {
        sky = scrollSky(sky);
        ASSERT_FLOAT_EQ(sky.a - sky.b, 720.0f) << "frame " << frame << ": a seam would show";
        // Strictly below: frame 359 puts the copy at 360 + 2 * 359 = 1078, and the next step would
        // reach 1080 but wraps to 360.
        ASSERT_LT(sky.a, 1080.0f) << "frame " << frame;
        if (frame % 360 == 0) {
            EXPECT_FLOAT_EQ(sky.a, 360.0f) << "frame " << frame;
            EXPECT_FLOAT_EQ(sky.b, -360.0f) << "frame " << frame;
        }
    }
}

TEST(FrontEndRulesTest, TheLightSpotRidesFifteenUnitsLeftOfTheFillingEdge) {
    const struct { float barX, width, percentage, expected; } cases[] = {
        {360, 400, 0, 145},     // 15 left of the empty bar's left edge (160)
        {360, 400, 100, 545},   // 15 left of its right edge (560)
        {360, 400, 50, 345},
        {360, 0, 70, 345},      // a bar without a picture: the spot stays put
    };
    // The middle case: left edge 360 - 200 = 160, plus half of 400, minus 15, gives 345. With
    // width 0 only 360 - 15 remains.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(lightSpotX(c.barX, c.width, c.percentage), c.expected) << c.width << " at " << c.percentage;
}

TEST(FrontEndRulesTest, TheOverlaysTimeIsUpOnceItsBarHasStayedFullForATenthOfASecond) {
    const struct { float percentage, fullFor; bool done; } cases[] = {
        {100, 0.1f, true}, {100, 5.0f, true}, {100, 0.09f, false}, {99.9f, 1.0f, false}, {0, 0, false},
    };
    // Both conditions must hold, and 0.1 s itself is enough.
    for (const auto& c : cases)
        EXPECT_EQ(loadingBarDone(c.percentage, c.fullFor), c.done) << c.percentage << "% full for " << c.fullFor << " s";
}

TEST(FrontEndRulesTest, SkippingTheIntroLeadsToTheTutorialOnlyOnTheFirstLaunch) {
    EXPECT_EQ(statusAfterSkip(true), STATUS_GUIDE);
    EXPECT_EQ(statusAfterSkip(false), STATUS_PLAYING);
}
