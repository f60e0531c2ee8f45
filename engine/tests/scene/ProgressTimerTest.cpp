/*
 * Checks how a ProgressTimer turns a percentage into visible shape, as a bar or as a radial sweep.
 * The tests set type, midpoint, direction and percentage, then read the computed rectangle or
 * outline directly. Two of them also draw the scene into a RecordingRenderer, to see which quads
 * or triangles result.
 */
#include "engine/scene/ProgressTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "support/ActionTestFixture.h"
#include "support/RecordingRenderer.h"

namespace engine {
namespace {

using testing::RecordingRenderer;

class ProgressTimerTest : public testing::ActionTestFixture {
protected:
    ProgressTimer* timerOf(int width, int height) {
        Sprite* sprite = Sprite::create(writePng("bar.png", width, height));
        ProgressTimer* timer = ProgressTimer::create(sprite);
        return addToScene(timer);
    }
};

// Points are compared by index, so their order along the outline matters. The size check returns
// from this helper on a mismatch, which keeps the loop from reading past the shorter list; the
// calling test carries on.
void expectOutline(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f);
    }
}

TEST_F(ProgressTimerTest, PercentageIsClampedToZeroThroughAHundred) {
    ProgressTimer* timer = timerOf(10, 10);
    EXPECT_EQ(timer->getContentSize(), Size(10, 10));
    // NAN needs its own row because it compares false with both limits, so an ordinary range check
    // can let it through. It has to end as 0.
    const std::vector<std::pair<float, float>> cases = {
        {42.5f, 42.5f}, {-5.0f, 0.0f}, {150.0f, 100.0f}, {NAN, 0.0f}, {INFINITY, 100.0f}, {100.0f, 100.0f}};
    for (auto [given, kept] : cases) {
        SCOPED_TRACE(given);
        timer->setPercentage(given);
        EXPECT_EQ(timer->getPercentage(), kept);
    }
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, ProgressToRunsThePercentageFromWhereItIs) {
    ProgressTimer* timer = timerOf(10, 10);
    timer->setPercentage(20.0f);
    timer->runAction(ProgressTo::create(1.0f, 80.0f));
    // The extra first frame starts the action without advancing it. The next 30 are half of the 1
    // s, giving 20 + 60 * 0.5 = 50.
    stepFrames(1 + 30);
    EXPECT_NEAR(timer->getPercentage(), 50.0f, 1e-3f);
    stepFrames(30);
    EXPECT_EQ(timer->getPercentage(), 80.0f);
}

TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAlongTheAxisThatChanges) {
    ProgressTimer* timer = timerOf(100, 40);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setPercentage(25.0f);
    EXPECT_EQ(timer->barRect(), Rect(0, 0, 25, 40)) << "from the left";
    // The 25 wide strip is placed at midpoint times the free width: 1 * (100 - 25) = 75. The
    // height stays full because the change rate is 0 in y.
    timer->setMidpoint(Vec2(1, 0.5f));
    EXPECT_EQ(timer->barRect(), Rect(75, 0, 25, 40)) << "from the right";

    // A vertical bar filling from the bottom shows the lower rows of the picture.
    timer->setBarChangeRate(Vec2(0, 1));
    timer->setMidpoint(Vec2(0.5f, 0));
    timer->setPercentage(50.0f);
    RecordingRenderer renderer;
    director().drawScene(renderer);
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.quads[0].dest, Rect(0, 0, 100, 20));
    // Node y runs upwards but texture y runs downwards, so the lowest 20 of 40 rows start at 40 -
    // 20 = 20.
    EXPECT_EQ(renderer.quads[0].textureRect, Rect(0, 20, 100, 20));
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    ProgressTimer* timer = timerOf(100, 100);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    timer->setPercentage(25.0f);
    // A quarter turn runs from the top middle through the right corner to the right middle. The
    // centre is not part of the outline.
    expectOutline(timer->radialOutline(), {Vec2(50, 100), Vec2(100, 100), Vec2(100, 50)});
    timer->setPercentage(50.0f);
    expectOutline(timer->radialOutline(), {Vec2(50, 100), Vec2(100, 100), Vec2(100, 0), Vec2(50, 0)});
    timer->setReverseDirection(true);
    timer->setPercentage(25.0f);
    expectOutline(timer->radialOutline(), {Vec2(50, 100), Vec2(0, 100), Vec2(0, 50)});
    timer->setPercentage(0.0f);
    EXPECT_TRUE(timer->radialOutline().empty());

    timer->setReverseDirection(false);
    // Starting at the top middle, a full turn meets four corners and returns, which makes five
    // edge pieces and so five triangles. Each has three vertices, with the centre as the first
    // one.
    timer->setPercentage(100.0f);
    timer->setOpacity(100);
    RecordingRenderer renderer;
    director().drawScene(renderer);
    ASSERT_EQ(renderer.triangles.size(), 1u);
    const auto& fan = renderer.triangles[0].vertices;
    EXPECT_EQ(fan.size(), 5u * 3u) << "the full circle: a triangle per side piece around the centre";
    EXPECT_EQ(fan[0].position, Vec2(50, 50));
    EXPECT_NEAR(fan[0].uv.x, 0.5f, 1e-5f);
    EXPECT_EQ(fan[0].color.a, 100);
}

}  // namespace
}  // namespace engine
