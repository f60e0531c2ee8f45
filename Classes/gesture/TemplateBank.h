#pragma once
// The recognizer's templates laid out for fast matching, and the search that finds the
// closest one. Every distance it reports has the bits the one-template-at-a-time form
// (rotate the stroke, then sum 64 point distances in order) gives: the speed comes from
// doing eight templates at a time, probing the first two angles once for all,
// knowing every angle's cosine and sine in advance, and dropping templates that
// provably lose, never from rounding differently.

#include <cstddef>
#include <vector>

#include <engine/math/Vec2.h>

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
    struct Search;

    // bestUpper is the smallest distance some comparable template is known to reach.
    void searchChunk(const Stroke& stroke, const GoldenSectionTree& tree, std::size_t first,
                     std::size_t count, float& bestUpper, Search& search) const;
    void lowerBounds(const Stroke& stroke, std::size_t first, std::size_t count, Search& search) const;
    // Runs the searches of up to eight templates of the chunk side by side.
    void race(const Stroke& stroke, const GoldenSectionTree& tree, std::size_t first,
              const std::size_t* lanes, std::size_t used, float& bestUpper, Search& search) const;

    // Each point's distance from the origin, four templates to a block, point by point:
    // radius_[(block * 64 + i) * 4 + lane].
    std::vector<float> radius_;
    // The points one template after the other, gathered into blocks for each race.
    std::vector<float> rowX_, rowY_;
    std::vector<std::size_t> pointCount_;
    // Largest |x| + |y| of a template, or -1 when its points are not all finite and small
    // enough for the error bounds of the pruning.
    std::vector<float> reach_;
};

}  // namespace GestureRecognizer
