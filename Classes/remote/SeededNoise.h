#pragma once
// SeededNoise: a small random generator of the scripted players' own (splitmix64), the same on every
// machine. The stroke maker shakes its strokes with it and the autoplay player draws its reaction times
// and its hand from it, so that neither touches the game's own random numbers (the C library's
// generator, which the game seeds from its clock) and the same seed always plays the same.

#include <cmath>
#include <cstdint>

class SeededNoise {
public:
    explicit SeededNoise(uint64_t seed) : m_state(seed) {}

    /// Uniform in [-1, 1].
    float next() { return float(bits() >> 40) / float(1u << 24) * 2.0f - 1.0f; }
    /// Uniform in [0, 1).
    double unit() { return double(bits() >> 11) / double(uint64_t(1) << 53); }
    /// Uniform in [low, high).
    double between(double low, double high) { return low + (high - low) * unit(); }
    /// True with probability `chance`.
    bool chance(double chance) { return unit() < chance; }
    /// Normally distributed, mean 0 and deviation 1 (Box-Muller).
    double gaussian() {
        const double u = 1.0 - unit();  // in (0, 1]: the logarithm stays finite
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * unit());
    }

private:
    uint64_t bits() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t m_state;
};
