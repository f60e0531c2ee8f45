/*
 * Checks a trail that samples its node's position as frames pass, drops samples by age and draws
 * the rest as a ribbon of triangles. The cases follow one pattern: set a position, step a frame so
 * that the trail can record it, then read the points or draw the scene. Reading before the step
 * would miss the latest move.
 */
#include "engine/scene/MotionStreak.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/ActionTestFixture.h"
#include "support/RecordingRenderer.h"

namespace engine {
namespace {

class MotionStreakTest : public testing::ActionTestFixture {
protected:
    // The stroke is fixed at 10, and the ribbon case relies on half of it.
    MotionStreak* streak(float fade, float minSeg) {
        return addToScene(MotionStreak::create(fade, minSeg, 10.0f, Color3B::WHITE, writePng("trail.png", 8, 8)));
    }
};

TEST_F(MotionStreakTest, RecordsItsPositionOnlyWhenItMovedAtLeastTheMinimumSegment) {
    MotionStreak* trail = streak(2.0f, 5.0f);
    ASSERT_NE(trail->getTexture(), nullptr);
    stepFrames(1);
    // The first step records the starting place although nothing has moved yet.
    ASSERT_EQ(trail->getPoints().size(), 1u);
    trail->setPosition(3, 0);
    stepFrames(1);
    EXPECT_EQ(trail->getPoints().size(), 1u) << "3 pixels is under the minimum";
    // The distance counts from the last recorded point, not from the last position: 6 from x = 0
    // passes the minimum of 5, while 3 from x = 3 would not.
    trail->setPosition(6, 0);
    stepFrames(3);
    ASSERT_EQ(trail->getPoints().size(), 2u) << "standing still records nothing more";
    EXPECT_EQ(trail->getPoints().back().position, Vec2(6, 0));
    trail->reset();
    EXPECT_TRUE(trail->getPoints().empty());
}

TEST_F(MotionStreakTest, DropsPointsOlderThanItsFadeTime) {
    MotionStreak* trail = streak(0.5f, 1.0f);
    for (int frame = 0; frame < 60; ++frame) {
        trail->setPosition(float(frame) * 10.0f, 0);
        stepFrames(1);
    }
    // Thirty points in half a second correspond to 60 frames per second. The tolerance of one
    // allows for rounding in the ages near the limit.
    EXPECT_NEAR(double(trail->getPoints().size()), 30.0, 1.0);
    EXPECT_LT(trail->getPoints().front().age, 0.5f);
    EXPECT_EQ(trail->getPoints().back().position, Vec2(590, 0));
    // Forty frames outlast the thirty a point lives, so the whole moving trail expires.
    stepFrames(40);
    EXPECT_EQ(trail->getPoints().size(), 1u) << "only where it stands now";
}

TEST_F(MotionStreakTest, DrawsARibbonInItsParentsSpaceThatFadesWithAge) {
    MotionStreak* trail = streak(1.0f, 1.0f);
    trail->setOpacity(200);
    // The position is set before the first step, so the trail starts at x = 100 and not at the
    // origin. Five points up to x = 180 make four segments.
    for (int frame = 0; frame < 5; ++frame) {
        trail->setPosition(100.0f + float(frame) * 20.0f, 300.0f);
        stepFrames(1);
    }
    testing::RecordingRenderer renderer;
    director().drawScene(renderer);
    ASSERT_EQ(renderer.triangles.size(), 1u);
    const auto& ribbon = renderer.triangles[0];
    EXPECT_EQ(ribbon.vertices.size(), 4u * 6u) << "two triangles per segment";
    EXPECT_EQ(ribbon.texture, trail->getTexture());
    // The first vertex lies beside the oldest point, half the stroke across the direction of travel.
    Vec2 first = ribbon.transform.apply(ribbon.vertices[0].position);
    EXPECT_NEAR(first.x, 100.0f, 1e-3f);
    // Travel is to the right, so half the stroke of 10 goes upwards: 300 + 5.
    EXPECT_NEAR(first.y, 305.0f, 1e-3f);
    EXPECT_LT(ribbon.vertices[0].color.a, ribbon.vertices.back().color.a) << "the old end is fainter";
    // The newest end carries the node's opacity of 200 in full; fading scales that value, not 255.
    EXPECT_EQ(ribbon.vertices.back().color.a, 200);
}

TEST_F(MotionStreakTest, MissingTextureDrawsPlainAndNonsenseSizesAreRefused) {
    testing::LogCapture logs;
    MotionStreak* plain = MotionStreak::create(1.0f, 1.0f, 10.0f, Color3B::RED, m_files.str() + "/none.png");
    // A missing image is logged but does not stop the trail from being created.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture(), nullptr);
    EXPECT_EQ(logs.errors("TEXTURE").size(), 1u);
    // Fade and stroke are tested one at a time: first a fade of 0, then a stroke of -2, with the
    // other numbers as in the accepted call above.
    EXPECT_EQ(MotionStreak::create(0.0f, 1.0f, 10.0f, Color3B::RED, nullptr), nullptr);
    EXPECT_EQ(MotionStreak::create(1.0f, 1.0f, -2.0f, Color3B::RED, nullptr), nullptr);
    plain->tintWithColor(Color3B::GREEN);
    EXPECT_EQ(plain->getColor(), Color3B::GREEN);
}

TEST_F(MotionStreakTest, AVeryLongFadeKeepsABoundedNumberOfPoints) {
    MotionStreak* trail = streak(600.0f, 0.0f);
    // At 60 frames per second a fade of 600 seconds would ask for 36000 points, so the limit has
    // to come from a cap and not from the fade.
    EXPECT_LE(trail->getMaxPoints(), 20000u);
    for (int frame = 0; frame < 100; ++frame) {
        trail->setPosition(float(frame), 0);
        stepFrames(1);
    }
    // One point per frame: nothing is old enough to expire, and the count is far below the cap.
    EXPECT_EQ(trail->getPoints().size(), 100u);
}

}  // namespace
}  // namespace engine
