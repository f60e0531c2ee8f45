// The lower bounds behind the recognizer's pruning must never lie above a distance the
// search can reach, or a template that would win could be dropped; the equivalence tests
// catch that only when it changes a winner, these catch it at once.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "FingerStrokes.h"
#include "LiteralRecognizer.h"
#include "gesture/BoundKernels.h"
#include "gesture/GeometricRecognizer.h"
#include "gesture/GoldenSectionTree.h"

namespace {

using GestureRecognizer::Path;
namespace Bounds = GestureRecognizer::Bounds;

// Every angle the game's search can probe.
std::vector<float> probeAngles() {
    GestureRecognizer::GoldenSectionTree tree;
    tree.build(5.0f, 2.0f, GestureRecognizer::GeometricRecognizer().getGoldenRatio());
    // The two opening probes come first, then the angle of each node from 1 on.
    std::vector<float> angles{tree.firstAngle(), tree.secondAngle()};
    for (int k = 1; k < tree.nodeCount(); ++k) angles.push_back(tree.node(k).angle);
    return angles;
}

TEST(BoundKernelsTest, RadialSumsAddUpTheRadiusGaps) {
    constexpr std::size_t kTemplates = 16, kPoints = 64;
    std::vector<float> radius(kPoints * kTemplates), stroke(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i) {
        stroke[i] = 100.0f + 3.0f * static_cast<float>(i);
        // Laid out point by point, with the 16 templates of one point side by side. The remainder
        // mixes radii above and below the stroke's, so gaps of both signs occur.
        for (std::size_t t = 0; t < kTemplates; ++t) radius[i * kTemplates + t] = static_cast<float>((i * 7 + t * 13) % 400);
    }
    // The full length, one short of it and a single point, so a kernel working in blocks has to
    // handle the remainder too.
    for (std::size_t n : {kPoints, std::size_t{63}, std::size_t{1}}) {
        float sums[kTemplates];
        Bounds::radialSums(radius.data(), kTemplates, kTemplates, stroke.data(), n, sums);
        for (std::size_t t = 0; t < kTemplates; ++t) {
            double expected = 0.0;
            for (std::size_t i = 0; i < n; ++i) expected += std::fabs(radius[i * kTemplates + t] - stroke[i]);
            // The tolerance grows with the sum: template 0 with one point has a gap of |0 - 100| =
            // 100 and may be off by 0.001.
            EXPECT_NEAR(sums[t], expected, 1e-5 * expected) << "template " << t << ", " << n << " points";
        }
    }
}

TEST(BoundKernelsTest, GroupBoundsNeverExceedADistanceTheSearchCanReach) {
    const std::vector<float> angles = probeAngles();
    ASSERT_LE(angles.size(), Bounds::kMaxAngles);
    GestureBaseline::LiteralRecognizer literal;
    literal.loadTemplates();

    int checked = 0;
    for (const Path& raw : GestureBench::noisyTemplateStrokes(1, 31u)) {
        const Path stroke = literal.normalizePath(raw);
        ASSERT_EQ(stroke.size(), 64u);
        const engine::Vec2 c = literal.centroid(stroke);

        // The stroke's group sums about its centroid, turned as the recognizer turns them.
        Bounds::TurnedGroups turned;
        // Rounded up to a multiple of eight: 17 angles would become (17 + 7) / 8 * 8 = 24.
        turned.angles = (angles.size() + 7) / 8 * 8;
        for (std::size_t g = 0; g < Bounds::kGroups; ++g) {
            float sumX = 0.0f, sumY = 0.0f;
            for (std::size_t i = g * 8; i < g * 8 + 8; ++i) {
                // Summing before turning gives the same as turning each point and then summing,
                // because a rotation is linear.
                sumX += stroke[i].x - c.x;
                sumY += stroke[i].y - c.y;
            }
            for (std::size_t k = 0; k < turned.angles; ++k) {
                // The padding repeats the last real angle, so it cannot bring in a smaller sum
                // that the search could not reach.
                const float angle = angles[std::min(k, angles.size() - 1)];
                turned.x[g][k] = sumX * std::cos(angle) - sumY * std::sin(angle);
                turned.y[g][k] = sumX * std::sin(angle) + sumY * std::cos(angle);
            }
        }
        for (std::size_t g = 0; g < Bounds::kGroups / 2; ++g)
            for (std::size_t k = 0; k < turned.angles; ++k) {
                turned.pairX[g][k] = turned.x[2 * g][k] + turned.x[2 * g + 1][k];
                turned.pairY[g][k] = turned.y[2 * g][k] + turned.y[2 * g + 1][k];
            }

        for (const auto& shape : literal.getTemplates()) {
            float wx[Bounds::kGroups], wy[Bounds::kGroups];
            for (std::size_t g = 0; g < Bounds::kGroups; ++g) {
                float sumX = 0.0f, sumY = 0.0f;
                for (std::size_t i = g * 8; i < g * 8 + 8; ++i) {
                    sumX += shape.points[i].x;
                    sumY += shape.points[i].y;
                }
                // The template's eight points are taken relative to the stroke's centroid, the
                // origin of the turned sums, so the two can be subtracted.
                wx[g] = sumX - 8.0f * c.x;
                wy[g] = sumY - 8.0f * c.y;
            }
            // The length of a sum of gaps is at most the sum of their lengths, so group sums bound
            // the path distance from below. Dividing by the 64 points makes it a mean, like the
            // distance it is compared with.
            const float fine = Bounds::smallestGroupSum(turned, wx, wy) / 64.0f;
            const float coarse = Bounds::smallestPairSum(turned, wx, wy) / 64.0f;
            // Merging two groups lets more gaps cancel: (3, 0) and (-3, 0) count 6 apart and 0
            // together. So the coarse bound may not exceed the fine one.
            EXPECT_LE(coarse, fine * 1.0001f + 1e-3f) << shape.name;
            float closest = INFINITY;
            // The smallest distance over the same angles is the tightest value that the bound has
            // to stay under.
            for (float angle : angles) closest = std::fmin(closest, literal.distanceAtAngle(stroke, shape, angle));
            // The float error of either side is far below this slack.
            EXPECT_LE(fine, closest * 1.0001f + 0.05f) << shape.name;
            ++checked;
        }
    }
    // 42 strokes against 42 templates make 1764 pairs; the count fails if a loop above ran over
    // too little.
    EXPECT_EQ(checked, 42 * 42);
}

}  // namespace
