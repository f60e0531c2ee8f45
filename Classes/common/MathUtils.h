#pragma once
// Small integer and geometry helpers.

#include <engine/math/Vec2.h>

/// base multiplied exponent times, starting from 1, in 32-bit arithmetic that wraps. A negative exponent
/// multiplies nothing and gives 1.
int power(int base, int exponent);

/// The leading n digits of value when it has more than n digits (12345, 2 -> 12; 100, 2 -> 10), and -1
/// when value is below 10^n (45, 2 -> -1). Also -1 for a negative n.
int getFirstNBitNumber(int value, int n);

/// True when the squared distance, taken in float and truncated to an int, is below radius^2.
bool isPointInCircle(const engine::Vec2& point, const engine::Vec2& centre, short radius);
