// The arithmetic of the player's hand apart from nodes: the top-edge rule and the spells' numbers, the
// fireball's flight and the black hole. The stroke's own rules are tested with the stroke capture
// (tests/stroke).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/PlayRules.h"
#include "gameplay/PropRules.h"
#include "gameplay/SpellRules.h"

using engine::Vec2;
using namespace playrules;

TEST(SpellRules, ACarrierIsOutOfReachWhileItsFirstBallComesWithinFifteenOfTheTop) {
    EXPECT_TRUE(carrierAboveScreen(1195, 100));   // its top at 1280 - 15
    EXPECT_FALSE(carrierAboveScreen(1194.9f, 100));
    EXPECT_TRUE(carrierAboveScreen(1400, 100));
}

TEST(SpellRules, TheTimedSpellsAndTheFrogFollowTheBuffs) {
    EXPECT_FLOAT_EQ(slowSpellSeconds(0), 10.0f);
    EXPECT_FLOAT_EQ(slowSpellSeconds(50), 15.0f);
    EXPECT_FLOAT_EQ(doubleCoinSeconds(0), 10.0f);
    EXPECT_FLOAT_EQ(doubleCoinSeconds(50), 15.0f);
    EXPECT_FLOAT_EQ(frogRiseSpeed(0), 4.0f);
    EXPECT_FLOAT_EQ(frogRiseSpeed(25), 3.0f);
}

TEST(SpellRules, TheBrokenBottlesSpellLeansByTheAngleToTheRightEdge) {
    EXPECT_NEAR(bottleSpellRotation({360, 360}), 45.0f, 1e-3f);
    EXPECT_NEAR(bottleSpellRotation({0, 0}), 0.0f, 1e-6f);
    EXPECT_NEAR(bottleSpellRotation({720, 500}), 90.0f, 1e-3f) << "on the edge itself: a number, not a division by 0";
    EXPECT_NEAR(bottleSpellRotation({720, 0}), 0.0f, 1e-6f);
}

TEST(SpellRules, TheDropSpellSwingsAFourBalloonOrcsStringsOutInTwoRows) {
    // Slots 1 to 4 of a fat orc with four balloons: the first row of three, the fourth alone below.
    const int expected[] = {0, 20, 0, 20};
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(burstOnEntryOffset(slot, 4), expected[slot - 1]) << slot;
    EXPECT_EQ(burstOnEntryOffset(0, 1), 0);
}

TEST(PropRules, AFireballWithinTenUnitsArrivesAndFartherOffItFlies35) {
    EXPECT_TRUE(fireballStep({0, 0}, {6, 8}).arrived);
    const FireballStep far = fireballStep({0, 0}, {0, 100});
    EXPECT_FALSE(far.arrived);
    EXPECT_FLOAT_EQ(far.position.y, 35.0f);
    const FireballStep near = fireballStep({0, 0}, {0, 20});
    EXPECT_FALSE(near.arrived);
    EXPECT_FLOAT_EQ(near.position.y, 20.0f) << "it lands on the aim instead of passing it";
    EXPECT_TRUE(fireballStep(near.position, {0, 20}).arrived);
}

TEST(PropRules, AFireballNeverCirclesAStillTarget) {
    // From any distance the ball reaches a target that stands still within a few frames.
    for (float distance : {10.5f, 17.5f, 20.0f, 34.9f, 35.0f, 300.0f}) {
        Vec2 ball(0, 0);
        const Vec2 aim(distance * 0.6f, distance * 0.8f);
        int frames = 0;
        while (!fireballStep(ball, aim).arrived && frames < 100) {
            ball = fireballStep(ball, aim).position;
            ++frames;
        }
        EXPECT_LE(frames, 10) << distance;
    }
}

TEST(PropRules, AnOrcPulledInTurnsByItsQuarterOfTheWindow) {
    const engine::Size window(720, 1280);
    const Vec2 hole(360, 640);
    struct Case {
        Vec2 orc;
        float expected;
    };
    const float b = std::acos(300.0f / 500.0f) * 57.29578f;  // 53.13: the orc 400 across and 300 up or down
    const Case cases[] = {
        {{-40, 940}, 360.0f - b},  // above and left
        {{760, 940}, b},           // above and right
        {{-40, 340}, b + 180.0f},  // below and left
        {{760, 340}, 180.0f - b},  // below and right
        {{360, 640}, 180.0f},      // on the hole itself: no division by 0
    };
    for (const Case& c : cases) EXPECT_NEAR(blackHoleRotation(c.orc, hole, window), c.expected, 1e-3f) << c.orc.x << "," << c.orc.y;
}

TEST(PropRules, TheSpiralRunsFromTheOrcInwardIntoTheHole) {
    const std::vector<Vec2> path = blackHoleSpiral({100, 1280}, {360, 640}, {720, 1280});
    ASSERT_EQ(path.size(), 8u);
    EXPECT_EQ(path.front(), Vec2(100, 1280));
    EXPECT_EQ(path.back(), Vec2(360, 640));
    EXPECT_EQ(path[1], Vec2(540, 640)) << "first out to the right";
    // Then half the width from the hole, and each turn 0.6 of the one before, on alternating sides.
    float reach = 360.0f;
    for (size_t i = 2; i + 1 < path.size(); ++i) {
        EXPECT_NEAR(path[i].distance({360, 640}), reach, 1e-3f) << i;
        reach *= 0.6f;
    }
}

TEST(PropRules, TheBlackHoleClosesAtTheTenthOrcOrAtTheStagesLast) {
    EXPECT_FALSE(blackHoleCloses(8, 30));
    EXPECT_TRUE(blackHoleCloses(9, 30));
    EXPECT_TRUE(blackHoleCloses(12, 30)) << "a late orc after the tenth";
    EXPECT_FALSE(blackHoleCloses(6, 8));
    EXPECT_TRUE(blackHoleCloses(7, 8)) << "stage 1 has eight orcs: the eighth closes it";
}
