#include "gesture/PathMath.h"

#include <cmath>
#include <limits>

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

}  // namespace

float pathLength(const engine::Vec2* p, std::size_t n) {
    float length = 0.0f;
    for (std::size_t i = 1; i < n; ++i) length += segmentLength(p[i - 1], p[i]);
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

std::size_t resample(const engine::Vec2* p, std::size_t n, engine::Vec2* out) {
    if (n == 0) return 0;
    const float interval = pathLength(p, n) / static_cast<float>(kResampledPoints - 1);
    float walked = 0.0f;
    std::size_t count = 0;
    out[count++] = p[0];

    // `from` is the start of the current segment: the previous stroke point, or the
    // point just emitted, which starts the rest of its segment.
    engine::Vec2 from = p[0];
    for (std::size_t i = 1; i < n; ++i) {
        const engine::Vec2 to = p[i];
        for (;;) {
            const float d = segmentLength(from, to);
            if (walked + d >= interval) {
                const float t = (interval - walked) / d;
                const engine::Vec2 q{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
                out[count++] = q;
                if (count == kResampledPoints) return count;
                from = q;
                walked = 0.0f;
            } else {
                walked += d;
                from = to;
                break;
            }
        }
    }
    // Rounding can leave the walk one step short of the end; the end point closes it.
    if (count == kResampledPoints - 1) out[count++] = p[n - 1];
    return count;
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
