#include "gesture/PathMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gesture/FloatLanes.h"

// No fused multiply-adds (clang on arm64 would fuse): they change results in the last bit.
#ifdef __clang__
#pragma clang fp contract(off)
#endif

namespace GestureRecognizer::PathMath {

namespace {

float segmentLength(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Long strokes are measured this many segments at a time, into a buffer on the stack.
constexpr std::size_t kSegmentBatch = 256;
// Strokes of up to this many segments keep all their lengths on the stack at once.
constexpr std::size_t kKeptSegments = 4096;

static_assert(sizeof(engine::Vec2) == 2 * sizeof(float), "points must be bare x, y pairs");

// Lengths of the segments p[i-1]..p[i] for i = first .. first + count - 1, four at a time,
// each with the bits segmentLength gives it, stored to out and added in order to
// `length`, which is returned. The additions are one long chain; the square roots of the
// next four segments are worked out while it runs.
// When `finite` is given, it is cleared if a coordinate of the segments' end points is
// NaN or infinite (v - v is 0 for every finite v and NaN otherwise).
float measureSegments(const engine::Vec2* p, std::size_t first, std::size_t count, float* out, float length,
                      bool* finite = nullptr) {
    Lanes notFinite = Lanes::splat(0.0f);
    std::size_t k = 0;
    for (; k + kLanes <= count; k += kLanes) {
        // A point array is read as its x, y floats, in order.
        const float* pairs = &p[first + k - 1].x;
        Lanes fromX, fromY, toX, toY;
        splitPairs(pairs, fromX, fromY);
        splitPairs(pairs + 2, toX, toY);
        const Lanes dx = fromX - toX;
        const Lanes dy = fromY - toY;
        sqrt(dx * dx + dy * dy).store(out + k);
        for (std::size_t l = 0; l < kLanes; ++l) length += out[k + l];
        notFinite = notFinite + ((toX - toX) + (toY - toY));
    }
    const std::size_t tail = k;
    for (; k < count; ++k) {
        out[k] = segmentLength(p[first + k - 1], p[first + k]);
        length += out[k];
    }
    if (finite != nullptr) {
        float lanes[kLanes];
        notFinite.store(lanes);
        float rest = 0.0f;
        for (float lane : lanes) rest += lane;
        for (std::size_t j = first + tail; j < first + count; ++j) rest += (p[j].x - p[j].x) + (p[j].y - p[j].y);
        *finite = *finite && rest == 0.0f;
    }
    return length;
}

}  // namespace

bool allFinite(const engine::Vec2* p, std::size_t n) {
    // v - v is 0 for every finite v and NaN otherwise, and a NaN survives any sum. Four
    // sums at a time, so a long stroke is not held up by one chain of additions.
    if (n == 0) return true;
    const float* coordinates = &p[0].x;
    const std::size_t count = 2 * n;
    Lanes sum[4] = {Lanes::splat(0.0f), Lanes::splat(0.0f), Lanes::splat(0.0f), Lanes::splat(0.0f)};
    std::size_t i = 0;
    for (; i + 4 * kLanes <= count; i += 4 * kLanes)
        for (std::size_t k = 0; k < 4; ++k) {
            const Lanes v = Lanes::load(coordinates + i + k * kLanes);
            sum[k] = sum[k] + (v - v);
        }
    float lanes[kLanes];
    ((sum[0] + sum[1]) + (sum[2] + sum[3])).store(lanes);
    float rest = 0.0f;
    for (; i < count; ++i) rest += coordinates[i] - coordinates[i];
    for (float lane : lanes) rest += lane;
    return rest == 0.0f;
}

float pathLength(const engine::Vec2* p, std::size_t n) {
    float length = 0.0f;
    float lengths[kSegmentBatch];
    for (std::size_t first = 1; first < n; first += kSegmentBatch)
        length = measureSegments(p, first, std::min(kSegmentBatch, n - first), lengths, length);
    return length;
}

engine::Vec2 centroid(const engine::Vec2* p, std::size_t n) {
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        sumX += p[i].x;
        sumY += p[i].y;
    }
    const float count = static_cast<float>(n);
    return {sumX / count, sumY / count};
}

engine::Rect boundingBox(const engine::Vec2* p, std::size_t n) {
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max();
    float maxY = -std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i].x < minX) minX = p[i].x;
        if (p[i].x > maxX) maxX = p[i].x;
        if (p[i].y < minY) minY = p[i].y;
        if (p[i].y > maxY) maxY = p[i].y;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace {

// The walk of resample() over the segments first .. first + count - 1, whose lengths are
// given; `walked`, `from` and `count` carry over from one call to the next. Returns
// true once all 64 points are out.
bool walkSegments(const engine::Vec2* p, std::size_t first, std::size_t count, const float* lengths,
                  float interval, float& walkedSoFar, engine::Vec2& fromSoFar, engine::Vec2* out,
                  std::size_t& emitted) {
    // Locals, so that the stores to out cannot be taken to change them: the walk is one
    // long chain of dependent steps, and a reload from memory would lengthen every link.
    float walked = walkedSoFar;
    engine::Vec2 from = fromSoFar;
    std::size_t written = emitted;
    bool full = false;
    for (std::size_t k = 0; k < count && !full; ++k) {
        const engine::Vec2 to = p[first + k];
        float d = lengths[k];
        // The step to a first point in this segment, worked out before it is known whether
        // there is one: the division then runs while the jump below is still undecided.
        float t = (interval - walked) / d;
        while (walked + d >= interval) {
            const engine::Vec2 q{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
            out[written++] = q;
            if (written == kResampledPoints) {
                full = true;
                break;
            }
            from = q;
            walked = 0.0f;
            d = segmentLength(from, to);
            t = (interval - walked) / d;
        }
        walked += d;
        from = to;
    }
    walkedSoFar = walked;
    fromSoFar = from;
    emitted = written;
    return full;
}

}  // namespace

namespace {

// resample(), and when `finite` is given, the check of finiteness folded into its first
// pass over the stroke: a stroke with a NaN or infinite coordinate gives no point at all.
std::size_t resampleChecked(const engine::Vec2* p, std::size_t n, engine::Vec2* out, bool* finite) {
    if (n == 0) return 0;
    // `from` is the start of the current segment: the previous stroke point, or the
    // point just emitted, which starts the rest of its segment. Each segment is entered
    // from its stroke point, so its first length is the one measured in advance.
    engine::Vec2 from = p[0];
    float walked = 0.0f;
    std::size_t count = 0;

    if (n - 1 <= kKeptSegments) {
        // Strokes as fingers draw them: every segment is measured once, for the length
        // and for the walk.
        float lengths[kKeptSegments];
        if (finite != nullptr) *finite = std::isfinite(p[0].x) && std::isfinite(p[0].y);
        const float length = measureSegments(p, 1, n - 1, lengths, 0.0f, finite);
        if (finite != nullptr && !*finite) return 0;
        const float interval = length / static_cast<float>(kResampledPoints - 1);
        out[count++] = p[0];
        if (walkSegments(p, 1, n - 1, lengths, interval, walked, from, out, count)) return count;
    } else {
        // Longer ones are measured in batches, twice, so that no stroke needs the heap.
        if (finite != nullptr && !(*finite = allFinite(p, n))) return 0;
        const float interval = pathLength(p, n) / static_cast<float>(kResampledPoints - 1);
        float lengths[kSegmentBatch];
        out[count++] = p[0];
        for (std::size_t first = 1; first < n; first += kSegmentBatch) {
            const std::size_t batch = std::min(kSegmentBatch, n - first);
            measureSegments(p, first, batch, lengths, 0.0f);
            if (walkSegments(p, first, batch, lengths, interval, walked, from, out, count)) return count;
        }
    }
    // Rounding can leave the walk one step short of the end; the end point closes it.
    if (count == kResampledPoints - 1) out[count++] = p[n - 1];
    return count;
}

}  // namespace

std::size_t resample(const engine::Vec2* p, std::size_t n, engine::Vec2* out) {
    return resampleChecked(p, n, out, nullptr);
}

std::size_t resampleFinite(const engine::Vec2* p, std::size_t n, engine::Vec2* out, bool& finite) {
    finite = true;
    return resampleChecked(p, n, out, &finite);
}

void rotateBy(engine::Vec2* p, std::size_t n, float angle) {
    const engine::Vec2 c = centroid(p, n);
    const float cosA = std::cos(angle);
    const float sinA = std::sin(angle);
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = p[i].x - c.x;
        const float dy = p[i].y - c.y;
        p[i] = {(dx * cosA - dy * sinA) + c.x, (dx * sinA + dy * cosA) + c.y};
    }
}

void rotateToZero(engine::Vec2* p, std::size_t n) {
    if (n == 0) return;
    const engine::Vec2 c = centroid(p, n);
    const float theta = std::atan2(c.y - p[0].y, c.x - p[0].x);
    rotateBy(p, n, -theta);
}

void scaleToSquare(engine::Vec2* p, std::size_t n, float width, float height) {
    const engine::Rect box = boundingBox(p, n);
    const float boxWidth = box.size.width == 0.0f ? 0.001f : box.size.width;
    const float boxHeight = box.size.height == 0.0f ? 0.001f : box.size.height;
    const float scaleX = width / boxWidth;
    const float scaleY = height / boxHeight;
    for (std::size_t i = 0; i < n; ++i) p[i] = {p[i].x * scaleX, p[i].y * scaleY};
}

void translateToOrigin(engine::Vec2* p, std::size_t n) {
    const engine::Vec2 c = centroid(p, n);
    for (std::size_t i = 0; i < n; ++i) p[i] = {p[i].x - c.x, p[i].y - c.y};
}

float pathDistance(const engine::Vec2* a, const engine::Vec2* b, std::size_t n) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) sum += segmentLength(a[i], b[i]);
    return sum / static_cast<float>(n);
}

}  // namespace GestureRecognizer::PathMath
