#pragma once
// Four floats worked as one: the building block for comparing a stroke with several
// templates at once and for measuring four stroke segments at a time.
// Each lane does exactly what the one-template code does, operation by operation and in
// the same order. IEEE add, subtract, multiply, divide and square root round the same in
// a lane as in a scalar register, so a lane gives the very bits of the plain loop.
// 32-bit ARM is left to the scalar form: its vector unit flushes tiny values to zero.

#include <cmath>
#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#include <xmmintrin.h>
#define BRAKKMARCH_GESTURE_SSE2 1
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#define BRAKKMARCH_GESTURE_NEON 1
#endif

namespace GestureRecognizer {

inline constexpr std::size_t kLanes = 4;

#if defined(BRAKKMARCH_GESTURE_SSE2)

struct Lanes {
    __m128 v;
    static Lanes splat(float x) { return {_mm_set1_ps(x)}; }
    static Lanes load(const float* p) { return {_mm_loadu_ps(p)}; }
    void store(float* p) const { _mm_storeu_ps(p, v); }
};
inline Lanes operator+(Lanes a, Lanes b) { return {_mm_add_ps(a.v, b.v)}; }
inline Lanes operator-(Lanes a, Lanes b) { return {_mm_sub_ps(a.v, b.v)}; }
inline Lanes operator*(Lanes a, Lanes b) { return {_mm_mul_ps(a.v, b.v)}; }
inline Lanes operator/(Lanes a, Lanes b) { return {_mm_div_ps(a.v, b.v)}; }
inline Lanes sqrt(Lanes a) { return {_mm_sqrt_ps(a.v)}; }
inline Lanes abs(Lanes a) { return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)}; }
inline Lanes max(Lanes a, Lanes b) { return {_mm_max_ps(a.v, b.v)}; }
/// Rows become columns: afterwards a holds the first lane of a, b, c and d, and so on.
inline void transpose(Lanes& a, Lanes& b, Lanes& c, Lanes& d) { _MM_TRANSPOSE4_PS(a.v, b.v, c.v, d.v); }
/// Four (x, y) pairs, x0 y0 x1 y1 ..., split into their x and their y.
inline void splitPairs(const float* p, Lanes& x, Lanes& y) {
    const __m128 low = _mm_loadu_ps(p);
    const __m128 high = _mm_loadu_ps(p + 4);
    x.v = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    y.v = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}

#elif defined(BRAKKMARCH_GESTURE_NEON)

struct Lanes {
    float32x4_t v;
    static Lanes splat(float x) { return {vdupq_n_f32(x)}; }
    static Lanes load(const float* p) { return {vld1q_f32(p)}; }
    void store(float* p) const { vst1q_f32(p, v); }
};
inline Lanes operator+(Lanes a, Lanes b) { return {vaddq_f32(a.v, b.v)}; }
inline Lanes operator-(Lanes a, Lanes b) { return {vsubq_f32(a.v, b.v)}; }
inline Lanes operator*(Lanes a, Lanes b) { return {vmulq_f32(a.v, b.v)}; }
inline Lanes operator/(Lanes a, Lanes b) { return {vdivq_f32(a.v, b.v)}; }
inline Lanes sqrt(Lanes a) { return {vsqrtq_f32(a.v)}; }
inline Lanes abs(Lanes a) { return {vabsq_f32(a.v)}; }
inline Lanes max(Lanes a, Lanes b) { return {vmaxq_f32(a.v, b.v)}; }
inline void transpose(Lanes& a, Lanes& b, Lanes& c, Lanes& d) {
    const float32x4x2_t ab = vtrnq_f32(a.v, b.v);
    const float32x4x2_t cd = vtrnq_f32(c.v, d.v);
    a.v = vcombine_f32(vget_low_f32(ab.val[0]), vget_low_f32(cd.val[0]));
    b.v = vcombine_f32(vget_low_f32(ab.val[1]), vget_low_f32(cd.val[1]));
    c.v = vcombine_f32(vget_high_f32(ab.val[0]), vget_high_f32(cd.val[0]));
    d.v = vcombine_f32(vget_high_f32(ab.val[1]), vget_high_f32(cd.val[1]));
}
inline void splitPairs(const float* p, Lanes& x, Lanes& y) {
    const float32x4x2_t pairs = vld2q_f32(p);
    x.v = pairs.val[0];
    y.v = pairs.val[1];
}

#else

struct Lanes {
    float v[kLanes];
    static Lanes splat(float x) { return {{x, x, x, x}}; }
    static Lanes load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
    void store(float* p) const {
        for (std::size_t i = 0; i < kLanes; ++i) p[i] = v[i];
    }
};
template <typename Op>
inline Lanes eachLane(Lanes a, Lanes b, Op op) {
    Lanes r;
    for (std::size_t i = 0; i < kLanes; ++i) r.v[i] = op(a.v[i], b.v[i]);
    return r;
}
inline Lanes operator+(Lanes a, Lanes b) { return eachLane(a, b, [](float x, float y) { return x + y; }); }
inline Lanes operator-(Lanes a, Lanes b) { return eachLane(a, b, [](float x, float y) { return x - y; }); }
inline Lanes operator*(Lanes a, Lanes b) { return eachLane(a, b, [](float x, float y) { return x * y; }); }
inline Lanes operator/(Lanes a, Lanes b) { return eachLane(a, b, [](float x, float y) { return x / y; }); }
inline Lanes sqrt(Lanes a) { return eachLane(a, a, [](float x, float) { return std::sqrt(x); }); }
inline Lanes abs(Lanes a) { return eachLane(a, a, [](float x, float) { return std::fabs(x); }); }
inline Lanes max(Lanes a, Lanes b) { return eachLane(a, b, [](float x, float y) { return x > y ? x : y; }); }
inline void transpose(Lanes& a, Lanes& b, Lanes& c, Lanes& d) {
    Lanes* rows[kLanes] = {&a, &b, &c, &d};
    for (std::size_t i = 0; i < kLanes; ++i)
        for (std::size_t j = i + 1; j < kLanes; ++j) {
            const float swap = rows[i]->v[j];
            rows[i]->v[j] = rows[j]->v[i];
            rows[j]->v[i] = swap;
        }
}
inline void splitPairs(const float* p, Lanes& x, Lanes& y) {
    for (std::size_t i = 0; i < kLanes; ++i) {
        x.v[i] = p[2 * i];
        y.v[i] = p[2 * i + 1];
    }
}

#endif

}  // namespace GestureRecognizer
