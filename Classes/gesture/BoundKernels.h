#pragma once
// The sums behind the lower bounds that let recognition skip templates which cannot win.
// Nothing here needs the bits of the plain loop: the caller lowers every bound by more
// than the float error of both sides. On x86 machines with AVX they run eight lanes wide.
//
// The radial bound: turning the stroke about its centroid keeps each point's distance
// from it, so at any angle a point is at least the difference of the two radii away from
// its template point.
//
// The group bound, much tighter and dearer: the distances of eight consecutive points add
// up to at least the distance of their sums (the triangle inequality), so eight group sums
// stand in for 64 points. The search probes a fixed set of angles, at most 32 in the
// game's setting; every group sum of the stroke is turned to each of them once per stroke,
// and a template then costs eight distances an angle instead of 64.

#include <cstddef>

namespace GestureRecognizer::Bounds {

/// sums[t] = the sum over the n points of |radius[i * stride + t] - strokeRadius[i]|, for
/// t = 0 .. count - 1 (count and stride whole eights; the radii padded with zeros).
void radialSums(const float* radius, std::size_t stride, std::size_t count, const float* strokeRadius,
                std::size_t n, float* sums);

inline constexpr std::size_t kGroups = 8;       // groups of eight consecutive points
inline constexpr std::size_t kPointsPerGroup = 8;
inline constexpr std::size_t kMaxAngles = 32;   // more angles (the free rotation) go unbounded

/// The stroke's group sums (points less the centroid), turned to each probe angle, and the
/// sums of pairs of neighbouring groups for the coarse bound.
struct TurnedGroups {
    std::size_t angles = 0;  // a whole number of eights; the last ones may repeat an angle
    alignas(32) float x[kGroups][kMaxAngles];
    alignas(32) float y[kGroups][kMaxAngles];
    alignas(32) float pairX[kGroups / 2][kMaxAngles];
    alignas(32) float pairY[kGroups / 2][kMaxAngles];
};

/// The smallest over the angles of the sum over the groups of |turned group - w[g]|, where
/// w[g] is the template's group sum less eight times the stroke's centroid. Divided by the
/// stroke's 64 points it bounds every distance the search can reach, up to float error.
float smallestGroupSum(const TurnedGroups& stroke, const float* wx, const float* wy);

/// The same over the four pairs of neighbouring groups: half the work and a looser bound,
/// never above the other. It settles most templates the radial bound leaves open.
float smallestPairSum(const TurnedGroups& stroke, const float* wx, const float* wy);

}  // namespace GestureRecognizer::Bounds
