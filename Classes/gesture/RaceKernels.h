#pragma once
// The innermost loops of recognition: the distance of the stroke, turned by an angle, to
// up to eight templates at once. Each lane sums its 64 point distances in drawing order
// with plain float operations, so it yields the very bits of the one-template loop.
// On x86 machines with AVX the eight lanes run in one register, otherwise as two halves
// of four; both give the same bits.

#include <cstddef>

namespace GestureRecognizer::Race {

inline constexpr std::size_t kWidth = 8;  // templates raced side by side
inline constexpr std::size_t kRows = 64;  // points of a resampled stroke

/// The stroke point by point; the kernels spread each value over all lanes.
struct StrokeRows {
    std::size_t n = 0;  // points, at most kRows
    float nAsFloat = 0.0f;
    float cx = 0.0f, cy = 0.0f;  // its centroid, the centre it is turned about
    float dx[kRows];  // points less the centroid
    float dy[kRows];
    float firstX[kRows];  // turned to the search's two opening angles
    float firstY[kRows];
    float secondX[kRows];
    float secondY[kRows];
};

/// The racing templates point by point: x[i * kWidth + lane].
struct TemplateRows {
    alignas(32) float x[kRows * kWidth];
    alignas(32) float y[kRows * kWidth];
};

/// Distances at the two opening angles, for lanes 0 .. lanes-1 (others are left undefined).
void openingDistances(const StrokeRows& stroke, const TemplateRows& templates, std::size_t lanes,
                      float* first, float* second);

/// Distances with each lane's stroke turned by the angle whose cosine and sine it is given.
void turnedDistances(const StrokeRows& stroke, const TemplateRows& templates, std::size_t lanes,
                     const float* cosA, const float* sinA, float* out);

}  // namespace GestureRecognizer::Race
