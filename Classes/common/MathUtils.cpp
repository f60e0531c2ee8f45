#include "common/MathUtils.h"

#include <cstdint>

int power(int base, int exponent) {
    // Unsigned arithmetic wraps by definition; signed overflow would be undefined.
    uint32_t result = 1;
    for (int i = 0; i < exponent; ++i) result *= static_cast<uint32_t>(base);
    return static_cast<int>(result);
}

int getFirstNBitNumber(int value, int n) {
    if (n < 0) return -1;
    int64_t limit = 1;
    for (int i = 0; i < n && limit <= value; ++i) limit *= 10;  // stops growing once it passes value
    if (limit > value) return -1;
    while (value >= limit) value /= 10;
    return value;
}

bool isPointInCircle(const engine::Vec2& point, const engine::Vec2& centre, short radius) {
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    const float squared = dx * dx + dy * dy;
    const int limit = int(radius) * int(radius);
    // Anything at or beyond the int range is certainly outside; checked before converting.
    if (!(squared < 2147483520.0f)) return false;
    return static_cast<int>(squared) < limit;
}
