/*
 * Measures one stroke against up to eight templates in a single pass over the points, each
 * template in its own lane. The two entry functions at the bottom take the eight-lane AVX loops
 * when the processor has them, and otherwise the four-lane loops, run once or twice. A kernel adds
 * one point distance per row to each lane and divides by the point count at the end. The caller
 * must have filled StrokeRows and TemplateRows; only the answer of the processor check is kept
 * between calls.
 */
#include "gesture/RaceKernels.h"

#include "gesture/FloatLanes.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The target attribute and __builtin_cpu_supports used below are GCC and Clang extensions, so the
// AVX code is built only for x86-64 under those compilers.
#define BRAKKMARCH_GESTURE_AVX 1
#endif

// No fused multiply-adds (clang on arm64 would fuse): they change results in the last bit.
#ifdef __clang__
#pragma clang fp contract(off)
#endif

namespace GestureRecognizer::Race {

namespace {

// Four lanes at a time, the first `halves` groups of four.
void openingFour(const StrokeRows& s, const TemplateRows& t, std::size_t halves, float* first,
                 float* second) {
    // The sums are divided once, at the end, as in pathDistance(). nAsFloat must be the same
    // number as n, or the result is no longer the mean.
    const Lanes count = Lanes::splat(s.nAsFloat);
    for (std::size_t h = 0; h < halves; ++h) {
        Lanes sum1 = Lanes::splat(0.0f);
        Lanes sum2 = Lanes::splat(0.0f);
        for (std::size_t i = 0; i < s.n; ++i) {
            // A row holds eight lanes, so group h starts h * 4 floats into it: for i = 2 and h = 1
            // the load begins at element 20, lane 4 of point 2.
            const Lanes x = Lanes::load(t.x + i * kWidth + h * 4);
            const Lanes y = Lanes::load(t.y + i * kWidth + h * 4);
            const Lanes ex1 = Lanes::splat(s.firstX[i]) - x;
            const Lanes ey1 = Lanes::splat(s.firstY[i]) - y;
            const Lanes ex2 = Lanes::splat(s.secondX[i]) - x;
            const Lanes ey2 = Lanes::splat(s.secondY[i]) - y;
            sum1 = sum1 + sqrt(ex1 * ex1 + ey1 * ey1);
            sum2 = sum2 + sqrt(ex2 * ex2 + ey2 * ey2);
        }
        (sum1 / count).store(first + h * 4);
        (sum2 / count).store(second + h * 4);
    }
}

// The opening pass finds its turned points ready-made; this one has to turn every point itself,
// because each lane may have a different angle.
void turnedFour(const StrokeRows& s, const TemplateRows& t, std::size_t halves, const float* cosA,
                const float* sinA, float* out) {
    const Lanes count = Lanes::splat(s.nAsFloat);
    const Lanes cx = Lanes::splat(s.cx);
    const Lanes cy = Lanes::splat(s.cy);
    for (std::size_t h = 0; h < halves; ++h) {
        const Lanes c = Lanes::load(cosA + h * 4);
        const Lanes sn = Lanes::load(sinA + h * 4);
        Lanes sum = Lanes::splat(0.0f);
        for (std::size_t i = 0; i < s.n; ++i) {
            const Lanes dx = Lanes::splat(s.dx[i]);
            const Lanes dy = Lanes::splat(s.dy[i]);
            // The same operations in the same order as PathMath::rotateBy(): turn the centred
            // point, then add the centroid back. Regrouping them would round differently.
            const Lanes rx = (dx * c - dy * sn) + cx;
            const Lanes ry = (dx * sn + dy * c) + cy;
            const Lanes ex = rx - Lanes::load(t.x + i * kWidth + h * 4);
            const Lanes ey = ry - Lanes::load(t.y + i * kWidth + h * 4);
            sum = sum + sqrt(ex * ex + ey * ey);
        }
        (sum / count).store(out + h * 4);
    }
}

#if defined(BRAKKMARCH_GESTURE_AVX)

// All eight lanes in one register. Only "avx" is enabled, never "fma", so every multiply
// and add stays a separate, rounded operation.
__attribute__((target("avx"))) void openingEight(const StrokeRows& s, const TemplateRows& t,
                                                 float* first, float* second) {
    const __m256 count = _mm256_set1_ps(s.nAsFloat);
    __m256 sum1 = _mm256_setzero_ps();
    __m256 sum2 = _mm256_setzero_ps();
    for (std::size_t i = 0; i < s.n; ++i) {
        // An aligned load needs an address divisible by 32. TemplateRows is aligned to 32 and a
        // row of eight floats takes 32 bytes, so each row start meets that.
        const __m256 x = _mm256_load_ps(t.x + i * kWidth);
        const __m256 y = _mm256_load_ps(t.y + i * kWidth);
        const __m256 ex1 = _mm256_sub_ps(_mm256_broadcast_ss(&s.firstX[i]), x);
        const __m256 ey1 = _mm256_sub_ps(_mm256_broadcast_ss(&s.firstY[i]), y);
        const __m256 ex2 = _mm256_sub_ps(_mm256_broadcast_ss(&s.secondX[i]), x);
        const __m256 ey2 = _mm256_sub_ps(_mm256_broadcast_ss(&s.secondY[i]), y);
        sum1 = _mm256_add_ps(sum1, _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(ex1, ex1), _mm256_mul_ps(ey1, ey1))));
        sum2 = _mm256_add_ps(sum2, _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(ex2, ex2), _mm256_mul_ps(ey2, ey2))));
    }
    // All eight lanes are stored however many are in use, so both outputs need room for eight
    // floats. They may lie at any address, as the store is the unaligned kind.
    _mm256_storeu_ps(first, _mm256_div_ps(sum1, count));
    _mm256_storeu_ps(second, _mm256_div_ps(sum2, count));
}

__attribute__((target("avx"))) void turnedEight(const StrokeRows& s, const TemplateRows& t,
                                                const float* cosA, const float* sinA, float* out) {
    const __m256 count = _mm256_set1_ps(s.nAsFloat);
    const __m256 cx = _mm256_set1_ps(s.cx);
    const __m256 cy = _mm256_set1_ps(s.cy);
    // Eight cosines and eight sines are read even when fewer lanes race, so both arrays must have
    // eight readable elements.
    const __m256 c = _mm256_loadu_ps(cosA);
    const __m256 sn = _mm256_loadu_ps(sinA);
    __m256 sum = _mm256_setzero_ps();
    for (std::size_t i = 0; i < s.n; ++i) {
        const __m256 dx = _mm256_broadcast_ss(&s.dx[i]);
        const __m256 dy = _mm256_broadcast_ss(&s.dy[i]);
        const __m256 rx = _mm256_add_ps(_mm256_sub_ps(_mm256_mul_ps(dx, c), _mm256_mul_ps(dy, sn)), cx);
        const __m256 ry = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, sn), _mm256_mul_ps(dy, c)), cy);
        const __m256 ex = _mm256_sub_ps(rx, _mm256_load_ps(t.x + i * kWidth));
        const __m256 ey = _mm256_sub_ps(ry, _mm256_load_ps(t.y + i * kWidth));
        sum = _mm256_add_ps(sum, _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(ex, ex), _mm256_mul_ps(ey, ey))));
    }
    _mm256_storeu_ps(out, _mm256_div_ps(sum, count));
}

bool hasAvx() {
    // The processor is asked on the first call only; the static keeps the answer for later ones.
    static const bool available = __builtin_cpu_supports("avx");
    return available;
}

#endif

// One to four lanes need one group of four, five to eight need both: 5 lanes give 2 groups and
// eight stored results.
std::size_t halvesFor(std::size_t lanes) { return lanes <= 4 ? 1 : 2; }

}  // namespace

void openingDistances(const StrokeRows& stroke, const TemplateRows& templates, std::size_t lanes,
                      float* first, float* second) {
#if defined(BRAKKMARCH_GESTURE_AVX)
    // The square roots dominate and an eight-lane one costs about what a four-lane one
    // does, so the wide pass is taken even for a few lanes.
    if (hasAvx()) return openingEight(stroke, templates, first, second);
#endif
    openingFour(stroke, templates, halvesFor(lanes), first, second);
}

void turnedDistances(const StrokeRows& stroke, const TemplateRows& templates, std::size_t lanes,
                     const float* cosA, const float* sinA, float* out) {
#if defined(BRAKKMARCH_GESTURE_AVX)
    // The lane count is not passed on, since the wide loop works on all eight lanes anyway.
    if (hasAvx()) return turnedEight(stroke, templates, cosA, sinA, out);
#endif
    turnedFour(stroke, templates, halvesFor(lanes), cosA, sinA, out);
}

}  // namespace GestureRecognizer::Race
