#pragma once
// The game's 42 built-in templates. Most symbols come in both drawing directions,
// because the recognizer compares points in drawing order and does not rotate freely.
// The lists are in design coordinates (720 x 1280, y up); the recognizer normalises them,
// so only their shape and direction matter.

#include <array>

#include "gesture/GestureSymbolType.h"
#include "gesture/GestureTemplate.h"

namespace GestureRecognizer {

class SampleGestures;

/// One entry of the built-in vocabulary: the name the recognizer reports, its symbol,
/// and the operation that builds its raw point list.
struct SampleGesture {
    const char* name;
    GestureSymbolType symbolType;
    Path (SampleGestures::*make)() const;
};

inline constexpr int kSampleGestureCount = 42;

/// Stateless: every operation returns a fresh list.
class SampleGestures {
public:
    /// The templates in recognition order. On equal distances the earlier one wins.
    static const std::array<SampleGesture, kSampleGestureCount>& catalogue();

    Path getGestureHorizontalLine() const;
    Path getGestureVerticalLine() const;
    Path getGestureNote() const;
    Path getGestureNote2() const;
    Path getGestureV() const;
    Path getGestureInverseV() const;
    Path getGestureSpiralCoil() const;
    Path getGestureSpiral() const;
    Path getGestureW() const;
    Path getGestureW2() const;
    Path getGestureW3() const;
    Path getGestureW4() const;
    Path getGestureVW() const;
    Path getGestureVW1() const;
    Path getGestureVW2() const;
    Path getGestureVW3() const;
    Path getGestureVW4() const;
    Path getGestureZ() const;
    Path getGestureZ1() const;
    Path getGestureZ2() const;
    Path getGestureKnot1() const;
    Path getGestureKnot2() const;
    Path getGestureDirectProportion() const;
    Path getGestureDirectProportionInverse() const;
    Path getGestureDirectProportion1() const;
    Path getGestureDirectProportionInverse1() const;
    Path getGestureStar() const;
    Path getGestureStar1() const;
    Path getGestureStar2() const;
    Path getGestureStar3() const;
    Path getGestureStar4() const;
    Path getGestureStarInverse() const;
    Path getGestureStarInverse1() const;
    Path getGestureStarInverse2() const;
    Path getGestureStarInverse3() const;
    Path getGestureStarInverse4() const;
    Path getGestureOmega() const;
    Path getGestureThunder() const;
    Path getGesturePhi() const;
    Path getGestureBeta() const;
    Path getGestureHeart() const;
    Path getGestureHeart1() const;
};

}  // namespace GestureRecognizer
