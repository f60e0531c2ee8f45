#include "common/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <engine/platform/Clock.h>

void randomInit() {
    engine::clock::WallTime now = engine::clock::now();
    srand48(now.seconds + now.microseconds);
}

int getRandomNum(int min, int max) {
    // lrand48() is below 2^31, so u is below 1 in double precision; in single precision the largest draws
    // would round up to exactly 1 and yield max + 1, so u is held just below 1.
    const double exact = static_cast<double>(lrand48()) / 2147483648.0;
    const float u = std::min(static_cast<float>(exact), std::nextafter(1.0f, 0.0f));
    const float span = static_cast<float>(static_cast<double>(max) - static_cast<double>(min) + 1.0);
    const float value = static_cast<float>(min) + u * span;
    if (min > max) return min;  // an empty range has no right answer; min is the least surprising one
    // Rounding in float can still touch max + 1 for very wide ranges (float(INT_MAX) is already 2^31);
    // clamp in double, where every int is exact, before the conversion to int.
    const double clamped = std::clamp(static_cast<double>(value), static_cast<double>(min), static_cast<double>(max));
    return static_cast<int>(clamped);
}
