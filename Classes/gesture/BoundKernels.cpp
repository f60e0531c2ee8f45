#include "gesture/BoundKernels.h"

#include <limits>

#include "gesture/FloatLanes.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BRAKKMARCH_GESTURE_AVX 1
#endif

namespace GestureRecognizer::Bounds {

namespace {

// The smallest lane; a NaN anywhere makes the answer NaN, which prunes nothing.
float smallestOf(const float* lanes, std::size_t count) {
    float smallest = std::numeric_limits<float>::infinity();
    for (std::size_t l = 0; l < count; ++l) {
        if (lanes[l] != lanes[l]) return lanes[l];
        smallest = lanes[l] < smallest ? lanes[l] : smallest;
    }
    return smallest;
}

// Four running sums, so the additions do not wait on each other.
void radialFour(const float* radius, std::size_t stride, std::size_t count, const float* strokeRadius,
                std::size_t n, float* sums) {
    for (std::size_t t = 0; t < count; t += kLanes) {
        Lanes sum[4] = {Lanes::splat(0.0f), Lanes::splat(0.0f), Lanes::splat(0.0f), Lanes::splat(0.0f)};
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4)
            for (std::size_t k = 0; k < 4; ++k)
                sum[k] = sum[k] + abs(Lanes::load(radius + (i + k) * stride + t) - Lanes::splat(strokeRadius[i + k]));
        for (; i < n; ++i) sum[0] = sum[0] + abs(Lanes::load(radius + i * stride + t) - Lanes::splat(strokeRadius[i]));
        ((sum[0] + sum[1]) + (sum[2] + sum[3])).store(sums + t);
    }
}

float smallestFour(const TurnedGroups& s, const float* wx, const float* wy) {
    float sums[kMaxAngles];
    for (std::size_t k = 0; k < s.angles; k += kLanes) {
        Lanes sum = Lanes::splat(0.0f);
        for (std::size_t g = 0; g < kGroups; ++g) {
            const Lanes ex = Lanes::load(&s.x[g][k]) - Lanes::splat(wx[g]);
            const Lanes ey = Lanes::load(&s.y[g][k]) - Lanes::splat(wy[g]);
            sum = sum + sqrt(ex * ex + ey * ey);
        }
        sum.store(sums + k);
    }
    return smallestOf(sums, s.angles);
}

#if defined(BRAKKMARCH_GESTURE_AVX)

__attribute__((target("avx"))) void radialEight(const float* radius, std::size_t stride, std::size_t count,
                                                const float* strokeRadius, std::size_t n, float* sums) {
    const __m256 signBit = _mm256_set1_ps(-0.0f);
    for (std::size_t t = 0; t < count; t += 8) {
        __m256 sum[4] = {_mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps()};
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4)
            for (std::size_t k = 0; k < 4; ++k) {
                const __m256 gap = _mm256_sub_ps(_mm256_loadu_ps(radius + (i + k) * stride + t),
                                                 _mm256_broadcast_ss(strokeRadius + i + k));
                sum[k] = _mm256_add_ps(sum[k], _mm256_andnot_ps(signBit, gap));
            }
        for (; i < n; ++i) {
            const __m256 gap = _mm256_sub_ps(_mm256_loadu_ps(radius + i * stride + t), _mm256_broadcast_ss(strokeRadius + i));
            sum[0] = _mm256_add_ps(sum[0], _mm256_andnot_ps(signBit, gap));
        }
        _mm256_storeu_ps(sums + t, _mm256_add_ps(_mm256_add_ps(sum[0], sum[1]), _mm256_add_ps(sum[2], sum[3])));
    }
}

__attribute__((target("avx"))) float smallestEight(const TurnedGroups& s, const float* wx, const float* wy) {
    float sums[kMaxAngles];
    for (std::size_t k = 0; k < s.angles; k += 8) {
        __m256 sum = _mm256_setzero_ps();
        for (std::size_t g = 0; g < kGroups; ++g) {
            const __m256 ex = _mm256_sub_ps(_mm256_load_ps(&s.x[g][k]), _mm256_set1_ps(wx[g]));
            const __m256 ey = _mm256_sub_ps(_mm256_load_ps(&s.y[g][k]), _mm256_set1_ps(wy[g]));
            sum = _mm256_add_ps(sum, _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(ex, ex), _mm256_mul_ps(ey, ey))));
        }
        _mm256_storeu_ps(sums + k, sum);
    }
    return smallestOf(sums, s.angles);
}

bool hasAvx() {
    static const bool available = __builtin_cpu_supports("avx");
    return available;
}

#endif

}  // namespace

void radialSums(const float* radius, std::size_t stride, std::size_t count, const float* strokeRadius,
                std::size_t n, float* sums) {
#if defined(BRAKKMARCH_GESTURE_AVX)
    if (hasAvx()) return radialEight(radius, stride, count, strokeRadius, n, sums);
#endif
    radialFour(radius, stride, count, strokeRadius, n, sums);
}

float smallestGroupSum(const TurnedGroups& stroke, const float* wx, const float* wy) {
#if defined(BRAKKMARCH_GESTURE_AVX)
    if (hasAvx()) return smallestEight(stroke, wx, wy);
#endif
    return smallestFour(stroke, wx, wy);
}

}  // namespace GestureRecognizer::Bounds
