#include "gesture/GoldenSectionTree.h"

#include <cmath>

namespace GestureRecognizer {

namespace {

// The game's two settings (+-5 rad to 2 rad, +-45 rad to 2 rad) need 4 and 8 passes.
// The cap only keeps a nonsense setting from building an endless tree.
constexpr int kMaxPasses = 16;

float lowerProbe(double golden, float a, float b) {
    return static_cast<float>(golden * a + (1.0 - golden) * b);
}

float upperProbe(double golden, float a, float b) {
    return static_cast<float>((1.0 - golden) * a + golden * b);
}

}  // namespace

void GoldenSectionTree::build(float range, float precision, float goldenRatio) {
    precision_ = precision;
    golden_ = goldenRatio;
    nodes_.clear();

    const float a = -range;
    const float b = range;
    first_ = lowerProbe(golden_, a, b);
    second_ = upperProbe(golden_, a, b);
    firstCos_ = std::cos(first_);
    firstSin_ = std::sin(first_);
    secondCos_ = std::cos(second_);
    secondSin_ = std::sin(second_);
    openingGoesOn_ = std::fabs(b - a) > precision_;
    openingNext_[0] = openingNext_[1] = -1;
    Node opening;
    opening.goesOn = openingGoesOn_;
    nodes_.push_back(opening);
    if (!openingGoesOn_) return;
    openingNext_[0] = grow(a, second_, lowerProbe(golden_, a, second_), first_, lowerProbe(golden_, a, second_), 1);
    openingNext_[1] = grow(first_, b, second_, upperProbe(golden_, first_, b), upperProbe(golden_, first_, b), 1);
    nodes_[kOpening].next[0] = openingNext_[0];
    nodes_[kOpening].next[1] = openingNext_[1];
}

int GoldenSectionTree::grow(float a, float b, float x1, float x2, float angle, int depth) {
    const int index = static_cast<int>(nodes_.size());
    Node fresh;
    fresh.angle = angle;
    fresh.cosAngle = std::cos(angle);
    fresh.sinAngle = std::sin(angle);
    fresh.goesOn = std::fabs(b - a) > precision_ && depth < kMaxPasses;
    nodes_.push_back(fresh);
    if (!fresh.goesOn) return index;

    // First probe closer: the interval keeps its lower part and a new lower probe is taken.
    const float lowA = a, lowB = x2, lowX2 = x1, lowX1 = lowerProbe(golden_, lowA, lowB);
    const int low = grow(lowA, lowB, lowX1, lowX2, lowX1, depth + 1);
    // Otherwise the upper part stays and a new upper probe is taken.
    const float highA = x1, highB = b, highX1 = x2, highX2 = upperProbe(golden_, highA, highB);
    const int high = grow(highA, highB, highX1, highX2, highX2, depth + 1);
    nodes_[static_cast<unsigned>(index)].next[0] = low;
    nodes_[static_cast<unsigned>(index)].next[1] = high;
    return index;
}

}  // namespace GestureRecognizer
