#pragma once
// The float steps that turn a stroke into the 64-point shape the recognizer
// compares. They work in place on plain arrays so that recognize() needs no heap,
// and both the public path operations and recognize() use these very functions:
// a stroke must normalise to the same bits whichever way it comes in.
//
// Every step is 32-bit float arithmetic in a fixed order. Reordering a sum or
// fusing a multiply-add would move scores in their last bits and could flip
// a close call between two templates.

#include <cstddef>

#include <engine/math/Vec2.h>

namespace GestureRecognizer::PathMath {

/// Points after resampling; the template data and the angle search are built for it.
inline constexpr int kResampledPoints = 64;

/// True when no coordinate is NaN or infinite.
bool allFinite(const engine::Vec2* p, std::size_t n);

/// Sum of the segment lengths p[i-1]..p[i]; 0 for fewer than two points.
float pathLength(const engine::Vec2* p, std::size_t n);

/// Mean of the points, summed in order; NaN for n == 0.
engine::Vec2 centroid(const engine::Vec2* p, std::size_t n);

/// Box from the smallest to the largest coordinates. Starts at +/- the largest float,
/// so NaN coordinates are skipped and an empty path gives a box of width -inf.
engine::Rect boundingBox(const engine::Vec2* p, std::size_t n);

/// Walks the stroke in steps of length / 63 and writes the equidistant points to out
/// (room for kResampledPoints), returning how many were written. The walk behaves as if
/// every new point were inserted into the stroke to start the next segment.
///
/// Bounded for any input: the walk stops once 64 points are out, so it visits at most
/// n + 63 segments. A stroke of 0 points gives 0, of 1 point gives that point alone.
/// Zero or NaN length (coinciding points, NaN or infinite coordinates) gives a short
/// result, typically the first point and one NaN point, which no template matches.
std::size_t resample(const engine::Vec2* p, std::size_t n, engine::Vec2* out);

/// resample(), which also tells whether every coordinate is finite; when one is not, it
/// writes nothing and returns 0. One pass over the stroke does for both.
std::size_t resampleFinite(const engine::Vec2* p, std::size_t n, engine::Vec2* out, bool& finite);

/// Rotates about the path's own centroid, with the single-precision cosine and sine of angle.
void rotateBy(engine::Vec2* p, std::size_t n, float angle);

/// Rotates so that the direction from the first point to the centroid is angle 0.
void rotateToZero(engine::Vec2* p, std::size_t n);

/// Stretches each axis on its own to the box (the box origin stays where it is).
/// A zero box side counts as 0.001 so that straight strokes stay finite.
void scaleToSquare(engine::Vec2* p, std::size_t n, float width, float height);

/// Subtracts the centroid from every point.
void translateToOrigin(engine::Vec2* p, std::size_t n);

/// Mean point-to-point distance of a[i] and b[i] over the n points of a.
float pathDistance(const engine::Vec2* a, const engine::Vec2* b, std::size_t n);

}  // namespace GestureRecognizer::PathMath
