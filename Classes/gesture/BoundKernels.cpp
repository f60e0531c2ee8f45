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

// The turned sums x[g][k], y[g][k] of `groups` groups against the template's wx[g], wy[g].
using AngleRows = const float (*)[kMaxAngles];

float smallestFour(AngleRows x, AngleRows y, std::size_t groups, std::size_t angles, const float* wx,
                   const float* wy) {
    float sums[kMaxAngles];
    for (std::size_t k = 0; k < angles; k += kLanes) {
        Lanes sum = Lanes::splat(0.0f);
        for (std::size_t g = 0; g < groups; ++g) {
            const Lanes ex = Lanes::load(&x[g][k]) - Lanes::splat(wx[g]);
            const Lanes ey = Lanes::load(&y[g][k]) - Lanes::splat(wy[g]);
            sum = sum + sqrt(ex * ex + ey * ey);
        }
        sum.store(sums + k);
    }
    return smallestOf(sums, angles);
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

// No more than the square root, at a fraction of its cost: the estimate of the reciprocal
// root is within a relative 1.5 * 2^-12 of the truth (the instruction's documented bound),
// so x times it, lowered by 2^-10, never exceeds sqrt(x). Below the smallest normal float
// the estimate is taken there (it is infinite for a denormal), which only lowers the
// result, and 0 stays 0. An infinite x gives NaN, and a NaN bound prunes nothing.
__attribute__((target("avx"))) __m256 atMostSqrt(__m256 x) {
    const __m256 estimate = _mm256_rsqrt_ps(_mm256_max_ps(x, _mm256_set1_ps(std::numeric_limits<float>::min())));
    return _mm256_mul_ps(_mm256_mul_ps(x, estimate), _mm256_set1_ps(1.0f - 0x1p-10f));
}

__attribute__((target("avx"))) float smallestEight(AngleRows x, AngleRows y, std::size_t groups, std::size_t angles,
                                                  const float* wx, const float* wy) {
    // The groups outside, the blocks of eight angles inside: each block keeps its own sum,
    // so the additions of different blocks do not wait on each other.
    constexpr std::size_t kBlocks = kMaxAngles / 8;
    const std::size_t blocks = angles / 8;
    __m256 sum[kBlocks];
    for (std::size_t b = 0; b < kBlocks; ++b) sum[b] = _mm256_setzero_ps();
    for (std::size_t g = 0; g < groups; ++g) {
        const __m256 groupX = _mm256_set1_ps(wx[g]), groupY = _mm256_set1_ps(wy[g]);
        for (std::size_t b = 0; b < blocks; ++b) {
            const __m256 ex = _mm256_sub_ps(_mm256_load_ps(&x[g][b * 8]), groupX);
            const __m256 ey = _mm256_sub_ps(_mm256_load_ps(&y[g][b * 8]), groupY);
            sum[b] = _mm256_add_ps(sum[b], atMostSqrt(_mm256_add_ps(_mm256_mul_ps(ex, ex), _mm256_mul_ps(ey, ey))));
        }
    }
    __m256 smallest = _mm256_set1_ps(std::numeric_limits<float>::infinity());
    __m256 unordered = _mm256_setzero_ps();  // all ones in a lane once it has met a NaN
    for (std::size_t b = 0; b < blocks; ++b) {
        smallest = _mm256_min_ps(smallest, sum[b]);
        unordered = _mm256_or_ps(unordered, _mm256_cmp_ps(sum[b], sum[b], _CMP_UNORD_Q));
    }
    if (_mm256_movemask_ps(unordered) != 0) return std::numeric_limits<float>::quiet_NaN();
    alignas(32) float lanes[8];
    _mm256_store_ps(lanes, smallest);
    return smallestOf(lanes, 8);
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

namespace {

float smallestSum(AngleRows x, AngleRows y, std::size_t groups, std::size_t angles, const float* wx, const float* wy) {
#if defined(BRAKKMARCH_GESTURE_AVX)
    if (hasAvx()) return smallestEight(x, y, groups, angles, wx, wy);
#endif
    return smallestFour(x, y, groups, angles, wx, wy);
}

}  // namespace

float smallestGroupSum(const TurnedGroups& stroke, const float* wx, const float* wy) {
    return smallestSum(stroke.x, stroke.y, kGroups, stroke.angles, wx, wy);
}

float smallestPairSum(const TurnedGroups& stroke, const float* wx, const float* wy) {
    float pairX[kGroups / 2], pairY[kGroups / 2];
    for (std::size_t g = 0; g < kGroups / 2; ++g) {
        pairX[g] = wx[2 * g] + wx[2 * g + 1];
        pairY[g] = wy[2 * g] + wy[2 * g + 1];
    }
    return smallestSum(stroke.pairX, stroke.pairY, kGroups / 2, stroke.angles, pairX, pairY);
}

}  // namespace GestureRecognizer::Bounds
