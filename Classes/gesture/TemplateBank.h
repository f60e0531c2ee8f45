#pragma once
// The recognizer's templates laid out for fast matching, and the search that finds the
// closest one. Every distance it reports has the bits the one-template-at-a-time form
// (rotate the stroke, then sum 64 point distances in order) gives: the speed comes from
// doing eight templates at a time, probing the first two angles once for all,
// knowing every angle's cosine and sine in advance, and dropping templates that
// provably lose, never from rounding differently.
//
// The order of work: a cheap radial bound for every template; a first race of the eight
// with the lowest bounds, which nearly always holds the winner and so yields a distance
// close to the best; then, for each template whose radial bound does not rule it out,
// the tighter group bound (BoundKernels.h), and a race only for those that pass it.

#include <cstddef>
#include <vector>

#include <engine/math/Vec2.h>

#include "gesture/BoundKernels.h"
#include "gesture/GoldenSectionTree.h"

namespace GestureRecognizer {

class TemplateBank {
public:
    /// The winner: the first template at the smallest distance, or index -1 when no
    /// distance compares below the largest float (NaN, infinite or too far).
    struct Match {
        int index = -1;
        float distance = 0.0f;
    };

    void clear();
    /// Appends a template by its normalised points, in recognition order.
    void add(const engine::Vec2* points, std::size_t count);
    std::size_t size() const { return pointCount_.size(); }

    /// Finds the winner for a normalised stroke of n <= 64 points. A template with fewer
    /// points than the stroke cannot be compared and never wins.
    Match bestMatch(const engine::Vec2* stroke, std::size_t n, const GoldenSectionTree& tree) const;

private:
    struct Stroke;
    struct Chunk;

    // bestUpper is the smallest distance some comparable template is known to reach.
    void searchChunk(Stroke& stroke, const GoldenSectionTree& tree, std::size_t first,
                     std::size_t count, float& bestUpper, Chunk& chunk) const;
    void lowerBounds(const Stroke& stroke, std::size_t first, std::size_t count, Chunk& chunk) const;
    // Turns the stroke's group sums to every probe angle.
    static void turnGroups(Stroke& stroke, const GoldenSectionTree& tree);
    // The group bound of a template (see BoundKernels.h), lowered for float error; -inf when
    // the stroke or the template has none. The coarse bound of pairs of groups is all it
    // works out when that already lies above threshold.
    float groupBound(Stroke& stroke, const GoldenSectionTree& tree, std::size_t index, float threshold) const;
    // Races those of the templates whose bounds still do not lie above bestUpper.
    void raceStillOpen(const Stroke& stroke, const GoldenSectionTree& tree, std::size_t first,
                       std::size_t* lanes, std::size_t used, float& bestUpper, Chunk& chunk) const;
    // Runs the searches of up to eight templates of the chunk side by side.
    void race(const Stroke& stroke, const GoldenSectionTree& tree, std::size_t first,
              const std::size_t* lanes, std::size_t used, float& bestUpper, Chunk& chunk) const;

    // Each point's distance from the origin, point by point, all templates side by side:
    // radius_[i * radiusStride_ + template], the stride a whole number of lane groups.
    std::vector<float> radius_;
    std::size_t radiusStride_ = 0;
    // The points one template after the other, gathered into blocks for each race.
    std::vector<float> rowX_, rowY_;
    std::vector<std::size_t> pointCount_;
    // Each template's sums over its eight groups of eight points, when it has 64 points.
    std::vector<float> groupX_, groupY_;
    std::vector<bool> grouped_;
    // Largest |x| + |y| of a template, or -1 when its points are not all finite and small
    // enough for the error bounds of the pruning.
    std::vector<float> reach_;
};

}  // namespace GestureRecognizer
