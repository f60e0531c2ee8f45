#pragma once
// The golden-section search over the stroke's rotation probes angles that depend only
// on which of its two current probes was closer at each pass, never on the distances
// themselves. So every angle it can visit, with its cosine and sine, is worked out once
// per setting and kept as a binary tree; recognize() then only walks it.

#include <vector>

namespace GestureRecognizer {

class GoldenSectionTree {
public:
    /// The state after one pass of the search, entered by one branch. Entered by branch 0
    /// the new value takes the first probe's place, by branch 1 the second's.
    struct Node {
        float angle = 0.0f;  // the one new probe this pass evaluates
        float cosAngle = 1.0f;
        float sinAngle = 0.0f;
        bool goesOn = false;     // the interval is still wider than the precision
        int next[2] = {-1, -1};  // [0] when the first probe was closer, [1] otherwise (ties too)
    };

    /// Builds the tree for the search interval [-range, +range] (radians), stopping at
    /// `precision`. Angles follow the game's rule: each new probe is computed in double
    /// from the float bounds and the float golden ratio, then rounded to float.
    void build(float range, float precision, float goldenRatio);

    float firstAngle() const { return first_; }
    float secondAngle() const { return second_; }
    float firstCos() const { return firstCos_; }
    float firstSin() const { return firstSin_; }
    float secondCos() const { return secondCos_; }
    float secondSin() const { return secondSin_; }

    /// Whether the search makes any pass after its two opening probes.
    bool goesOnAfterOpening() const { return openingGoesOn_; }
    /// The node entered after the opening probes by `branch` (0 or 1).
    int openingNext(int branch) const { return openingNext_[branch]; }
    const Node& node(int index) const { return nodes_[static_cast<unsigned>(index)]; }

    /// The state right after the two opening probes, as a node of its own: its `next` are
    /// the opening branches and its own angle is never probed. It is node 0.
    static constexpr int kOpening = 0;
    /// Nodes 1 .. nodeCount() - 1 are the probes after the opening.
    int nodeCount() const { return static_cast<int>(nodes_.size()); }

private:
    int grow(float a, float b, float x1, float x2, float angle, int depth);

    float precision_ = 0.0f;
    double golden_ = 0.0;
    float first_ = 0.0f, second_ = 0.0f;
    float firstCos_ = 1.0f, firstSin_ = 0.0f, secondCos_ = 1.0f, secondSin_ = 0.0f;
    bool openingGoesOn_ = false;
    int openingNext_[2] = {-1, -1};
    std::vector<Node> nodes_;
};

}  // namespace GestureRecognizer
